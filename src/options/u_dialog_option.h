#pragma once
// The options dialog: a page tree on the left switches between the window
// colour styles, the "其它" settings and the editor colour styles. OK marks
// the chosen window style in use with the colours the window page shows,
// saves pending editor colours and takes the toolbar-caption choice.

#include "storage/param_tables.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TfraDialogOptionEditor;
class TfraDialogOptionOther;
class TfraDialogOptionWindow;

class TfrmDialogOption : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1024;
    static constexpr int DesignHeight = 640;

    explicit TfrmDialogOption(QWidget *parent = nullptr);
    ~TfrmDialogOption() override;

    // Sizes the dialog and its fonts by percent / 100; run once.
    void ApplyScale(int percent);
    int ScalePercent() const { return m_scalePercent; }

    static std::function<void(TfrmDialogOption &)> TestHook;

    QTreeWidget *trevOptions = nullptr;
    QTabWidget *pagcOptions = nullptr;
    QWidget *tabsWindow = nullptr;
    QWidget *tabsOther = nullptr;
    QWidget *tabsEditorColor = nullptr;
    QWidget *Panel3 = nullptr;
    QPushButton *buttOptionDialogOK = nullptr;
    QPushButton *buttOptionDialogCancel = nullptr;

    TfraDialogOptionWindow *WindowPage = nullptr;
    TfraDialogOptionOther *OtherPage = nullptr;
    TfraDialogOptionEditor *EditorPage = nullptr;

public slots:
    void trevOptionsChange();
    void trevOptionsCollapsing(QTreeWidgetItem *item);
    void buttOptionDialogOKClick();
    void buttOptionDialogCancelClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void buildPageTree();
    // Stores one setting when the page changed it; a failure is shown.
    void StoreIfChanged(const mp::AppParamField &field, const QString &chosen, const QString &failureText);
    // The language choice is taken at the next start, and the user is told so.
    void StoreInterfaceLanguage();

    int m_scalePercent = 100;
};

// Creates, scales, shows and frees the options dialog; its modal result.
int ExecuteOptionDialog();
