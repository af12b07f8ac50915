#pragma once
// The data module a benchmark runs the program on: the real desktop with
// the counting prompter, made the program's `dm` for as long as it lives,
// with the notebook to open stored as the last one.

#include "counting_prompter.h"
#include "platform/qt_platform.h"
#include "storage/u_dm.h"

namespace mp::bench {

class BenchDataModule {
public:
    explicit BenchDataModule(const QString &notebook)
        : m_platform(withPrompter(mp::qtPlatform(), prompter)), m_module(m_platform)
    {
        dm = &m_module;
        m_created = m_module.Create();
        if (m_created)
            dm->AppParams.DataBasePathName = notebook;
    }
    ~BenchDataModule() { dm = nullptr; }
    BenchDataModule(const BenchDataModule &) = delete;
    BenchDataModule &operator=(const BenchDataModule &) = delete;

    // False when the data module could not be made (the run ends).
    bool Created() const { return m_created; }

    CountingPrompter prompter; // first: the platform points at it

private:
    static mp::Platform withPrompter(mp::Platform platform, CountingPrompter &prompter)
    {
        platform.prompter = &prompter;
        return platform;
    }
    mp::Platform m_platform;
    Tdm m_module;
    bool m_created = false;
};

} // namespace mp::bench
