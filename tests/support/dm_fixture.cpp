/*
 * Gives a test a data module whose profile and configuration lie in a temporary folder, publishes
 * it through the global dm, and can open a freshly built notebook in it.
 */
#include "support/dm_fixture.h"

#include "storage/notebook_service.h"
#include "support/notebook_builder.h"

namespace mp::test {

DmFixture::DmFixture()
{
    fakes.environment.profile = m_home.path();
    fakes.environment.config = m_home.filePath(QStringLiteral(".config"));
}

DmFixture::~DmFixture()
{
    // The folder member is declared after the module and would be destroyed first, so the module
    // has to go here.
    destroy();
}

bool DmFixture::create()
{
    destroy();
    module = std::make_unique<Tdm>(fakes.platform());
    dm = module.get();
    return module->Create();
}

NotebookService *DmFixture::openNotebook(const QString &path, const std::function<void(NotebookBuilder &)> &build,
                                         const QString &connectOptions)
{
    if (!create())
        return nullptr;
    {
        NotebookBuilder notebook(path);
        build(notebook);
    }
    // Set before Open, since Qt applies connect options only when a connection opens.
    module->con_MP.setConnectOptions(connectOptions);
    NotebookService *service = &module->Notebook();
    service->Open(path);
    return service;
}

void DmFixture::destroy()
{
    if (dm == module.get())
        dm = nullptr;
    module.reset();
}

QString DmFixture::paramPath() const
{
    return fakes.environment.config + QStringLiteral("/brightloom/") + fakes.environment.program
           + QStringLiteral("/MPParam.DB");
}

} // namespace mp::test
