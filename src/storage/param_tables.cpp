/*
 * Keeps the settings, window styles and editor styles as constant lists and derives the rest from
 * them. The creation scripts walk the lists to make the default rows, while look-ups by field or
 * slot find the entry that converts between stored text and a member of TAppParams or
 * TEditorStyleValues. The type held in an entry's variant selects the conversion, so a new setting
 * needs its member and one list entry but no new branch. List order is also the order of the
 * inserted rows.
 */
#include "storage/param_tables.h"

#include "platform/platform.h"
#include "storage/colour_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace mp {

namespace {

// Every default value goes in as text; an empty value is empty text, not NULL.
QVariant textValue(const char *utf8)
{
    QString text = QString::fromUtf8(utf8);
    if (text.isNull())
        text = QLatin1String("");
    return QVariant(text);
}

QString createStatement(const QString &table)
{
    // One layout serves all the parameter tables; columns a table has no use for stay NULL or
    // empty. SQLite does not enforce the NVARCHAR lengths, but the type gives the columns text
    // affinity, so a number written to Value is kept as text. NOCASE makes plain comparisons
    // ignore the case of ASCII letters.
    return QStringLiteral("CREATE TABLE %1 ("
                          "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "CurrentUse NVARCHAR(30) COLLATE NOCASE, "
                          "LanguageName NVARCHAR(20) COLLATE NOCASE, "
                          "NAME NVARCHAR(50) COLLATE NOCASE, "
                          "Value NVARCHAR(500) COLLATE NOCASE, "
                          "InUse NVARCHAR(2), "
                          "Comment NVARCHAR(30))")
        .arg(table);
}

// One entry becomes two table rows, one for the background key and one for the font key, both with
// the same inUse mark.
struct WindowStyleRow {
    const char *style, *background, *font, *inUse;
};

// Exactly one style carries "1", so a new table starts with one style in use.
const WindowStyleRow windowStyleRows[] = {
    {"Dark", "$00393939", "$00C9C9C9", ""},      {"Light", "clWhite", "clBlack", ""},
    {"LightBlue", "$00FFDBB7", "$00555555", ""}, {"LightGreen", "$00D4FFCA", "$004D4D4D", ""},
    {"Customized", "clSilver", "clGray", "1"},
};

struct JavaRow {
    const char *key, *value, *inUse;
};

const JavaRow javaRows[] = {
    {"注释:Annotation", "$0022E763", "1"}, {"评论:Comment", "$000A08FF", ""},  {"文档:Document", "$000A08FF", ""},
    {"标识符:Idetifier", "$000A08FF", ""}, {"保留字:Key", "$000A08FF", ""},    {"数字:Number", "$000A08FF", ""},
    {"空白:Space", "$000A08FF", ""},       {"字符串:String", "$000A08FF", ""}, {"符号:Symbol", "$000A08FF", ""},
};

// Any key other than the background key gets the font comment, so callers must pass one of the two
// window keys.
const char *windowKeyComment(const QString &key)
{
    return key == WindowBackgroundKey ? "界面背景颜色" : "界面字体颜色";
}

// The mark is a parameter of its own instead of being read from `row`, because
// windowStyleDefaultRow needs the same row unmarked.
ScriptStatement windowStyleInsert(const WindowStyleRow &row, const QString &key, const char *inUse)
{
    static const QString insert =
        QStringLiteral("INSERT INTO InterfaceColorParams (LanguageName, CurrentUse, NAME, Value, Comment, InUse) "
                       "VALUES (?, ?, ?, ?, ?, ?)");
    const char *value = key == WindowBackgroundKey ? row.background : row.font;
    // The values bind by position and must keep the column order of the INSERT above, starting
    // with the empty LanguageName.
    return {insert,
            {textValue(""), textValue(row.style), QVariant(key), textValue(value), textValue(windowKeyComment(key)),
             textValue(inUse)}};
}

// Callers supply four values in this column order: style, key, value, mark. LanguageName and
// Comment are not set and become NULL.
QString styleInsert(const QString &table)
{
    return QStringLiteral("INSERT INTO %1 (CurrentUse, NAME, Value, InUse) VALUES (?, ?, ?, ?)").arg(table);
}

} // namespace

QStringList paramTableNames()
{
    return {AppParamsTable, InterfaceColorParamsTable, PascalTable, JavaTable};
}

// X11 and the other window systems keep coordinates and sizes in 16 bits.
constexpr qint32 SmallestCoordinate = -32768;
constexpr qint32 LargestCoordinate = 32767;

const std::vector<AppParamKey> &appParamKeys()
{
    // Entries are filled by position: key, default, comment, field, lowest and highest value,
    // table. The table comes last, so an entry outside AppParams must spell out its bounds even
    // when they limit nothing, as WordWrapSyntaxes does. Bounds count only for integer fields,
    // through UsableOrDefault; the 0 and 1 of the boolean entries just fill the places. The list
    // is built on the first call and lives until the program ends, so references into it stay
    // valid.
    static const std::vector<AppParamKey> keys = {
        {"DataBasePathName", "NULL", "数据库路径名称", &TAppParams::DataBasePathName},
        {"Left", "0", "主窗体居左距离", &TAppParams::Left, SmallestCoordinate, LargestCoordinate},
        {"Top", "0", "主窗体居顶距离", &TAppParams::Top, SmallestCoordinate, LargestCoordinate},
        {"Width", "1600", "主窗体宽度", &TAppParams::Width, 1, LargestCoordinate},
        {"Height", "900", "主窗体高度", &TAppParams::Height, 1, LargestCoordinate},
        {"WindowScale", "100", "窗体缩放比例", &TAppParams::WindowScale},
        {"TreeviewFontSize", "11", "树视图字体大小", &TAppParams::TreeviewFontSize, 9, 22},
        {"TreeviewWdith", "400", "树视图宽度", &TAppParams::TreeviewWdith, 1, LargestCoordinate},
        {"ToolBarShowCaption", "True", "工具条按钮显示文本", &TAppParams::ToolBarShowCaption},
        {"SynEditBlockIndent", "4", "编辑器代码块缩进", &TAppParams::SynEditBlockIndent},
        {"SynEditFontSize", "11", "编辑器字体大小", &TAppParams::SynEditFontSize, 9, 25},
        {"TypingStartsEditing", "False", "键入时直接进入编辑", &TAppParams::TypingStartsEditing, 0, 1, &OwnParamsTable},
        {"DailyBackupsKept", "30", "每个库保留的每日备份份数", &TAppParams::DailyBackupsKept, 0, 36500,
         &OwnParamsTable},
        {"ReplaceMatchCase", "False", "替换时区分大小写", &TAppParams::ReplaceMatchCase, 0, 1, &OwnParamsTable},
        {"ReplaceWholeWord", "False", "替换时全字匹配", &TAppParams::ReplaceWholeWord, 0, 1, &OwnParamsTable},
        {"WordWrapSyntaxes", "", "自动换行的语法", &TAppParams::WordWrapSyntaxes, std::numeric_limits<qint32>::min(),
         std::numeric_limits<qint32>::max(), &OwnParamsTable},
        {"MarkdownPreview", "True", "Markdown 预览", &TAppParams::MarkdownPreview, 0, 1, &OwnParamsTable},
        {"PrintLineNumbers", "False", "打印行号", &TAppParams::PrintLineNumbers, 0, 1, &OwnParamsTable},
        {"InterfaceLanguage", "System", "界面语言", &TAppParams::InterfaceLanguage, std::numeric_limits<qint32>::min(),
         std::numeric_limits<qint32>::max(), &OwnParamsTable},
    };
    return keys;
}

const AppParamKey &appParamKey(const AppParamField &field)
{
    const auto &keys = appParamKeys();
    // Two variants are equal when they hold the same kind of member pointer and point to the same
    // member, so the field alone identifies the entry.
    const auto found =
        std::find_if(keys.begin(), keys.end(), [&field](const AppParamKey &key) { return key.field == field; });
    Q_ASSERT(found != keys.end()); // every field read from AppParams has its row
    return *found;
}

void AppParamKey::Read(TAppParams &params, const QString &text) const
{
    // get_if returns a pointer to the stored member pointer, hence the two dereferences: the inner
    // one gets the member pointer, the outer one applies it to `params`.
    if (const auto textMember = std::get_if<QString TAppParams::*>(&field)) {
        params.*(*textMember) = text;
    } else if (const auto numberMember = std::get_if<qint32 TAppParams::*>(&field)) {
        params.*(*numberMember) = integerFromText(text);
    } else {
        // Empty text becomes a null character and reads as false. "True", "yes" and "t" read as
        // true, while "1" reads as false because only the first letter is looked at.
        const QChar first = text.isEmpty() ? QChar() : text.at(0).toUpper();
        params.*std::get<bool TAppParams::*>(field) = first == QLatin1Char('T') || first == QLatin1Char('Y');
    }
}

QString AppParamKey::Text(const TAppParams &params) const
{
    if (const auto textMember = std::get_if<QString TAppParams::*>(&field))
        return params.*(*textMember);
    if (const auto numberMember = std::get_if<qint32 TAppParams::*>(&field))
        return QString::number(params.*(*numberMember));
    // Writes words that Read takes back: the T of "True" gives true, the F of "False" gives false.
    return params.*std::get<bool TAppParams::*>(field) ? QStringLiteral("True") : QStringLiteral("False");
}

// Valid for integer fields only; for a text or boolean field std::get throws
// std::bad_variant_access.
qint32 AppParamKey::UsableOrDefault(const TAppParams &params) const
{
    const qint32 value = params.*std::get<qint32 TAppParams::*>(field);
    // A value out of range is replaced, not moved to the nearest bound: TreeviewFontSize allows 9
    // to 22, so 30 gives the default 11 and not 22.
    return Usable(value) ? value : QString::fromLatin1(defaultValue).toInt();
}

const std::vector<EditorStyleKey> &editorStyleKeys()
{
    using A = PascalAttribute;
    using V = EditorValue;
    // Gives the last place of an entry a readable name. Entries without it keep integer false and
    // are read and written as colours.
    constexpr bool Integer = true;
    // The three values are the defaults for Light, Dark and Customized, in that order. The stored
    // key is the whole name, Chinese part and colon included, so changing any of it would no
    // longer match the rows in existing files.
    static const std::vector<EditorStyleKey> keys = {
        {"汇编:ASM", "clWhite", "$00D0E3F0", "$00D0E3F0", A::Asm},
        {"案例标签:CaseLabel", "clNone", "clNone", "clNone", A::CaseLabel},
        {"注释:Comment", "clGreen", "$0084E7BC", "clGreen", A::Comment},
        {"指示符:Directive", "$00000080", "$00FFCD66", "$00FFCD66", A::Directive},
        {"IDE 指令:IDEDirective", "clNone", "clNone", "clNone", A::IDEDirective},
        {"标识符:Idetifier", "$00B0B0B0", "$00F0F9FF", "$00F0F9FF", A::Identifier},
        {"保留字:Key", "$00000080", "$00BCE0FF", "clRed", A::Key},
        {"数字:Number", "$000A08FF", "$00AA7FFF", "$00AA7FFF", A::Number},
        {"过程或函数头:ProcHeader", "$00000080", "$00BCE0FF", "$00BCE0FF", A::ProcHeader},
        {"空白:Space", "clNone", "clNone", "clNone", A::Space},
        {"字符串:String", "clBlue", "$00FFAA7F", "clblue", A::String},
        {"符号:Symbol", "$0022E763", "$00F0F9FF", "$00F0F9FF", A::Symbol},
        {"TabWidth", "4", "4", "4", V::TabWidth, Integer},
        {"Color", "$00AECBA7", "$00322F2D", "clSilver", V::Color},
        {"BracketMatchColor.Background", "clFuchsia", "clFuchsia", "clFuchsia", V::BracketMatchBackground},
        {"BracketMatchColor.BackAlpha", "150", "150", "255", V::BracketMatchBackAlpha, Integer},
        {"BracketMatchColor.Foreground", "clYellow", "clYellow", "clGreen", V::BracketMatchForeground},
        {"Gutter.Color", "$00505000", "$00322F2D", "clSilver", V::GutterColor},
        {"LineHighlightColor.Background", "clScrollBar", "clScrollBar", "clGray", V::LineHighlightBackground},
        {"LineHighlightColor.BackAlpha", "80", "80", "200", V::LineHighlightBackAlpha, Integer},
        {"SelectedColor.Background", "$00B35900", "$00B35900", "clBlue", V::SelectedBackground},
        {"SelectedColor.BackAlpha", "120", "120", "255", V::SelectedBackAlpha, Integer},
        {"SelectedColor.Foreground", "$00FDFDFD", "$00FDFDFD", "$00FDFDFD", V::SelectedForeground},
    };
    return keys;
}

namespace {

const EditorStyleKey &editorStyleKeyFor(const std::variant<PascalAttribute, EditorValue> &slot)
{
    const auto &keys = editorStyleKeys();
    // The comparison includes which enumeration the variant holds, so an attribute and an editor
    // value with the same underlying number are still different slots.
    const auto found =
        std::find_if(keys.begin(), keys.end(), [&slot](const EditorStyleKey &key) { return key.slot == slot; });
    Q_ASSERT(found != keys.end()); // every value of a style has its key
    return *found;
}

} // namespace

const EditorStyleKey &editorStyleKey(PascalAttribute attribute)
{
    return editorStyleKeyFor(attribute);
}

const EditorStyleKey &editorStyleKey(EditorValue value)
{
    return editorStyleKeyFor(value);
}

// Returns a reference into `values`, through which a loader can store the value it has read; it is
// valid only as long as `values` is.
qint32 &EditorStyleKey::In(TEditorStyleValues &values) const
{
    if (const auto attribute = std::get_if<PascalAttribute>(&slot))
        return values.SyntaxColors[size_t(*attribute)];
    return values[std::get<EditorValue>(slot)];
}

qint32 EditorStyleKey::In(const TEditorStyleValues &values) const
{
    if (const auto attribute = std::get_if<PascalAttribute>(&slot))
        return values.syntaxColor(*attribute);
    return values[std::get<EditorValue>(slot)];
}

qint32 EditorStyleKey::FromText(const QString &text) const
{
    // Syntax colours are tested first because their text goes on untrimmed: " clRed " reaches
    // colourFromText with its spaces for a syntax key, but as "clRed" for the key Color.
    if (SyntaxColour())
        return colourFromText(text);
    return integer ? integerFromText(text) : colourFromText(trimmed(text));
}

QString EditorStyleKey::Text(qint32 value) const
{
    // Needs no test for syntax colours, since their entries leave integer false. TabWidth 4
    // becomes "4"; a value of the key Color becomes colour text.
    return integer ? QString::number(value) : colourToText(value);
}

QVector<ScriptStatement> paramTableScript(const QString &table)
{
    QVector<ScriptStatement> script;
    // Must stay the first statement, as the INSERTs after it need the table. A name that matches
    // none of the branches below gets an empty table.
    script.append({createStatement(table), {}});
    if (table == AppParamsTable || table == OwnParamsTable) {
        const QString insert = QStringLiteral("INSERT INTO %1 (NAME, Value, Comment) VALUES (?, ?, ?)").arg(table);
        // The one list feeds both settings tables, and the test on Table() splits it: WindowScale
        // goes into AppParams, MarkdownPreview into MintpageParams.
        for (const AppParamKey &key : appParamKeys())
            if (key.Table() == table)
                script.append({insert, {textValue(key.name), textValue(key.defaultValue), textValue(key.comment)}});
    } else if (table == InterfaceColorParamsTable) {
        // Five styles with two keys each make ten rows.
        for (const WindowStyleRow &row : windowStyleRows)
            for (const QString &key : {WindowBackgroundKey, WindowFontKey})
                script.append(windowStyleInsert(row, key, row.inUse));
    } else if (table == PascalTable) {
        const QString insert = styleInsert(PascalTable);
        const char *styles[] = {"Light", "Dark", "Customized"};
        for (int style = 0; style < 3; ++style) {
            // Index 1 is Dark, and all of its rows get the mark, so the search for the style in
            // use finds Dark whichever marked row comes first.
            const char *inUse = style == 1 ? "1" : "";
            for (const EditorStyleKey &key : editorStyleKeys()) {
                // The index must agree with the order of `styles` above: for style 2 the key
                // "保留字:Key" takes its customized value, "clRed". With 23 keys, the three styles
                // make 69 rows.
                const char *value = style == 0 ? key.light : style == 1 ? key.dark : key.customized;
                script.append(
                    {insert, {textValue(styles[style]), textValue(key.name), textValue(value), textValue(inUse)}});
            }
        }
    } else if (table == JavaTable) {
        const QString insert = styleInsert(JavaTable);
        for (const JavaRow &row : javaRows)
            script.append(
                {insert, {textValue("Light"), textValue(row.key), textValue(row.value), textValue(row.inUse)}});
    }
    return script;
}

ScriptStatement windowStyleDefaultRow(const QString &style, const QString &key)
{
    // Style and key must match exactly, letter case included. The empty mark matters for
    // Customized, whose list entry has "1": a row put back while another style is in use must not
    // mark a second one.
    for (const WindowStyleRow &row : windowStyleRows)
        if (QLatin1String(row.style) == style && (key == WindowBackgroundKey || key == WindowFontKey))
            return windowStyleInsert(row, key, "");
    return {};
}

// The text is translated at the time of the call, so it follows the translator installed at that
// moment. The Chinese literals are the look-up keys for translations and are shown as they stand
// when none is found.
QString paramTableFailureMessage(const QString &table)
{
    if (table == AppParamsTable)
        return QCoreApplication::translate("Storage", "在创建应用程序的参数时发生了错误. ");
    if (table == InterfaceColorParamsTable)
        return QCoreApplication::translate("Storage", "在创建应用程序的窗口和字体颜色时发生了错误. ");
    if (table == PascalTable)
        return QCoreApplication::translate("Storage", "在创建 Pascal 语言的语法颜色和编辑器颜色的参数时发生了错误. ");
    return QCoreApplication::translate("Storage", "在创建 Java 语言的语法颜色的参数时发生了错误. ");
}

} // namespace mp
