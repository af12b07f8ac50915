#pragma once
// A data module on a fresh, temporary profile folder with fake desktop.

#include "storage/u_dm.h"
#include "support/fake_platform.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace mp {
class NotebookService;
}

namespace mp::test {

class NotebookBuilder;

class DmFixture {
public:
    DmFixture();
    ~DmFixture();
    // Creates `dm` and runs its creation steps.
    bool create();
    // Forgets the data module (the profile folder stays).
    void destroy();

    QString profile() const { return m_home.path(); }
    QString paramPath() const;
    // A path for a notebook file inside the temporary folder.
    QString file(const QString &name) const { return m_home.filePath(name); }
    // Creates the data module, writes the notebook at `path` through `build`
    // and opens it in the module's notebook service, whose connection takes
    // Qt's SQLite `connectOptions`. Null when the module could not be made.
    NotebookService *openNotebook(const QString &path, const std::function<void(NotebookBuilder &)> &build,
                                  const QString &connectOptions = QString());

    FakePlatform fakes;
    std::unique_ptr<Tdm> module;

private:
    QTemporaryDir m_home;
};

} // namespace mp::test
