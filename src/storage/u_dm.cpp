#include "storage/u_dm.h"

#include "storage/colour_text.h"
#include "storage/param_tables.h"
#include "storage/step_message.h"
#include "storage/style_store.h"
#include "storage/syntax_catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

Tdm *dm = nullptr;

using mp::Failure;

namespace {

QString upperKey(const QString &text)
{
    return mp::asciiUpper(mp::trimmed(text));
}

bool readBoolean(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0).toUpper();
    return first == QLatin1Char('T') || first == QLatin1Char('Y');
}

} // namespace

QStringList notebookConnectionOptions()
{
    return {
        QStringLiteral("DriverID=SQLite"),
        QStringLiteral("BusyTimeout=10000"),
        QStringLiteral("CacheSize=10000"),
        QStringLiteral("Database=''"),
        QStringLiteral("DateTimeFormat=dtfString"),
        QStringLiteral("Encrypt=enNo"),
        QStringLiteral("Extensions="),
        QStringLiteral("ForeignKeys=fkOn"),
        QStringLiteral("GUIDFormat=guiString"),
        QStringLiteral("JournalMode=jmMemory"),
        QStringLiteral("LockingMode=lmExclusive"),
        QStringLiteral("MetaCurCatalog="),
        QStringLiteral("MetaDefCatalog="),
        QStringLiteral("MonitorBy=mbNone"),
        QStringLiteral("MonitorByInitial=False"),
        QStringLiteral("OpenMode=omCreateUTF8"),
        QStringLiteral("Password="),
        QStringLiteral("PoolCleanupTimeout=30000"),
        QStringLiteral("Pooled=False"),
        QStringLiteral("PoolExpireTimeout=90000"),
        QStringLiteral("PoolMaximumItems=50"),
        QStringLiteral("SharedCache=True"),
        QStringLiteral("SQLiteAdvanced=auto_vacuum=1;page_size=4096"),
        QStringLiteral("StringFormat=sfUnicode"),
        QStringLiteral("Synchronous=snOff"),
        QStringLiteral("UserName=''"),
    };
}

Tdm::Tdm(const mp::Platform &platform, QObject *parent)
    : QObject(parent),
      con_Param(QStringLiteral("con_Param")),
      trn_Param(con_Param),
      qry_Param(con_Param),
      Scr_Param(con_Param),
      m_platform(platform)
{
}

Tdm::~Tdm()
{
    if (dm == this)
        dm = nullptr;
}

bool Tdm::Create()
{
    CreateScript.clear();
    InitialSizes.clear();
    ColorControls.clear();
    FontControls.clear();
    ToolbarButtons.clear();
    CreateFailed = false;
    AppParams.WindowBackgroundColor = mp::clWhite;
    AppParams.WindowFontColor = mp::clBlack;

    ScreenScale = float(m_platform.screen->pixelsPerInch() / 96.0);

    SyntaxNames = mp::syntaxNames();

    try {
        SetupConnections();
    } catch (const Failure &failure) {
        prompter().showMessage(QStringLiteral(" 无法打开应用程序的参数数据库文件 ") + GetParamDatabasePath()
                               + QStringLiteral("\r\n") + failure.message());
        m_platform.environment->requestExit(1);
        return false;
    }

    if (!CreateParamTables())
        return false;
    RestoreScratchWindowStyle();
    BL_ReadParamsFillPropertyValue();
    return true;
}

QString Tdm::GetParamDatabasePath()
{
    const QString separator = QDir::separator();
    QString profile = m_platform.environment->profileFolder();
    if (!profile.endsWith(separator) && !profile.endsWith(QLatin1Char('/')))
        profile += separator;
    const QString program = QFileInfo(m_platform.environment->programFileName()).completeBaseName();
    const QString folder = profile + QStringLiteral("brightloom") + separator + program;
    QDir().mkpath(folder); // a failure shows up when the database is opened
    return folder + separator + QStringLiteral("MPParam.DB");
}

void Tdm::SetupConnections()
{
    con_Param.disconnect();
    con_Param.setDatabaseName(GetParamDatabasePath());
    con_Param.connect();
    con_MP.disconnect();
    con_MP.params = notebookConnectionOptions();
    con_MP.setReopenFileChangedOutside(true);
}

bool Tdm::CreateParamTables()
{
    for (const QString &table : mp::paramTableNames()) {
        if (CreateFailed)
            break;
        CreateTableName = table;
        CreateScript.clear();
        CreateScript = mp::paramTableScript(table);
        if (CheckTableAndCreate(table) == 1) {
            prompter().showMessage(mp::paramTableFailureMessage(table) + QStringLiteral("\n\r")
                                   + BL_DMprop_ErrorMessage);
            m_platform.environment->requestExit(1);
            return false;
        }
    }
    return !CreateFailed;
}

void Tdm::RestoreScratchWindowStyle()
{
    // Edits of the built-in window styles land in the scratch style, so a
    // profile that lost its rows gets their defaults back. Without them the
    // program still runs: a failure here is tried again at the next start.
    try {
        mp::StyleStore(*this).RestoreWindowStyleRows(mp::ScratchWindowStyle);
    } catch (const Failure &) {
    }
}

int Tdm::CheckTableAndCreate(const QString &table)
{
    BL_DMprop_ErrorMessage.clear();
    try {
        const auto command = ParamCommand();
        mp::TransactionScope transaction(trn_Param);
        trn_Param.startTransaction();
        qry_Param.setSql(QStringLiteral(
            " SELECT * FROM sqlite_master WHERE TRIM(UPPER(TYPE)) = 'TABLE' AND TRIM(UPPER(TBL_NAME)) = :TN "));
        qry_Param.bind(QStringLiteral("TN"), mp::trimmed(table).toUpper());
        qry_Param.open();
        const bool exists = !qry_Param.isEmpty();
        qry_Param.close();
        if (!exists)
            Scr_Param.execute(CreateScript);
        transaction.commit();
        CreateFailed = false;
        return 0;
    } catch (const Failure &failure) {
        BL_DMprop_ErrorMessage = failure.message();
        CreateFailed = true;
        return 1;
    }
}

void Tdm::BL_ReadParamsFillPropertyValue()
{
    if (CreateFailed)
        return;
    bool pascalLoaded = false;
    try {
        // The command ends before a message is shown or a listener runs.
        const auto command = ParamCommand();
        pascalLoaded = ReadParams();
    } catch (const Failure &failure) {
        qry_Param.close();
        static const mp::StepMessages messages{
            {{1, QStringLiteral(" 读取 AppParams 数据表中的参数时发生了错误 \r\n")},
             {4, QStringLiteral(" 读取 Pascal 数据表中的参数时发生了错误 \r\n")}},
            QStringLiteral(" 在 Tdm.__BL_ReadParamsFillPropertyValue 例程中发生了其它错误 \r\n"),
            true};
        mp::ShowStepMessage(prompter(), messages, BL_DMprop_ErrorID, failure.message());
    }
    if (pascalLoaded)
        emit PascalColorsLoaded();
}

// The three steps of the settings load; true when a Pascal style was read.
bool Tdm::ReadParams()
{
    using IntField = qint32 TAppParams::*;
    const QVector<QPair<QString, IntField>> integerKeys = {
        {QStringLiteral("Left"), &TAppParams::Left},
        {QStringLiteral("Top"), &TAppParams::Top},
        {QStringLiteral("Width"), &TAppParams::Width},
        {QStringLiteral("Height"), &TAppParams::Height},
        {QStringLiteral("WindowScale"), &TAppParams::WindowScale},
        {QStringLiteral("TreeviewFontSize"), &TAppParams::TreeviewFontSize},
        {QStringLiteral("TreeviewWdith"), &TAppParams::TreeviewWdith},
        {QStringLiteral("SynEditFontSize"), &TAppParams::SynEditFontSize},
        {QStringLiteral("SynEditBlockIndent"), &TAppParams::SynEditBlockIndent},
    };

    // Step 1: the application settings.
    BL_DMprop_ErrorID = 1;
    qry_Param.setSql(QStringLiteral(" SELECT NAME, VALUE FROM AppParams"));
    qry_Param.open();
    for (qry_Param.first(); !qry_Param.eof(); qry_Param.next()) {
        const QString name = upperKey(qry_Param.text(QStringLiteral("NAME")));
        const QString value = qry_Param.text(QStringLiteral("VALUE"));
        if (name == upperKey(QStringLiteral("DataBasePathName")))
            AppParams.DataBasePathName = value;
        if (name == upperKey(QStringLiteral("ToolBarShowCaption")))
            AppParams.ToolBarShowCaption = readBoolean(value);
        for (const auto &key : integerKeys)
            if (name == upperKey(key.first))
                AppParams.*key.second = mp::integerFromText(value);
    }
    qry_Param.close();

    // Step 2: the window colour style in use.
    BL_DMprop_ErrorID = 2;
    qry_Param.setSql(QStringLiteral(" SELECT CurrentUse, InUse FROM InterfaceColorParams WHERE INUSE = :I LIMIT 1"));
    qry_Param.bind(QStringLiteral("I"), 1);
    qry_Param.open();
    if (!qry_Param.isEmpty()) {
        const QString style = qry_Param.text(QStringLiteral("CurrentUse"));
        qry_Param.setSql(QStringLiteral(" SELECT NAME, VALUE FROM InterfaceColorParams WHERE CurrentUse = :C "));
        qry_Param.bind(QStringLiteral("C"), style);
        qry_Param.open();
        for (qry_Param.first(); !qry_Param.eof(); qry_Param.next()) {
            const QString name = upperKey(qry_Param.text(QStringLiteral("NAME")));
            const QString value = mp::trimmed(qry_Param.text(QStringLiteral("VALUE")));
            if (name == upperKey(QStringLiteral("WindowBackgroundColor")))
                AppParams.WindowBackgroundColor = mp::colourFromText(value);
            if (name == upperKey(QStringLiteral("WindowFontColor")))
                AppParams.WindowFontColor = mp::colourFromText(value);
        }
    }
    qry_Param.close();

    // Step 4: the editor colour style in use.
    BL_DMprop_ErrorID = 4;
    qry_Param.setSql(QStringLiteral(" SELECT CURRENTUSE, INUSE FROM Pascal WHERE INUSE = :I LIMIT 1"));
    qry_Param.bind(QStringLiteral("I"), 1);
    qry_Param.open();
    if (!qry_Param.isEmpty()) {
        const QString style = qry_Param.text(QStringLiteral("CURRENTUSE"));
        qry_Param.setSql(QStringLiteral(" SELECT NAME, VALUE FROM Pascal WHERE CURRENTUSE = :C "));
        qry_Param.bind(QStringLiteral("C"), style);
        qry_Param.open();

        using StyleField = qint32 TEditorStyleValues::*;
        struct StyleKey {
            const char *key;
            StyleField field;
            bool integer;
        };
        static const StyleKey styleKeys[] = {
            {"TabWidth", &TEditorStyleValues::TabWidth, true},
            {"Color", &TEditorStyleValues::Color, false},
            {"Gutter.Color", &TEditorStyleValues::GutterColor, false},
            {"BracketMatchColor.Background", &TEditorStyleValues::BracketMatchBackground, false},
            {"BracketMatchColor.BackAlpha", &TEditorStyleValues::BracketMatchBackAlpha, true},
            {"BracketMatchColor.Foreground", &TEditorStyleValues::BracketMatchForeground, false},
            {"LineHighlightColor.Background", &TEditorStyleValues::LineHighlightBackground, false},
            {"LineHighlightColor.BackAlpha", &TEditorStyleValues::LineHighlightBackAlpha, true},
            {"SelectedColor.Background", &TEditorStyleValues::SelectedBackground, false},
            {"SelectedColor.BackAlpha", &TEditorStyleValues::SelectedBackAlpha, true},
            {"SelectedColor.Foreground", &TEditorStyleValues::SelectedForeground, false},
        };
        const QStringList &keys = mp::pascalStyleKeys();
        for (qry_Param.first(); !qry_Param.eof(); qry_Param.next()) {
            const QString name = upperKey(qry_Param.text(QStringLiteral("NAME")));
            const QString value = qry_Param.text(QStringLiteral("VALUE"));
            // The twelve syntax colours are read as stored, the rest trimmed.
            for (int i = 0; i < PascalAttributeCount; ++i)
                if (name == upperKey(keys.at(i)))
                    EditorStyle.SyntaxColors[size_t(i)] = mp::colourFromText(value);
            for (const StyleKey &key : styleKeys) {
                if (name != upperKey(QLatin1String(key.key)))
                    continue;
                EditorStyle.*key.field =
                    key.integer ? mp::integerFromText(value) : mp::colourFromText(mp::trimmed(value));
            }
        }
        qry_Param.close();
        PascalStyleLoaded = true;
        return true;
    }
    qry_Param.close();
    return false;
}

void Tdm::SaveParamValue(const QString &table, const QString &key, const QString &value)
{
    const auto command = ParamCommand();
    con_Param.connectIfNeeded(); // a failure here goes to the caller
    int step = 0;
    try {
        mp::TransactionScope transaction(trn_Param);
        step = 1;
        qry_Param.setSql(QStringLiteral(" SELECT NAME FROM ") + table
                         + QStringLiteral(" WHERE TRIM(LOWER(NAME)) = :N "));
        qry_Param.bind(QStringLiteral("N"), mp::nameKey(key));
        qry_Param.open();
        const bool exists = !qry_Param.isEmpty();
        qry_Param.close();
        if (!exists) {
            step = 2;
            qry_Param.setSql(QStringLiteral(" INSERT INTO ") + table
                             + QStringLiteral(" (NAME, VALUE) VALUES (:N, :V) "));
            qry_Param.bind(QStringLiteral("N"), key);
            qry_Param.bind(QStringLiteral("V"), value);
            qry_Param.execSql();
        }
        transaction.commit();
        m_queuedUpdates.append({table, key, value});
    } catch (const Failure &failure) {
        if (step == 1)
            prompter().showMessage(QStringLiteral(" 判断 ") + table + QStringLiteral(" 数据表中 ") + key
                                   + QStringLiteral(" 记录是否存在时发生了错误 \r\n") + failure.message());
        else
            prompter().showMessage(QStringLiteral(" 在 ") + table + QStringLiteral(" 数据表中插入 ") + key
                                   + QStringLiteral(" 记录时发生了错误 \r\n") + failure.message());
    }
}

void Tdm::RunQueuedUpdates()
{
    mp::TransactionScope transaction(trn_Param);
    for (const QueuedUpdate &update : std::as_const(m_queuedUpdates)) {
        qry_Param.setSql(QStringLiteral(" UPDATE ") + update.table
                         + QStringLiteral(" SET VALUE = :V WHERE TRIM(LOWER(NAME)) = :N "));
        qry_Param.bind(QStringLiteral("V"), update.value);
        // The key is compared as every reader compares keys: trimmed, lower-cased.
        qry_Param.bind(QStringLiteral("N"), mp::nameKey(update.key));
        qry_Param.execSql();
    }
    m_queuedUpdates.clear();
    transaction.commit();
}

void Tdm::SaveWindowParams(const WindowParams &window)
{
    try {
        const auto command = ParamCommand();
        con_Param.connectIfNeeded();
        m_queuedUpdates.clear();

        const QSize screen = m_platform.screen->primarySize();
        qint32 left = window.Left;
        if (window.Left < -(window.Width / 3))
            left = 0;
        else if (window.Left > screen.width() - window.Width)
            left = screen.width() - window.Width;
        qint32 top = window.Top;
        if (window.Top < 0)
            top = 0;
        else if (window.Top > screen.height() - window.Height + 60)
            top = screen.height() - window.Height;

        const QVector<QPair<QString, QString>> values = {
            {QStringLiteral("Left"), QString::number(left)},
            {QStringLiteral("Top"), QString::number(top)},
            {QStringLiteral("Width"), QString::number(window.Width)},
            {QStringLiteral("Height"), QString::number(window.Height)},
            {QStringLiteral("ToolBarShowCaption"),
             AppParams.ToolBarShowCaption ? QStringLiteral("True") : QStringLiteral("False")},
            {QStringLiteral("TreeviewWdith"), QString::number(window.TreePanelWidth)},
            {QStringLiteral("SynEditBlockIndent"), QStringLiteral("4")},
        };
        for (const auto &value : values)
            SaveParamValue(mp::AppParamsTable, mp::nameKey(value.first), value.second);
        RunQueuedUpdates();
    } catch (const Failure &) {
        m_queuedUpdates.clear();
        prompter().showMessage(QStringLiteral(" 在应用程序退出之前保存参数时发生了错误. "));
    }
}

int Tdm::StoreAppParam(const QString &key, const QString &value)
{
    const auto command = ParamCommand();
    mp::TransactionScope transaction(trn_Param);
    con_Param.connectIfNeeded();
    qry_Param.setSql(QStringLiteral(" UPDATE AppParams SET Value = :V WHERE TRIM(LOWER(NAME)) = :N "));
    qry_Param.bind(QStringLiteral("V"), value);
    qry_Param.bind(QStringLiteral("N"), mp::nameKey(key));
    qry_Param.execSql();
    const int changed = qry_Param.rowsAffected();
    transaction.commit();
    return changed;
}

void Tdm::ListWindowStyleNames(QStringList &names)
{
    const auto command = ParamCommand();
    qry_Param.setSql(QStringLiteral(" SELECT DISTINCT CURRENTUSE FROM ") + mp::InterfaceColorParamsTable);
    qry_Param.open();
    for (qry_Param.first(); !qry_Param.eof(); qry_Param.next())
        names << qry_Param.text(QStringLiteral("CURRENTUSE"));
    qry_Param.close();
}

void Tdm::OpenNotebook(const QString &path)
{
    m_notebook.OpenConnection(path);
}

void Tdm::CheckNotebookFile()
{
    m_notebook.CheckBook();
}

mp::RowId Tdm::GetLastInsertAID()
{
    return m_notebook.LastInsertAid();
}

QString Tdm::GetAncestorPath(mp::RowId parentId)
{
    return m_notebook.AncestorTitles(parentId);
}
