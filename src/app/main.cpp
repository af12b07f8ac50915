// Mintpage: a desktop notebook for code snippets and notes.

#include "platform/qt_platform.h"
#include "storage/param_tables.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mintpage"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mintpage"));

    Tdm module(mp::qtPlatform());
    dm = &module;
    if (!module.Create())
        return 1;

    QTextStream out(stdout);
    out << "Parameter database: " << module.GetParamDatabasePath() << "\n";
    out << "Tables: " << mp::paramTableNames().join(QStringLiteral(", ")) << "\n";
    out << "Notebook to open: " << module.AppParams.DataBasePathName << "\n";
    return 0;
}
