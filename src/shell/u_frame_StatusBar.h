#pragma once
// The status bar at the bottom of the main window: the font size of the
// notebook trees, the font size of the editor and the window scale. Each
// change applies at once and is stored in AppParams once the main window
// shows. A new scale has the toolbar lay its buttons out again.

#include "appearance/frame_sides.h"

#include <QSize>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QSlider;
class TUpDown;
struct TAppParams;

// Objects of other frames the status bar uses; the main window fills this.
// Any pointer may be null in tests.
struct StatusBarLinks {
    QWidget *mainWindow = nullptr;            // maximized by "全屏显示", stores only while shown
    mp::TToolbarFrameSide *toolbar = nullptr; // lays out its buttons and pictures for the scale
    mp::TTreeFrameSide *tree = nullptr;       // the two trees take the tree font size
    mp::TEditorSide *editor = nullptr;        // takes the editor font size
};

class TfraStatusBar : public QWidget, public mp::TStatusBarSide, public mp::TFontSizeControlsSide {
    Q_OBJECT
public:
    explicit TfraStatusBar(QWidget *parent = nullptr);

    // Links the frames and applies the two font sizes to them (not stored:
    // the main window is not showing yet).
    void SetLinks(const StatusBarLinks &links);

    // Components (object names are these member names).
    QWidget *paneTreeviewFontSize = nullptr;
    QLabel *labeTreeviewFontSize = nullptr;
    QSlider *trabTreeviewFontSize = nullptr;
    TUpDown *updoTreeviewFontSize = nullptr;
    QFrame *bevlTreeviewFontSize = nullptr;
    QWidget *paneEditorFontSize = nullptr;
    QLabel *labeEditorFontSize = nullptr;
    QSlider *trabEditorFontSize = nullptr;
    TUpDown *updoEditrorFontSize = nullptr;
    QFrame *bevlEditorFontSize = nullptr;
    QWidget *paneWindowScale = nullptr;
    QComboBox *combWindowScale = nullptr;
    TUpDown *updoWindowScale = nullptr;

    // The last entry of the scale list, always present.
    static QString FullScreenEntry(); // "全屏显示"
    // The percentage entries a screen of this width and scale (pixels per
    // inch / 96) offers, followed by FullScreenEntry.
    static QStringList ScaleEntries(int screenWidth, float screenScale);
    // Pixels added to the bars' top for a screen scale and window scale.
    static int LayoutCorrection(float screenScale, int windowScale);
    // The percentage of an entry's text ("125%" gives 125); false when the
    // text, "%" removed and trimmed, is no whole number.
    static bool ScalePercent(const QString &entry, int &percent);

    // Controls need laying out at the next resize.
    bool LayoutPending = true;
    // The percentage entry applied last (-1: none yet).
    int ScaleEntryIndex = -1;
    // The percentage applied last (0: none yet).
    int CurrentScale = 0;

    // What the toolbar asks (see mp::TFontSizeControlsSide).
    void SetFontSizeControlsEnabled(bool tree, bool editor) override;
    // What the editor asks (see mp::TStatusBarSide).
    bool EditorFontSizeRange(int &minimum, int &maximum) const override;
    void ChooseEditorFontSize(int pointSize) override;
    // After the options dialog: the font-size bars take the appearance now
    // in force.
    void TakeAppearance();
    // One step of a font size, as its up-down control does (for the keys).
    void StepTreeFontSize(bool up);
    void StepEditorFontSize(bool up);

    // The main window shows: selects the entry equal to the stored scale and
    // applies it. False when no entry equals it (nothing applied).
    bool SelectStoredScale(int windowScale);
    // The main window was maximized: the list shows FullScreenEntry.
    void ShowFullScreenEntry();
    // The main window is normal again: the entry applied last is selected
    // (without applying it again).
    void SelectAppliedScaleEntry();

public slots:
    void trabTreeviewFontSizeChange();
    void trabEditorFontSizeChange();
    void updoTreeviewFontSizeClick(bool up);
    void updoEditrorFontSizeClick(bool up);
    void combWindowScaleChange();
    void updoWindowScaleChangingEx(bool up);
    void FrameResize();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildFontGroup(QWidget *&panel, QLabel *&label, QSlider *&bar, TUpDown *&upDown, QFrame *&bevel,
                        const char *suffix, const char *upDownName, int panelWidth, int labelWidth,
                        qint32 TAppParams::*setting, const QString &accessibleName);
    void BuildScaleGroup();
    void ShowFontSizeLabels();
    bool MainWindowShowing() const;
    void ApplyScale(int percent);
    void ResizeRegisteredControls(float factor);
    void RunResizeHandlers();
    void LayOutFontGroup(QWidget *panel, QLabel *label, QSlider *bar, TUpDown *upDown, QFrame *bevel, int top);
    // Writes one AppParams value; the number of rows changed, -1 on a
    // failure (its message has been shown).
    int StoreValue(qint32 TAppParams::*setting, int value);

    StatusBarLinks m_links;
    QSize m_laidOutSize;
};
