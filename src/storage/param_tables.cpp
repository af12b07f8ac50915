#include "storage/param_tables.h"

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

struct AppParamRow {
    const char *name, *value, *comment;
};

const AppParamRow appParamRows[] = {
    {"DataBasePathName", "NULL", "数据库路径名称"},
    {"Left", "0", "主窗体居左距离"},
    {"Top", "0", "主窗体居顶距离"},
    {"Width", "1600", "主窗体宽度"},
    {"Height", "900", "主窗体高度"},
    {"WindowScale", "100", "窗体缩放比例"},
    {"TreeviewFontSize", "11", "树视图字体大小"},
    {"TreeviewWdith", "400", "树视图宽度"},
    {"ToolBarShowCaption", "True", "工具条按钮显示文本"},
    {"SynEditBlockIndent", "4", "编辑器代码块缩进"},
    {"SynEditFontSize", "11", "编辑器字体大小"},
};

struct WindowStyleRow {
    const char *style, *background, *font, *inUse;
};

const WindowStyleRow windowStyleRows[] = {
    {"Dark", "$00393939", "$00C9C9C9", ""},      {"Light", "clWhite", "clBlack", ""},
    {"LightBlue", "$00FFDBB7", "$00555555", ""}, {"LightGreen", "$00D4FFCA", "$004D4D4D", ""},
    {"Customized", "clSilver", "clGray", "1"},
};

struct PascalRow {
    const char *key, *light, *dark, *customized;
};

const PascalRow pascalRows[] = {
    {"汇编:ASM", "clWhite", "$00D0E3F0", "$00D0E3F0"},
    {"案例标签:CaseLabel", "clNone", "clNone", "clNone"},
    {"注释:Comment", "clGreen", "$0084E7BC", "clGreen"},
    {"指示符:Directive", "$00000080", "$00FFCD66", "$00FFCD66"},
    {"IDE 指令:IDEDirective", "clNone", "clNone", "clNone"},
    {"标识符:Idetifier", "$00B0B0B0", "$00F0F9FF", "$00F0F9FF"},
    {"保留字:Key", "$00000080", "$00BCE0FF", "clRed"},
    {"数字:Number", "$000A08FF", "$00AA7FFF", "$00AA7FFF"},
    {"过程或函数头:ProcHeader", "$00000080", "$00BCE0FF", "$00BCE0FF"},
    {"空白:Space", "clNone", "clNone", "clNone"},
    {"字符串:String", "clBlue", "$00FFAA7F", "clblue"},
    {"符号:Symbol", "$0022E763", "$00F0F9FF", "$00F0F9FF"},
    {"TabWidth", "4", "4", "4"},
    {"Color", "$00AECBA7", "$00322F2D", "clSilver"},
    {"BracketMatchColor.Background", "clFuchsia", "clFuchsia", "clFuchsia"},
    {"BracketMatchColor.BackAlpha", "150", "150", "255"},
    {"BracketMatchColor.Foreground", "clYellow", "clYellow", "clGreen"},
    {"Gutter.Color", "$00505000", "$00322F2D", "clSilver"},
    {"LineHighlightColor.Background", "clScrollBar", "clScrollBar", "clGray"},
    {"LineHighlightColor.BackAlpha", "80", "80", "200"},
    {"SelectedColor.Background", "$00B35900", "$00B35900", "clBlue"},
    {"SelectedColor.BackAlpha", "120", "120", "255"},
    {"SelectedColor.Foreground", "$00FDFDFD", "$00FDFDFD", "$00FDFDFD"},
};

struct JavaRow {
    const char *key, *value, *inUse;
};

const JavaRow javaRows[] = {
    {"注释:Annotation", "$0022E763", "1"}, {"评论:Comment", "$000A08FF", ""},  {"文档:Document", "$000A08FF", ""},
    {"标识符:Idetifier", "$000A08FF", ""}, {"保留字:Key", "$000A08FF", ""},    {"数字:Number", "$000A08FF", ""},
    {"空白:Space", "$000A08FF", ""},       {"字符串:String", "$000A08FF", ""}, {"符号:Symbol", "$000A08FF", ""},
};

const char *windowKeyComment(const QString &key)
{
    return key == WindowBackgroundKey ? "界面背景颜色" : "界面字体颜色";
}

ScriptStatement windowStyleInsert(const WindowStyleRow &row, const QString &key, const char *inUse)
{
    static const QString insert =
        QStringLiteral("INSERT INTO InterfaceColorParams (LanguageName, CurrentUse, NAME, Value, Comment, InUse) "
                       "VALUES (?, ?, ?, ?, ?, ?)");
    const char *value = key == WindowBackgroundKey ? row.background : row.font;
    return {insert,
            {textValue(""), textValue(row.style), QVariant(key), textValue(value), textValue(windowKeyComment(key)),
             textValue(inUse)}};
}

QString styleInsert(const QString &table)
{
    return QStringLiteral("INSERT INTO %1 (CurrentUse, NAME, Value, InUse) VALUES (?, ?, ?, ?)").arg(table);
}

} // namespace

QStringList paramTableNames()
{
    return {AppParamsTable, InterfaceColorParamsTable, PascalTable, JavaTable};
}

const QStringList &pascalStyleKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const PascalRow &row : pascalRows)
            list << QString::fromUtf8(row.key);
        return list;
    }();
    return keys;
}

QString appParamDefault(const QString &key)
{
    for (const AppParamRow &row : appParamRows)
        if (QString::fromLatin1(row.name).compare(key, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(row.value);
    return QString();
}

QVector<ScriptStatement> paramTableScript(const QString &table)
{
    QVector<ScriptStatement> script;
    script.append({createStatement(table), {}});
    if (table == AppParamsTable) {
        const QString insert = QStringLiteral("INSERT INTO AppParams (NAME, Value, Comment) VALUES (?, ?, ?)");
        for (const AppParamRow &row : appParamRows)
            script.append({insert, {textValue(row.name), textValue(row.value), textValue(row.comment)}});
    } else if (table == InterfaceColorParamsTable) {
        for (const WindowStyleRow &row : windowStyleRows)
            for (const QString &key : {WindowBackgroundKey, WindowFontKey})
                script.append(windowStyleInsert(row, key, row.inUse));
    } else if (table == PascalTable) {
        const QString insert = styleInsert(PascalTable);
        const char *styles[] = {"Light", "Dark", "Customized"};
        for (int style = 0; style < 3; ++style) {
            const char *inUse = style == 1 ? "1" : "";
            for (const PascalRow &row : pascalRows) {
                const char *value = style == 0 ? row.light : style == 1 ? row.dark : row.customized;
                script.append(
                    {insert, {textValue(styles[style]), textValue(row.key), textValue(value), textValue(inUse)}});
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
    for (const WindowStyleRow &row : windowStyleRows)
        if (QLatin1String(row.style) == style && (key == WindowBackgroundKey || key == WindowFontKey))
            return windowStyleInsert(row, key, "");
    return {};
}

QString paramTableFailureMessage(const QString &table)
{
    if (table == AppParamsTable)
        return QStringLiteral("在创建应用程序的参数时发生了错误. ");
    if (table == InterfaceColorParamsTable)
        return QStringLiteral("在创建应用程序的窗口和字体颜色时发生了错误. ");
    if (table == PascalTable)
        return QStringLiteral("在创建 Pascal 语言的语法颜色和编辑器颜色的参数时发生了错误. ");
    return QStringLiteral("在创建 Java 语言的语法颜色的参数时发生了错误. ");
}

} // namespace mp
