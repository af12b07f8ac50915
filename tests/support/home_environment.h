#pragma once
// The environment of a program run whose home folder is a test's own: the
// settings folder then is that home's .config, whatever the caller's
// XDG_CONFIG_HOME says. It speaks Chinese, as the suite does, whatever the
// locale of the machine running the tests.

#include <QProcessEnvironment>
#include <QString>

namespace mp::test {

inline QProcessEnvironment homeEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("zh_CN"));
    return env;
}

// Where such a run keeps its parameter database.
inline QString paramDatabaseIn(const QString &home)
{
    return home + QStringLiteral("/.config/brightloom/mintpage/MPParam.DB");
}

} // namespace mp::test
