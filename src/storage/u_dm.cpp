/*
 * Brings up the parameter database, fills AppParams and EditorStyle from it, and writes settings
 * back. Create runs the start in a fixed order: profile folder, connections, tables, scratch
 * style, settings load, and last the path correction, which needs the loaded settings.
 * CreateFailed links the table step to the load, so a table that could not be made keeps the
 * settings from being read. Window settings pass through m_queuedUpdates on their way back: rows
 * are made sure of first, then all values are written in one call. Notebook calls are handed on to
 * m_notebook.
 */
#include "storage/u_dm.h"

#include "storage/colour_text.h"
#include "storage/param_store.h"
#include "storage/notebook_places.h"
#include "storage/param_tables.h"
#include "storage/profile_folder.h"
#include "storage/recent_notebooks.h"
#include "storage/step_message.h"
#include "storage/style_store.h"
#include "storage/syntax_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

Tdm *dm = nullptr;

using mp::Failure;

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

Tdm::Tdm(const mp::Platform &platform, QObject *parent) : QObject(parent), m_platform(platform) {}

Tdm::~Tdm()
{
    // The global is cleared when it points at this object, so destroying another instance leaves
    // it alone.
    if (dm == this)
        dm = nullptr;
}

bool Tdm::Create()
{
    // Create may start from a used object, so earlier results go first. CreateFailed matters most:
    // while it is true, CreateParamTables makes no table and the settings load returns at once.
    CreateScript.clear();
    InitialSizes.clear();
    ColorControls.clear();
    FontControls.clear();
    ToolbarButtons.clear();
    CreateFailed = false;
    // These two colours stay in force when no window style is marked in use, or when its rows lack
    // the matching key; ReadWindowColours overwrites just what it finds.
    AppParams.WindowBackgroundColor = mp::clWhite;
    AppParams.WindowFontColor = mp::clBlack;

    // 96 pixels per inch counts as scale 1, so a screen with 144 gives 1.5.
    ScreenScale = float(m_platform.screen->pixelsPerInch() / 96.0);

    SyntaxNames = mp::syntaxNames();

    // GetParamDatabasePath would settle the folder by itself if needed, but it drops the notice.
    // Settling it here first keeps the text for standard error.
    const QString notice = SettleProfileFolder();
    if (!notice.isEmpty())
        m_platform.environment->tellStandardError(notice);
    try {
        SetupConnections();
    } catch (const Failure &failure) {
        prompter().showMessage(
            tr(" 无法打开应用程序的参数数据库文件 %1\r\n%2").arg(GetParamDatabasePath(), failure.message()));
        m_platform.environment->requestExit(1);
        return false;
    }

    // No message is needed here, because CreateParamTables has already shown one for the table
    // that failed.
    if (!CreateParamTables())
        return false;
    RestoreScratchWindowStyle();
    BL_ReadParamsFillPropertyValue();
    // Has to follow the load: it compares AppParams.DataBasePathName, which is filled from the
    // database there.
    PointStoredPathsAtMovedDemoCopy();
    return true;
}

QString Tdm::SettleProfileFolder()
{
    // The old place: under the home folder, where profiles were kept before
    // they moved to the settings folder.
    const QString program = QFileInfo(m_platform.environment->programFileName()).completeBaseName();
    // The old place is the first argument, the new one the second. The program name loses just its
    // last suffix, so tool.v2.exe gives tool.v2.
    m_profile = mp::settleProfileFolder(mp::profileFolderUnder(m_platform.environment->profileFolder(), program),
                                        mp::profileFolderUnder(m_platform.environment->configFolder(), program));
    return m_profile.notice;
}

QString Tdm::GetParamDatabasePath()
{
    // An empty folder means that nothing has been settled yet, so the path can be asked for before
    // Create has run.
    if (m_profile.folder.isEmpty())
        SettleProfileFolder();
    return m_profile.folder + QDir::separator() + mp::ParamDatabaseFileName;
}

void Tdm::PointStoredPathsAtMovedDemoCopy()
{
    // A notebook path stored while the demo copy was at the old place opens
    // it at the new one: the last notebook, the recent list, the places.
    if (m_profile.demoNewPath.isEmpty())
        return;
    const QString moved = m_profile.demoNewPath;
    try {
        // The recent list and the places are corrected for each old path before the last notebook.
        // A failure on the way skips all that is left, the setting below included.
        for (const QString &old : std::as_const(m_profile.demoOldPaths)) {
            mp::RecentNotebooks(m_param).Rename(old, moved);
            mp::NotebookPlaces(m_param).Rename(old, moved);
        }
        // The stored text is trimmed and cleaned before the lookup, so a stored /a/./b.db finds
        // the entry /a/b.db.
        if (m_profile.demoOldPaths.contains(QDir::cleanPath(mp::trimmed(AppParams.DataBasePathName)))) {
            // The database comes first: if the write throws, AppParams still holds the path that
            // was loaded.
            StoreAppParam(&TAppParams::DataBasePathName, moved);
            AppParams.DataBasePathName = moved;
        }
    } catch (const Failure &failure) {
        m_platform.environment->tellStandardError(
            QCoreApplication::translate("ProfileFolder", "mintpage: 无法把保存的示例库路径改为 %1: %2")
                .arg(moved, failure.message()));
    }
    // Cleared after a failure too, so the correction is tried once; with demoNewPath empty, a
    // further call returns at the top.
    m_profile.demoOldPaths.clear();
    m_profile.demoNewPath.clear();
}

void Tdm::SetupConnections()
{
    // Both connections are closed before their settings change. Just con_Param is opened here, and
    // a Failure from it goes up to Create; con_MP is only prepared.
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
        // CheckTableAndCreate reads the script from this member and not from an argument, so it
        // must be filled before the call.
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
        mp::StyleStore(m_param).RestoreWindowStyleRows(mp::ScratchWindowStyle);
    } catch (const Failure &) {
    }
}

// Returns 0 on success and 1 on failure, and sets CreateFailed to match. The error text stays in
// BL_DMprop_ErrorMessage for the caller to show.
int Tdm::CheckTableAndCreate(const QString &table)
{
    BL_DMprop_ErrorMessage.clear();
    try {
        const auto command = ParamCommand();
        mp::ParamStore(m_param, command).CreateTableIfMissing(table, CreateScript);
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
    // Lives outside the try block so that the signal can wait until the command has ended. It
    // stays false when a step throws, so listeners are not told of a half-read style.
    bool pascalLoaded = false;
    try {
        // The command ends before a message is shown or a listener runs.
        const auto command = ParamCommand();
        mp::ParamStore store(m_param, command);
        ReadAppParams(store);
        ReadWindowColours(store);
        pascalLoaded = ReadEditorStyle(store);
    } catch (const Failure &failure) {
        qry_Param.close();
        // BL_DMprop_ErrorID still holds the number of the step that threw, since each step sets it
        // before reading. Step 2, the window colours, has no text of its own in this list.
        const mp::StepMessages messages{{{1, tr(" 读取 AppParams 数据表中的参数时发生了错误 \r\n")},
                                         {4, tr(" 读取 Pascal 数据表中的参数时发生了错误 \r\n")}},
                                        tr(" 在 Tdm.__BL_ReadParamsFillPropertyValue 例程中发生了其它错误 \r\n"),
                                        true};
        mp::ShowStepMessage(prompter(), messages, BL_DMprop_ErrorID, failure.message());
    }
    if (pascalLoaded)
        emit PascalColorsLoaded();
}

// Step 1 of the load: every setting that has a row. A value that cannot be
// read stops the load at its row; the rows before it have been applied.
void Tdm::ReadAppParams(mp::ParamStore &store)
{
    BL_DMprop_ErrorID = 1;
    // Both tables go through one loop. A row is applied by a key of the same table and name; a row
    // that matches no key is passed over.
    for (const QString &table : {mp::AppParamsTable, mp::OwnParamsTable}) {
        const QVector<mp::StyleRow> rows = table == mp::AppParamsTable ? store.AppParamRows() : store.OwnParamRows();
        for (const mp::StyleRow &row : rows)
            for (const mp::AppParamKey &key : mp::appParamKeys())
                if (key.Table() == table && mp::sameName(row.name, key.Name()))
                    key.Read(AppParams, row.value);
    }
}

// Step 2: the colours of the window style in use, when one is marked.
void Tdm::ReadWindowColours(mp::ParamStore &store)
{
    BL_DMprop_ErrorID = 2;
    const std::optional<QString> style = store.WindowStyleInUse();
    if (!style)
        return;
    // Rows are applied in the order they come, so if a name occurs twice the later one wins.
    for (const mp::StyleRow &row : store.WindowStyleRows(*style)) {
        if (mp::sameName(row.name, mp::WindowBackgroundKey))
            AppParams.WindowBackgroundColor = mp::colourFromText(mp::trimmed(row.value));
        if (mp::sameName(row.name, mp::WindowFontKey))
            AppParams.WindowFontColor = mp::colourFromText(mp::trimmed(row.value));
    }
}

// Step 4: the values of the Pascal style in use; true when one is marked.
bool Tdm::ReadEditorStyle(mp::ParamStore &store)
{
    BL_DMprop_ErrorID = 4;
    const std::optional<QString> style = store.PascalStyleInUse();
    if (!style)
        return false;
    for (const mp::StyleRow &row : store.PascalStyleRows(*style))
        for (const mp::EditorStyleKey &key : mp::editorStyleKeys())
            if (mp::sameName(row.name, key.Name()))
                key.In(EditorStyle) = key.FromText(row.value);
    // Reached after all rows have been applied. If one throws, the flag keeps its earlier value,
    // while the fields already assigned keep their new ones.
    PascalStyleLoaded = true;
    return true;
}

// Makes sure the key has a row and queues the value; SaveWindowParams writes the queue afterwards.
// A failed lookup or insert is shown here and not passed on, so that key stays out of the queue
// and the caller goes on with the next.
void Tdm::SaveParamValue(const QString &table, const QString &key, const QString &value)
{
    const auto command = ParamCommand();
    con_Param.connectIfNeeded(); // a failure here goes to the caller
    // Passed to the store so that the catch block can tell a failed lookup from a failed insert.
    mp::SaveStep step = mp::SaveStep::FindKey;
    try {
        mp::ParamStore(m_param, command).AddKeyIfMissing(table, key, value, step);
        m_queuedUpdates.append({table, key, value});
    } catch (const Failure &failure) {
        if (step == mp::SaveStep::FindKey)
            prompter().showMessage(
                tr(" 判断 %1 数据表中 %2 记录是否存在时发生了错误 \r\n%3").arg(table, key, failure.message()));
        else
            prompter().showMessage(
                tr(" 在 %1 数据表中插入 %2 记录时发生了错误 \r\n%3").arg(table, key, failure.message()));
    }
}

void Tdm::SaveWindowParams(const WindowParams &window)
{
    try {
        const auto command = ParamCommand();
        con_Param.connectIfNeeded();
        // SaveParamValue is public and fills the same queue, so entries left by a direct call are
        // dropped instead of being written with the window's.
        m_queuedUpdates.clear();

        // The settings as the write-back stores them.
        TAppParams written = AppParams;
        const QSize screen = m_platform.screen->primarySize();
        // A third of the width may hang off the left: at width 900, -300 is kept and -301 becomes
        // 0. On the right the window is pulled fully in: on a screen 1920 wide, 1100 becomes 1020.
        written.Left = window.Left;
        if (window.Left < -(window.Width / 3))
            written.Left = 0;
        else if (window.Left > screen.width() - window.Width)
            written.Left = screen.width() - window.Width;
        // Nothing may hang off the top. At the bottom 60 pixels are tolerated, but beyond them the
        // whole window is pulled up: with height 800 on a screen of 1080, 340 is kept and 341
        // becomes 280.
        written.Top = window.Top;
        if (window.Top < 0)
            written.Top = 0;
        else if (window.Top > screen.height() - window.Height + 60)
            written.Top = screen.height() - window.Height;
        written.Width = window.Width;
        written.Height = window.Height;
        written.TreeviewWdith = window.TreePanelWidth;
        written.SynEditBlockIndent = 4; // whatever the field holds

        // ToolBarShowCaption is the one value here that comes unchanged from AppParams; the others
        // were set on the copy above.
        for (const mp::AppParamField &field :
             {mp::AppParamField(&TAppParams::Left), mp::AppParamField(&TAppParams::Top),
              mp::AppParamField(&TAppParams::Width), mp::AppParamField(&TAppParams::Height),
              mp::AppParamField(&TAppParams::ToolBarShowCaption), mp::AppParamField(&TAppParams::TreeviewWdith),
              mp::AppParamField(&TAppParams::SynEditBlockIndent)}) {
            const mp::AppParamKey &key = mp::appParamKey(field);
            SaveParamValue(mp::AppParamsTable, mp::nameKey(key.Name()), key.Text(written));
        }
        mp::ParamStore(m_param, command).UpdateValues(m_queuedUpdates);
        m_queuedUpdates.clear();
    } catch (const Failure &) {
        // The queue is emptied on this path as well, so the next save does not repeat these
        // values.
        m_queuedUpdates.clear();
        prompter().showMessage(tr(" 在应用程序退出之前保存参数时发生了错误. "));
    }
}

// Writes the database alone. A caller that also wants the value in AppParams has to set it, as
// PointStoredPathsAtMovedDemoCopy does.
int Tdm::StoreAppParam(const mp::AppParamField &field, const QString &value)
{
    const auto command = ParamCommand();
    const mp::AppParamKey &key = mp::appParamKey(field);
    mp::ParamStore store(m_param, command);
    // The key knows its table, so callers name just the field.
    if (key.Table() == mp::OwnParamsTable)
        return store.UpdateOwnParam(key.Name(), value);
    return store.UpdateAppParam(key.Name(), value);
}

void Tdm::ListWindowStyleNames(QStringList &names)
{
    // Appends to the caller's list; names already in it stay.
    names << mp::StyleStore(m_param).StyleNames(mp::InterfaceColorParamsTable);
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
