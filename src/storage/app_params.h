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

// The values of the editor colour style in use (table Pascal).
struct TEditorStyleValues {
    std::array<qint32, PascalAttributeCount> SyntaxColors{};
    qint32 TabWidth = 0;
    qint32 Color = 0;
    qint32 GutterColor = 0;
    qint32 BracketMatchBackground = 0;
    qint32 BracketMatchBackAlpha = 0;
    qint32 BracketMatchForeground = 0;
    qint32 LineHighlightBackground = 0;
    qint32 LineHighlightBackAlpha = 0;
    qint32 SelectedBackground = 0;
    qint32 SelectedBackAlpha = 0;
    qint32 SelectedForeground = 0;

    qint32 syntaxColor(PascalAttribute attribute) const { return SyntaxColors[size_t(attribute)]; }
};

// The window geometry that the write-back at close stores.
struct WindowParams {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 TreePanelWidth = 0;
};
