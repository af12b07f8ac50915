#pragma once
// The data module: both database connections with their transactions and
// queries, the settings, the syntax names and the appearance registries.
// One instance, `dm`, lives for the whole program.

#include "platform/platform.h"
#include "storage/app_params.h"
#include "storage/notebook_service.h"
#include "storage/param_connection.h"
#include "storage/param_store.h"
#include "storage/param_tables.h"
#include "storage/profile_folder.h"
#include "storage/sql.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVector>

class QWidget;

class Tdm : public QObject {
    Q_OBJECT
public:
    explicit Tdm(const mp::Platform &platform, QObject *parent = nullptr);
    ~Tdm() override;

    // Runs the creation steps: connections, parameter tables, settings load.
    // False when the program has to end (the reason has been shown).
    bool Create();

    const mp::Platform &platform() const { return m_platform; }
    mp::Prompter &prompter() const { return *m_platform.prompter; }

    // Connections, transactions, queries. The notebook's belong to its service.
    mp::ParamConnection m_param{QStringLiteral("con_Param")};
    mp::SqlConnection &con_Param = m_param.connection;
    mp::SqlTransaction &trn_Param = m_param.transaction;
    mp::SqlQuery &qry_Param = m_param.query;
    mp::NotebookService m_notebook{BL_DMprop_ErrorID};
    mp::SqlConnection &con_MP = m_notebook.Connection();
    mp::SqlTransaction &trn_MP = m_notebook.Transaction();
    mp::SqlQuery &qry_MP = m_notebook.Query();
    mp::SqlQuery &qry_MPTmp = m_notebook.ScratchQuery();
    mp::SqlScript &Scr_Param = m_param.script;

    // Settings.
    TAppParams AppParams;
    TEditorStyleValues EditorStyle;
    QStringList SyntaxNames;
    float ScreenScale = 1.0f;
    float WindowScaleFactor = 1.0f;
    // True once a Pascal style has been loaded completely (its colours are
    // in EditorStyle and belong on the Pascal highlighter).
    bool PascalStyleLoaded = false;

    // Appearance registries: references only, the frames own the controls.
    QList<QWidget *> FontControls;
    QList<QWidget *> ColorControls;
    QHash<QWidget *, QString> InitialSizes;
    QList<QWidget *> ToolbarButtons;
    // Controls whose destruction already removes them from the registries
    // (the widget side fills and watches them: appearance/registration.h).
    QSet<QWidget *> WatchedControls;

    // Step numbers and the last creation failure.
    qint32 BL_DMprop_ErrorID = 0;
    QString BL_DMprop_ErrorMessage;

    // Marks one command on the parameter database (a settings load or
    // write, a style read or write): the parameter transaction still open
    // when it ends is ended with it, so no lock outlives the command, not
    // even a read's. Every public entry that runs statements on con_Param
    // holds one for its whole run:
    //     const auto command = dm->ParamCommand();
    [[nodiscard]] mp::SqlCommandScope ParamCommand() { return m_param.Command(); }
    // What the settings and style stores run on.
    mp::ParamConnection &ParamDatabase() { return m_param; }

    // Parameter tables.
    QString CreateTableName;
    QVector<mp::ScriptStatement> CreateScript;
    bool CreateFailed = false;
    QString GetParamDatabasePath();
    void SetupConnections();
    int CheckTableAndCreate(const QString &table);

    // Settings.
    void BL_ReadParamsFillPropertyValue();
    void SaveParamValue(const QString &table, const QString &key, const QString &value);
    void SaveWindowParams(const WindowParams &window);
    // Writes the value of one setting now and commits; returns the number of
    // rows changed (0 when no row has its key). Throws on failure, rolled back.
    int StoreAppParam(const mp::AppParamField &field, const QString &value);
    void ListWindowStyleNames(QStringList &names);

    // The notebook.
    // Opens the notebook file and adds the tree's indexes when it can.
    void OpenNotebook(const QString &path);
    void CheckNotebookFile();
    mp::RowId GetLastInsertAID();
    // Titles of a row's ancestors, top-level first, joined by " >> ".
    QString GetAncestorPath(mp::RowId parentId);
    // Marks one command on the notebook (a load, a read, a node command, a
    // search, a save, an open): the notebook transaction still open when it
    // ends is ended with it. Hold it for the whole command:
    //     const auto command = dm->NotebookCommand();
    [[nodiscard]] mp::SqlCommandScope NotebookCommand() { return mp::SqlCommandScope(trn_MP); }
    QString NotebookPath() const { return con_MP.databaseName(); }
    mp::NotebookService &Notebook() { return m_notebook; }

signals:
    // The Pascal style's syntax colours have been loaded into EditorStyle.
    void PascalColorsLoaded();

private:
    // Chooses the profile folder once, moving a profile left at the old
    // place; what it did, for standard error (empty when nothing).
    QString SettleProfileFolder();
    void PointStoredPathsAtMovedDemoCopy();
    bool CreateParamTables();
    void RestoreScratchWindowStyle();
    // The three steps of the settings load.
    void ReadAppParams(mp::ParamStore &store);
    void ReadWindowColours(mp::ParamStore &store);
    bool ReadEditorStyle(mp::ParamStore &store);
    mp::Platform m_platform;
    mp::SettledProfile m_profile;
    QVector<mp::QueuedUpdate> m_queuedUpdates;
};

// The one global of the program.
extern Tdm *dm;

// The 26 descriptive option lines of the notebook connection.
QStringList notebookConnectionOptions();
