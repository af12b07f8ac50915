#pragma once
// The editor's text tools as plain functions on text: Chinese punctuation
// to ASCII, blank-line removal, the separator strings of the Ctrl and
// Ctrl+Shift keys, and the search that find and replace share.
// No editor here: the frame reads the text, calls these and writes back.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <Qt>

namespace mp {

// Every full-width punctuation mark of the conversion table replaced by its
// ASCII form (several of them with a blank before or after).
QString ConvertPunctuation(const QString &text);

// The lines that are not blank (a blank line holds only characters below
// code 33), each followed by `lineEnd`, the last one too. Lines end at
// CR LF, LF or CR.
QString RemoveBlankLines(const QString &text, const QString &lineEnd);

// The line end a body's lines use, for text written into it: the one that
// ends most of its lines (CR LF, LF or a lone CR). A tie, and a body of one
// line, go to LF, then CR LF: a Unix file never gets a CR it did not have.
// CR and LF are single bytes in UTF-8, so the bytes are counted as they are.
QString BodyLineEnd(QByteArrayView utf8);

// Virtual-key codes of a US keyboard, as the separator table names its keys.
namespace VirtualKey {
constexpr int Digit1 = 49;
constexpr int Digit2 = 50;
constexpr int Digit3 = 51;
constexpr int Z = 90;
constexpr int Equal = 187;
constexpr int Comma = 188;
constexpr int Minus = 189;
constexpr int Period = 190;
constexpr int Slash = 191;
} // namespace VirtualKey

// The US virtual-key code of the key that produced a Qt key code: letters
// and main-row digits by their ASCII code, the punctuation keys by their
// OEM codes, whether Shift turned them into another symbol ("<" is the ","
// key, "!" the "1" key). 0 for every other key, keypad keys included.
int UsVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The separator a key inserts in edit mode, or an empty string. The held
// modifiers (Shift, Ctrl, Alt, Meta) must be exactly the table's set.
QString SeparatorInsert(int virtualKey, Qt::KeyboardModifiers modifiers);

// How a text is looked for: letter case ignored and anywhere unless asked.
struct FindOptions {
    bool matchCase = false;
    // Only where the text does not go on into a word at either end: an
    // occurrence whose first character is a letter, digit or "_" must not
    // follow one, and likewise at its last character ("message" is not
    // found in "MIMEMessage" nor in "message_id", "->x" is in "a->x").
    bool wholeWord = false;
};

// Start index of every occurrence of `what` in `text`, left to right and
// not overlapping; none for an empty `what`.
QList<int> FindOccurrences(const QString &text, const QString &what, const FindOptions &options = {});

} // namespace mp
