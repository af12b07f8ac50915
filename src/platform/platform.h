#pragma once
// The desktop as the program sees it: every modal question, every message,
// the screen, the clock and the profile folder go through these small
// interfaces so that tests can answer and record them.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace mp {

// Message boxes and modal questions.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Plain information box with an OK button.
    virtual void showMessage(const QString &text) = 0;
    // Warning with OK and Cancel under a title (the program's name when
    // empty); true on OK.
    virtual bool confirmOkCancel(const QString &text, const QString &title = QString()) = 0;
    // Warning with Yes and No, No being the default; true on Yes.
    virtual bool confirmYesNo(const QString &text) = 0;
    // Warning with two buttons of the given captions, the second being the
    // default (and what Escape answers); true on the first.
    virtual bool confirmChoice(const QString &text, const QString &accept, const QString &reject)
    {
        Q_UNUSED(accept)
        Q_UNUSED(reject)
        return confirmOkCancel(text);
    }
    // Warning offering the given ways out and a Cancel button (the
    // default); the index of the way chosen, -1 on Cancel.
    virtual int chooseAction(const QString &text, const QStringList &actions)
    {
        Q_UNUSED(text)
        Q_UNUSED(actions)
        return -1;
    }
    // Single-line input box; false when cancelled.
    virtual bool inputBox(const QString &caption, const QString &prompt, QString &value) = 0;
    // File-open dialog for existing files, starting in `folder` (when not
    // empty); empty when cancelled.
    virtual QString openFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                             const QString &folder = QString()) = 0;
    // Save dialog for a new file, starting in `folder`; it does not ask about
    // an existing file (the caller decides). Empty when cancelled.
    virtual QString saveFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                             const QString &folder)
    {
        Q_UNUSED(title)
        Q_UNUSED(defaultSuffix)
        Q_UNUSED(filter)
        Q_UNUSED(folder)
        return QString();
    }
    // Information box with a whole list below its text (`details`, one
    // entry a line) that scrolls and can be copied; the text alone when the
    // list is empty.
    virtual void showDetailedMessage(const QString &text, const QString &details)
    {
        showMessage(details.isEmpty() ? text : text + QStringLiteral("\r\n") + details);
    }
    // Folder chooser starting in `folder`; empty when cancelled.
    virtual QString chooseFolder(const QString &title, const QString &folder)
    {
        Q_UNUSED(title)
        Q_UNUSED(folder)
        return QString();
    }
};

// Primary screen metrics.
class Screen {
public:
    virtual ~Screen() = default;
    virtual QSize primarySize() const = 0;
    virtual double pixelsPerInch() const = 0;
    // The part of the primary screen windows may take (without panels and
    // task bars), in desktop coordinates.
    virtual QRect availableArea() const { return QRect(QPoint(0, 0), primarySize()); }
    // The same for every screen attached, the primary one first.
    virtual QList<QRect> availableAreas() const { return {availableArea()}; }
};

// Today's date and the user's short date format.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QString shortDateText(const QDate &date) const = 0;
    // The moment, for the times of kept versions.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

// Where the program lives and where the user's profile is.
class Environment {
public:
    virtual ~Environment() = default;
    // The user's profile (home) folder, without a trailing separator.
    virtual QString profileFolder() const = 0;
    // The folder the user's settings live under (configHomeFolder's rule),
    // without a trailing separator.
    virtual QString configFolder() const = 0;
    // The running program's file name, without directory.
    virtual QString programFileName() const = 0;
    // Ask the program to end (after a fatal start-up failure).
    virtual void requestExit(int code) = 0;
    // A notice for whoever started the program, on standard error: what
    // start-up did on its own that no window asks about.
    virtual void tellStandardError(const QString &line) = 0;
};

// $XDG_CONFIG_HOME when it names an absolute folder, otherwise `home`'s
// ".config" (the XDG base directory rule; a relative value is ignored).
QString configHomeFolder(const QString &home, const QString &xdgConfigHome);

// One set of the above, handed to the data module.
struct Platform {
    Prompter *prompter = nullptr;
    Screen *screen = nullptr;
    Clock *clock = nullptr;
    Environment *environment = nullptr;
};

// Characters below code 33 removed at both ends.
QString trimmed(const QString &text);
// Trimmed and ASCII letters lower-cased: how titles, syntax names and keys compare.
QString nameKey(const QString &text);
bool sameName(const QString &a, const QString &b);
// ASCII-only case changes (non-ASCII letters stay as they are).
QString asciiLower(const QString &text);
QString asciiUpper(const QString &text);

// Titles from the top down, each followed by " >> ", then trimmed, a final
// ">>" removed and trimmed again: "A >> B >> C".
QString joinedPath(const QStringList &titles);

} // namespace mp
