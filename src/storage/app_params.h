#pragma once
// The settings the program keeps in memory, loaded from the parameter database.

#include "storage/colour_text.h"

#include <QString>
#include <array>

struct TAppParams {
    QString DataBasePathName;
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 WindowBackgroundColor = mp::clWhite;
    qint32 WindowFontColor = mp::clBlack;
    qint32 WindowScale = 0;
    qint32 TreeviewFontSize = 0;
    qint32 TreeviewWdith = 0;
    bool ToolBarShowCaption = false;
    qint32 SynEditFontSize = 0;
    qint32 SynEditBlockIndent = 0;
    // A printable key typed while browsing starts editing and is typed.
    bool TypingStartsEditing = false;
    // Daily backup copies kept per notebook (0: all); stored in the
    // program's own settings table.
    qint32 DailyBackupsKept = 30;
    // The replace dialog's last choices (own settings table).
    bool ReplaceMatchCase = false;
    bool ReplaceWholeWord = false;
    // The syntaxes whose bodies wrap at the editor's edge, as
    // editor_view_settings.h writes them (own settings table).
    QString WordWrapSyntaxes;
    // A Markdown body shows its preview beside the code (own settings table).
    bool MarkdownPreview = true;
    // Printed bodies carry line numbers (own settings table).
    bool PrintLineNumbers = false;
    // The interface language chosen in the options: "System", "zh" or "en"
    // (own settings table); read at start-up only.
    QString InterfaceLanguage = QStringLiteral("System");
};

// The twelve attributes of the Pascal highlighter, in the order of their keys.
enum class PascalAttribute {
    Asm,
    CaseLabel,
    Comment,
    Directive,
    IDEDirective,
    Identifier,
    Key,
    Number,
    ProcHeader,
    Space,
    String,
    Symbol
};
constexpr int PascalAttributeCount = 12;

// The editor's own values of a style (the keys after the twelve syntax
// colours), named for what they set.
enum class EditorValue {
    TabWidth,
    Color,
    GutterColor,
    BracketMatchBackground,
    BracketMatchBackAlpha,
    BracketMatchForeground,
    LineHighlightBackground,
    LineHighlightBackAlpha,
    SelectedBackground,
    SelectedBackAlpha,
    SelectedForeground
};
constexpr int EditorValueCount = 11;

// The values of an editor colour style (table Pascal): the data module's
// style in use, and the option page's stored and working copies.
struct TEditorStyleValues {
    std::array<qint32, PascalAttributeCount> SyntaxColors{};
    std::array<qint32, EditorValueCount> Values{};

    qint32 syntaxColor(PascalAttribute attribute) const { return SyntaxColors[size_t(attribute)]; }
    qint32 &operator[](EditorValue value) { return Values[size_t(value)]; }
    qint32 operator[](EditorValue value) const { return Values[size_t(value)]; }
};

// The window geometry that the write-back at close stores.
struct WindowParams {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 TreePanelWidth = 0;
};
