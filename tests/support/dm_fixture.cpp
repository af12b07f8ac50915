#include "support/dm_fixture.h"

namespace mp::test {

DmFixture::DmFixture()
{
    fakes.environment.profile = m_home.path();
}

DmFixture::~DmFixture()
{
    destroy();
}

bool DmFixture::create()
{
    destroy();
    module = std::make_unique<Tdm>(fakes.platform());
    dm = module.get();
    return module->Create();
}

void DmFixture::destroy()
{
    if (dm == module.get())
        dm = nullptr;
    module.reset();
}

QString DmFixture::paramPath() const
{
    return m_home.path() + QStringLiteral("/brightloom/") + fakes.environment.program + QStringLiteral("/MPParam.DB");
}

} // namespace mp::test
