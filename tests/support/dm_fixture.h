#pragma once
// A data module on a fresh, temporary profile folder with fake desktop.

#include "storage/u_dm.h"
#include "support/fake_platform.h"

#include <QTemporaryDir>
#include <memory>

namespace mp::test {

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

    FakePlatform fakes;
    std::unique_ptr<Tdm> module;

private:
    QTemporaryDir m_home;
};

} // namespace mp::test
