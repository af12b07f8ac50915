// `cmake --install` into a temporary prefix: the program, its desktop entry,
// its icon and the demo notebook land where a desktop looks for them, and
// the entry passes desktop-file-validate.

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void installsFourFilesAndAValidEntry();
};

void TestInstall::installsFourFilesAndAValidEntry()
{
    // The folder and everything installed into it are deleted when prefix goes out of scope, also
    // after a failed check.
    QTemporaryDir prefix;
    QProcess install;
    // The install step copies what is already built, so BUILD_DIR must hold a finished build.
    install.start(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    const QString program = prefix.filePath("bin/mintpage");
    const QString entry = prefix.filePath("share/applications/mintpage.desktop");
    const QString icon = prefix.filePath("share/icons/hicolor/scalable/apps/mintpage.svg");
    const QString demo = prefix.filePath("share/mintpage/DEMO.db");
    for (const QString &file : {program, entry, icon, demo})
        QVERIFY2(QFileInfo(file).isFile() && QFileInfo(file).size() > 0, qPrintable(file));
    QVERIFY(QFileInfo(program).isExecutable());
    // The copy in the prefix is run, not the one in the build folder, since installing may change
    // a binary, for example its library search path.
    QProcess installed;
    installed.start(program, {"--version"});
    QVERIFY(installed.waitForFinished(30000));
    QCOMPARE(installed.exitCode(), 0);
    QVERIFY(installed.readAllStandardOutput().startsWith("mintpage "));
    QFile svg(icon);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("<svg"));

    QProcess validate;
    validate.start("desktop-file-validate", {entry});
    // waitForFinished also returns false for a program that could not be started, so without the
    // tool the test fails rather than skips.
    QVERIFY2(validate.waitForFinished(30000), "desktop-file-validate is not installed");
    QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());

    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // A key counts only with text after it: "Name=Mintpage" passes, a bare "Name=" does not. The
    // "Name[zh_CN]=" line does not satisfy "Name=", so both must be present.
    for (const QString key : {"Name=", "Name[zh_CN]=", "Comment="}) {
        bool present = false;
        for (const QString &line : lines)
            present = present || (line.startsWith(key) && line.size() > key.size());
        QVERIFY2(present, qPrintable(key));
    }
    QVERIFY(lines.contains("Exec=mintpage %f"));
    QVERIFY(lines.contains("Categories=Development;Utility;"));
    QVERIFY(lines.contains("Icon=mintpage"));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
