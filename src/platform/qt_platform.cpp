/*
 * Implements the program's platform interfaces on Qt: modal dialogs, screen measures, dates,
 * folders and process exit. The prompter methods block in a nested event loop until the user
 * answers, then turn the outcome into a plain value; cancelling a question gives false, -1 or an
 * empty string. Screen queries fall back to fixed values or the base class when Qt has no primary
 * screen. The dialogs need a QApplication and must run on its thread.
 */
#include "platform/qt_platform.h"

#include "platform/interface_language.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace mp {

namespace {
// Null when none of the program's windows is active; the dialog then opens without a parent.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}
} // namespace

void QtPrompter::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, dialogParent());
    box.exec();
}

void QtPrompter::showDetailedMessage(const QString &text, const QString &details)
{
    if (details.isEmpty()) {
        showMessage(text);
        return;
    }
    // The whole list, shown at once: it scrolls, and it can be selected and
    // copied (or copied whole with the button).
    QDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("dialDetailedMessage"));
    dialog.setWindowTitle(QApplication::applicationDisplayName());
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(text, &dialog);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto *list = new QPlainTextEdit(details, &dialog);
    list->setObjectName(QStringLiteral("editDetails"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setMinimumSize(560, 240);
    layout->addWidget(list, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    // ActionRole neither accepts nor rejects the dialog, so it stays open after copying.
    QPushButton *copy =
        buttons->addButton(QCoreApplication::translate("QtPrompter", "复制列表"), QDialogButtonBox::ActionRole);
    QObject::connect(copy, &QPushButton::clicked, &dialog,
                     [details] { QGuiApplication::clipboard()->setText(details); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    dialog.exec();
}

// Enter confirms, since Ok is the default; Escape or closing the box counts as Cancel and gives
// false.
bool QtPrompter::confirmOkCancel(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Warning, title.isEmpty() ? QApplication::applicationDisplayName() : title, text,
                    QMessageBox::Ok | QMessageBox::Cancel, dialogParent());
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

// Unlike in confirmOkCancel, Enter refuses: No is the default, and Escape or closing the box also
// lands on No, so only a deliberate Yes returns true.
bool QtPrompter::confirmYesNo(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtPrompter::confirmChoice(const QString &text, const QString &accept, const QString &reject)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    dialogParent());
    QPushButton *acceptButton = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton *rejectButton = box.addButton(reject, QMessageBox::RejectRole);
    box.setDefaultButton(rejectButton);
    box.setEscapeButton(rejectButton);
    box.exec();
    // With custom buttons exec's return value is no StandardButton, so the answer is read from the
    // clicked button.
    return box.clickedButton() == acceptButton;
}

// Returns the position in actions of the chosen one: of two actions, the second gives 1. Cancel is
// left out of buttons, so Cancel, Escape and closing the box all give -1.
int QtPrompter::chooseAction(const QString &text, const QStringList &actions)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    dialogParent());
    QList<QPushButton *> buttons;
    for (const QString &action : actions)
        buttons << box.addButton(action, QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
}

// value supplies the initial text and receives the answer. It changes only on OK, so after a
// cancel the caller still holds its old text; an accepted empty entry returns true with an empty
// value.
bool QtPrompter::inputBox(const QString &caption, const QString &prompt, QString &value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

namespace {
// A file dialog with a default suffix, a "description|pattern" filter such
// as "db|*.db" and a starting folder; the first chosen file or empty.
QString runFileDialog(QFileDialog &dialog, const QString &defaultSuffix, const QString &filter, const QString &folder)
{
    dialog.setViewMode(QFileDialog::Detail);
    // Takes the suffix with or without its dot: ".db" becomes "db".
    dialog.setDefaultSuffix(defaultSuffix.startsWith(QLatin1Char('.')) ? defaultSuffix.mid(1) : defaultSuffix);
    // "db|*.db" splits into two parts and becomes "db (*.db)", the form Qt reads patterns from. A
    // filter without a bar gives one part and sets no name filter; parts after the second are
    // dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() >= 2)
        dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(parts.at(0), parts.at(1)));
    // A folder that is empty or does not exist is skipped, leaving Qt's own starting directory.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString QtPrompter::openFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                             const QString &folder)
{
    QFileDialog dialog(dialogParent(), title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return runFileDialog(dialog, defaultSuffix, filter, folder);
}

QString QtPrompter::saveFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                             const QString &folder)
{
    QFileDialog dialog(dialogParent(), title);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The caller asks about an existing file in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog, defaultSuffix, filter, folder);
}

// Gives an empty string when the user cancels.
QString QtPrompter::chooseFolder(const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(dialogParent(), title, folder);
}

QSize QtScreen::primarySize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1920, 1080);
}

double QtScreen::pixelsPerInch() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

QRect QtScreen::availableArea() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : Screen::availableArea();
}

QList<QRect> QtScreen::availableAreas() const
{
    // The offscreen platform draws into memory for a screenshot: its screen
    // (800 x 600) is nobody's, so the window keeps its place and size as on
    // a common desktop.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {QRect(0, 0, 1920, 1080)};
    // The primary screen comes first, and the loop skips it so that it is not listed twice. The
    // list holds at least one area even without a screen.
    QList<QRect> areas{availableArea()};
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

QDate QtClock::today() const
{
    return QDate::currentDate();
}

QString QtClock::shortDateText(const QDate &date) const
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString QtEnvironment::profileFolder() const
{
    QString home = QDir::homePath();
    // Creates the home folder if it is missing; the path is returned whether or not this succeeds.
    QDir().mkpath(home);
    return QDir::toNativeSeparators(home);
}

QString QtEnvironment::configFolder() const
{
    return QDir::toNativeSeparators(
        configHomeFolder(QDir::homePath(), QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
}

// Falls back in steps: the executable's path, then the first argument, then a fixed name.
// "/usr/bin/mintpage" gives "mintpage".
QString QtEnvironment::programFileName() const
{
    const QString path = QCoreApplication::applicationFilePath();
    if (!path.isEmpty())
        return QFileInfo(path).fileName();
    const QStringList args = QCoreApplication::arguments();
    return args.isEmpty() ? QStringLiteral("mintpage") : QFileInfo(args.first()).fileName();
}

void QtEnvironment::tellStandardError(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

void QtEnvironment::requestExit(int code)
{
    // A fatal start-up failure: nothing has been opened for writing that
    // could be left half-done, so the process may end right here.
    std::exit(code);
}

bool installQtChineseTranslations()
{
    // Owned by the application, which outlives every window.
    std::unique_ptr<QTranslator> catalogue = qtCatalogue(InterfaceLanguage::Chinese);
    if (!catalogue)
        return false;
    // The application becomes the owner before release gives up the pointer, so the catalogue is
    // never without one. It must outlive this call, because Qt keeps only the pointer.
    catalogue->setParent(QCoreApplication::instance());
    return QCoreApplication::installTranslator(catalogue.release());
}

// The statics are built on the first call, and each later call returns pointers to the same four
// objects, so callers must not delete them.
Platform qtPlatform()
{
    static QtPrompter prompter;
    static QtScreen screen;
    static QtClock clock;
    static QtEnvironment environment;
    return Platform{&prompter, &screen, &clock, &environment};
}

} // namespace mp
