/*
 * Builds the bar that sets the tree's and the editor's font size and the scale of the window.
 * Slider, buttons and list for a setting meet in one change handler, which applies the value
 * through the links and stores it only while the main window is visible. Applying a scale resizes
 * the registered controls from their recorded sizes, then runs the frames' resize handlers. The
 * constructor can't reach the other frames; SetLinks must follow, and it pushes the slider values
 * into them. LayoutPending and m_laidOutSize decide whether a resize places the controls again.
 */
#include "shell/u_frame_StatusBar.h"

#include "appearance/registration.h"
#include "platform/failure.h"
#include "shell/up_down.h"
#include "storage/u_dm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QResizeEvent>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>

using mp::Failure;

QString TfraStatusBar::FullScreenEntry()
{
    // The list entry is recognised by comparing it with this text, so the same translation must be
    // in force when the list is filled and when a choice is read.
    return tr("全屏显示");
}

namespace {

// Design sizes at 96 pixels per inch; the window scale multiplies them.
constexpr int DesignHeight = 42;
constexpr int BarHeight = 22;
constexpr int UpDownWidth = 17;
constexpr int UpDownHeight = 22;
constexpr int BevelWidth = 2;
constexpr int ScaleListWidth = 84;

// The list stays disabled while a scale is applied.
class DisabledWhile {
public:
    // The destructor also runs when an exception leaves the block, so the widget can't stay
    // disabled. It enables the widget whatever its state was before.
    explicit DisabledWhile(QWidget *widget) : m_widget(widget) { m_widget->setEnabled(false); }
    ~DisabledWhile() { m_widget->setEnabled(true); }
    DisabledWhile(const DisabledWhile &) = delete;
    DisabledWhile &operator=(const DisabledWhile &) = delete;

private:
    // Not owned; must outlive this object.
    QWidget *m_widget;
};

// Searches nested layouts too, by calling itself for each item that is a layout.
bool heldByLayout(const QLayout *layout, const QWidget *control)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // A spacer item has neither widget nor layout and simply fails both tests.
        if (item->widget() == control || (item->layout() && heldByLayout(item->layout(), control)))
            return true;
    }
    return false;
}

// Whether a layout or a splitter decides the control's geometry.
bool placedByLayout(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return false;
    // A splitter sizes its children without a QLayout, so the layout test below would miss them.
    if (qobject_cast<const QSplitter *>(parent))
        return true;
    return parent->layout() && heldByLayout(parent->layout(), control);
}

// A control placed by hand takes the scaled size. Under a layout, only a
// dimension the layout must keep (minimum equal to maximum) is fixed anew;
// the layout decides the others (a size forced on them would only upset it,
// a splitter's division for one).
void applyScaledSize(QWidget *control, const QSize &size)
{
    if (!placedByLayout(control)) {
        control->resize(size);
        return;
    }
    // A panel recorded as 250 wide and fixed to that width becomes 375 at factor 1.5, while its
    // height, if not fixed, stays with the layout.
    if (control->minimumWidth() == control->maximumWidth())
        control->setFixedWidth(size.width());
    if (control->minimumHeight() == control->maximumHeight())
        control->setFixedHeight(size.height());
}

int screenWidth()
{
    // Without the data module the width is 0, for which ScaleEntries offers just the full-screen
    // entry.
    return dm ? dm->platform().screen->primarySize().width() : 0;
}

} // namespace

TfraStatusBar::TfraStatusBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraStatusBar"));
    QFont frameFont = font();
    frameFont.setPointSize(9);
    setFont(frameFont);
    resize(1024, DesignHeight);
    // Lets the first FrameResize do its work instead of returning at once.
    LayoutPending = true;

    setAccessibleName(tr("状态栏"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    BuildFontGroup(paneTreeviewFontSize, labeTreeviewFontSize, trabTreeviewFontSize, updoTreeviewFontSize,
                   bevlTreeviewFontSize, "TreeviewFontSize", "updoTreeviewFontSize", 250, 78,
                   &TAppParams::TreeviewFontSize, tr("目录字号"));
    BuildFontGroup(paneEditorFontSize, labeEditorFontSize, trabEditorFontSize, updoEditrorFontSize, bevlEditorFontSize,
                   "EditorFontSize", "updoEditrorFontSize", 262, 90, &TAppParams::SynEditFontSize, tr("编辑器字号"));
    layout->addWidget(paneTreeviewFontSize);
    layout->addWidget(paneEditorFontSize);
    layout->addStretch(1);
    BuildScaleGroup();
    layout->addWidget(paneWindowScale);

    labeTreeviewFontSize->clear();
    labeEditorFontSize->clear();
    if (dm) {
        // Set before the connections below, so loading the stored sizes doesn't run the change
        // handlers; SetLinks runs them once the frames are known.
        trabTreeviewFontSize->setValue(dm->AppParams.TreeviewFontSize);
        trabEditorFontSize->setValue(dm->AppParams.SynEditFontSize);
    }
    ShowFontSizeLabels();
    combWindowScale->addItems(ScaleEntries(screenWidth(), dm ? dm->ScreenScale : 1.0f));
    // Filling an empty combo box selects its first entry. Clearing that keeps the list from
    // showing a scale that was never applied.
    combWindowScale->setCurrentIndex(-1);

    connect(trabTreeviewFontSize, &QSlider::valueChanged, this, &TfraStatusBar::trabTreeviewFontSizeChange);
    connect(trabEditorFontSize, &QSlider::valueChanged, this, &TfraStatusBar::trabEditorFontSizeChange);
    connect(updoTreeviewFontSize, &TUpDown::Clicked, this, &TfraStatusBar::updoTreeviewFontSizeClick);
    connect(updoEditrorFontSize, &TUpDown::Clicked, this, &TfraStatusBar::updoEditrorFontSizeClick);
    // Only the user's choice runs the change; the program selects silently.
    connect(combWindowScale, &QComboBox::activated, this, &TfraStatusBar::combWindowScaleChange);
    connect(updoWindowScale, &TUpDown::Clicked, this, &TfraStatusBar::updoWindowScaleChangingEx);

    // Comes last, when the child controls exist with their names and design sizes.
    mp::RunRegistrationWalks(this);
}

// Creates one font-size group and hands its controls back through the reference parameters. The
// sizes set here are starting values; LayOutFontGroup gives the positions.
void TfraStatusBar::BuildFontGroup(QWidget *&panel, QLabel *&label, QSlider *&bar, TUpDown *&upDown, QFrame *&bevel,
                                   const char *suffix, const char *upDownName, int panelWidth, int labelWidth,
                                   qint32 TAppParams::*setting, const QString &accessibleName)
{
    const QString name = QLatin1String(suffix);
    // The group's controls are placed by the layout step, not by a layout.
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pane") + name);
    panel->setFixedWidth(panelWidth);
    panel->resize(panelWidth, DesignHeight);

    label = new QLabel(panel);
    label->setObjectName(QStringLiteral("labe") + name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->resize(labelWidth, DesignHeight);

    bar = new QSlider(Qt::Horizontal, panel);
    bar->setObjectName(QStringLiteral("trab") + name);
    const mp::AppParamKey &key = mp::appParamKey(setting);
    // The limits come from the setting's own key, so the slider clamps whatever is set on it to
    // what the setting allows.
    bar->setRange(key.minimum, key.maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTickPosition(QSlider::NoTicks);
    // Both groups get an equally long slider: 250 - 78 - 17 - 2 - 12 = 141 and 262 - 90 - 17 - 2 -
    // 12 = 141.
    bar->resize(panelWidth - labelWidth - UpDownWidth - BevelWidth - 12, BarHeight);
    bar->setAccessibleName(accessibleName);

    upDown = new TUpDown(panel);
    upDown->setObjectName(QLatin1String(upDownName));
    upDown->resize(UpDownWidth, UpDownHeight);
    upDown->setAccessibleName(tr("%1 加大/减小").arg(accessibleName));

    bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("bevl") + name);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->resize(BevelWidth, DesignHeight - 8);
}

void TfraStatusBar::BuildScaleGroup()
{
    paneWindowScale = new QWidget(this);
    paneWindowScale->setObjectName(QStringLiteral("paneWindowScale"));
    // 84 + 2 + 17 + 4 = 107: the list, a gap of 2, the buttons and 4 spare at the right.
    // FrameResize uses the same gap of 2.
    const int width = ScaleListWidth + 2 + UpDownWidth + 4;
    paneWindowScale->setFixedWidth(width);
    paneWindowScale->resize(width, DesignHeight);

    combWindowScale = new QComboBox(paneWindowScale);
    combWindowScale->setObjectName(QStringLiteral("combWindowScale"));
    combWindowScale->setEditable(false);
    combWindowScale->setMaxVisibleItems(10);
    combWindowScale->resize(ScaleListWidth, DesignHeight - 8);
    combWindowScale->setAccessibleName(tr("窗体缩放比例"));

    updoWindowScale = new TUpDown(paneWindowScale);
    updoWindowScale->setObjectName(QStringLiteral("updoWindowScale"));
    updoWindowScale->resize(UpDownWidth, DesignHeight - 8);
    updoWindowScale->setAccessibleName(tr("%1 加大/减小").arg(combWindowScale->accessibleName()));
}

void TfraStatusBar::SetLinks(const StatusBarLinks &links)
{
    // The links are used unguarded by any lifetime check beyond null, so the linked objects must
    // live as long as the bar uses them. The handlers are called by hand because the sliders'
    // values haven't changed and no signal would come.
    m_links = links;
    trabTreeviewFontSizeChange();
    trabEditorFontSizeChange();
}

// --- Scale entries ---------------------------------------------------------

QStringList TfraStatusBar::ScaleEntries(int w, float s)
{
    // The width w picks a band, and a higher screen scale s cuts off the larger entries. For w =
    // 2560 and s = 1.5 the list is 100%, 125%, 150% and full screen, as 175% needs s below 1.5. A
    // width outside the bands, such as 1366, gets the full-screen entry alone. Percentages are in
    // ascending order, which the up/down buttons rely on.
    QStringList entries;
    if (w >= 1600 && w <= 1920) {
        entries << QStringLiteral("75%") << QStringLiteral("100%");
        if (s < 1.75f) {
            entries << QStringLiteral("125%");
            if (s < 1.5f)
                entries << QStringLiteral("150%");
        }
    } else if (w >= 1921 && w <= 3800) {
        entries << QStringLiteral("100%");
        if (s < 2.0f) {
            entries << QStringLiteral("125%");
            if (s < 1.75f) {
                entries << QStringLiteral("150%");
                if (s < 1.5f)
                    entries << QStringLiteral("175%");
            }
        }
    } else if (w >= 3810 && w <= 9000) {
        entries << QStringLiteral("100%");
        if (s < 3.0f) {
            entries << QStringLiteral("125%");
            if (s < 2.0f) {
                entries << QStringLiteral("150%") << QStringLiteral("175%");
                if (s < 1.75f) {
                    entries << QStringLiteral("200%") << QStringLiteral("225%");
                    if (s < 1.5f)
                        entries << QStringLiteral("250%");
                }
            }
        }
    }
    entries << FullScreenEntry();
    return entries;
}

bool TfraStatusBar::ScalePercent(const QString &entry, int &percent)
{
    // "125%" gives 125 and true. The full-screen entry or an empty text gives false and leaves
    // percent untouched.
    QString text = entry;
    text.remove(QLatin1Char('%'));
    text = mp::trimmed(text);
    bool whole = false;
    const int value = text.toInt(&whole, 10);
    if (whole)
        percent = value;
    return whole;
}

int TfraStatusBar::LayoutCorrection(float screenScale, int windowScale)
{
    // The four arrays run in step: a column is one window scale, so a scale added here needs a
    // value in each row.
    static const int scales[] = {75, 100, 125, 150, 175, 200, 225, 250, 275};
    static const int at100[] = {1, 1, 1, 4, 6, 8, 10, 13, 17};
    static const int at125[] = {1, 1, 1, 4, 7, 11, 13, 17, 20};
    static const int at150[] = {1, 1, 1, 4, 8, 12, 15, 0, 0};
    // Exact comparison works here because 1.0, 1.25 and 1.5 have exact float values. Another
    // screen scale has no row and gets no correction.
    const int *row = screenScale == 1.0f ? at100 : screenScale == 1.25f ? at125 : screenScale == 1.5f ? at150 : nullptr;
    if (!row)
        return 0;
    // Screen scale 1.25 with window scale 150 finds column 3 of at125 and returns 4. A window
    // scale not in the table gives 0.
    for (int i = 0; i < int(std::size(scales)); ++i)
        if (scales[i] == windowScale)
            return row[i];
    return 0;
}

// --- Font sizes ------------------------------------------------------------

bool TfraStatusBar::MainWindowShowing() const
{
    // Guards the storing of settings: values applied before the window is visible, such as those
    // from SetLinks, are not written back.
    return m_links.mainWindow && m_links.mainWindow->isVisible();
}

void TfraStatusBar::ShowFontSizeLabels()
{
    // A linked editor is asked for its own size, so the label shows what the editor reports rather
    // than the slider's position.
    const int editorSize = m_links.editor ? m_links.editor->EditorFontSize() : trabEditorFontSize->value();
    labeTreeviewFontSize->setText(tr("目录 %1 号字").arg(trabTreeviewFontSize->value()));
    labeEditorFontSize->setText(tr("编辑器 %1 号字").arg(editorSize));
}

// EditorFontSizeRange returns the editor slider's enabled state, so this also decides whether it
// reports the size as changeable.
void TfraStatusBar::SetFontSizeControlsEnabled(bool tree, bool editor)
{
    trabTreeviewFontSize->setEnabled(tree);
    updoTreeviewFontSize->setEnabled(tree);
    trabEditorFontSize->setEnabled(editor);
    updoEditrorFontSize->setEnabled(editor);
}

bool TfraStatusBar::EditorFontSizeRange(int &minimum, int &maximum) const
{
    // Both limits are filled in even when the result is false.
    minimum = trabEditorFontSize->minimum();
    maximum = trabEditorFontSize->maximum();
    return trabEditorFontSize->isEnabled();
}

void TfraStatusBar::ChooseEditorFontSize(int pointSize)
{
    // The bar's change handler applies and stores the size.
    trabEditorFontSize->setValue(pointSize);
}

void TfraStatusBar::TakeAppearance()
{
    // The focus passes through both font-size bars, so each takes the
    // appearance now in force; a disabled bar is enabled for the moment.
    for (QSlider *bar : {trabTreeviewFontSize, trabEditorFontSize}) {
        const bool enabled = bar->isEnabled();
        bar->setEnabled(true);
        bar->setFocus();
        // The state is restored after the focus has arrived, because a disabled widget can't take
        // it.
        bar->setEnabled(enabled);
    }
}

void TfraStatusBar::StepTreeFontSize(bool up)
{
    updoTreeviewFontSize->Click(up);
}

void TfraStatusBar::StepEditorFontSize(bool up)
{
    updoEditrorFontSize->Click(up);
}

void TfraStatusBar::trabTreeviewFontSizeChange()
{
    const int size = trabTreeviewFontSize->value();
    if (m_links.tree)
        m_links.tree->SetTreeFontSize(size);
    ShowFontSizeLabels();
    // The value in memory follows only after a successful store. A positive result also proves
    // that dm exists, since StoreValue returns -1 without it.
    if (MainWindowShowing() && StoreValue(&TAppParams::TreeviewFontSize, size) > 0)
        dm->AppParams.TreeviewFontSize = size;
}

void TfraStatusBar::trabEditorFontSizeChange()
{
    const int size = trabEditorFontSize->value();
    if (m_links.editor)
        m_links.editor->SetEditorFontSize(size);
    // Must follow SetEditorFontSize, because the label reads the size back from the editor.
    ShowFontSizeLabels();
    if (MainWindowShowing() && StoreValue(&TAppParams::SynEditFontSize, size) > 0)
        dm->AppParams.SynEditFontSize = size;
}

void TfraStatusBar::updoTreeviewFontSizeClick(bool up)
{
    // The bar keeps its range and reports only real changes.
    trabTreeviewFontSize->setValue(trabTreeviewFontSize->value() + (up ? 1 : -1));
}

void TfraStatusBar::updoEditrorFontSizeClick(bool up)
{
    trabEditorFontSize->setValue(trabEditorFontSize->value() + (up ? 1 : -1));
}

int TfraStatusBar::StoreValue(qint32 TAppParams::*setting, int value)
{
    // Callers tell three results apart: positive for stored, 0 for nothing updated, and -1 for no
    // data module or a failure the user has already been told of. A caller that reports 0
    // therefore doesn't report a failure twice.
    if (!dm)
        return -1;
    try {
        return dm->StoreAppParam(setting, QString::number(value));
    } catch (const Failure &failure) {
        dm->prompter().showMessage(failure.message());
    }
    return -1;
}

// --- Window scale ----------------------------------------------------------

void TfraStatusBar::combWindowScaleChange()
{
    const QString text = combWindowScale->currentText();
    if (text == FullScreenEntry()) {
        // Adds the maximized flag and keeps the others. ScaleEntryIndex stays as it is, so
        // SelectAppliedScaleEntry can return to the last percentage applied.
        if (m_links.mainWindow)
            m_links.mainWindow->setWindowState(m_links.mainWindow->windowState() | Qt::WindowMaximized);
        return;
    }
    int percent = 0;
    // Also ends here when nothing is selected, as the text is then empty.
    if (!ScalePercent(text, percent))
        return;
    ApplyScale(percent);
}

// Applies a scale of n percent: controls first, then the toolbar, then the frames' layout, and the
// setting last. It expects the matching entry to be selected in the list already, since it reads
// both the index and the stored text from there.
void TfraStatusBar::ApplyScale(int n)
{
    ScaleEntryIndex = combWindowScale->currentIndex();
    const float factor = float(n) / 100.0f;
    if (dm)
        dm->WindowScaleFactor = factor;
    // A percentage applies to the normal window, so maximized and full screen are cleared while
    // other state flags stay.
    if (m_links.mainWindow)
        m_links.mainWindow->setWindowState(m_links.mainWindow->windowState()
                                           & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    {
        DisabledWhile listDisabled(combWindowScale);
        ResizeRegisteredControls(factor);
        if (m_links.toolbar)
            m_links.toolbar->RefreshToolbarLayout(dm ? dm->AppParams.ToolBarShowCaption : true, factor);
    }
    // Must be set before RunResizeHandlers, because FrameResize passes it to LayoutCorrection.
    CurrentScale = n;
    if (m_links.toolbar)
        m_links.toolbar->UseNodeButtonImagesForScale(n);
    // The controls have changed size even if the bar itself has not, and without this mark
    // FrameResize would return at once.
    LayoutPending = true;
    RunResizeHandlers();
    if (MainWindowShowing()) {
        QString stored = combWindowScale->currentText();
        stored.remove(QLatin1Char('%'));
        // 0 means that no record was updated, which is reported here. It also means dm exists, so
        // the call below needs no test.
        if (StoreValue(&TAppParams::WindowScale, mp::trimmed(stored).toInt()) == 0)
            dm->prompter().showMessage(tr(" 窗体缩放比例改变后更新记录回数据库时没有成功. "));
    }
    // Set whether or not the value was stored, so memory holds the scale in force.
    if (dm)
        dm->AppParams.WindowScale = n;
}

void TfraStatusBar::ResizeRegisteredControls(float factor)
{
    if (!dm)
        return;
    // The fraction is cut off: factor 1.25 gives 11.25 and so 11 points, factor 0.75 gives 6.
    const int fontSize = int(9 * factor);
    // Works from the recorded sizes, not the present ones, so repeated changes don't build on each
    // other. The keys are used directly and must still be living widgets.
    for (auto it = dm->InitialSizes.cbegin(); it != dm->InitialSizes.cend(); ++it) {
        QWidget *control = it.key();
        // The record is "width;height": "84;34" at factor 1.5 gives 126 by 51. A missing or
        // unreadable part counts as 0.
        const QStringList recorded = it.value().split(QLatin1Char(';'));
        const int width = recorded.value(0).toInt();
        const int height = recorded.value(1).toInt();
        applyScaledSize(control, QSize(int(width * factor), int(height * factor)));
        QFont controlFont = control->font();
        controlFont.setPointSize(fontSize);
        control->setFont(controlFont);
    }
}

void TfraStatusBar::RunResizeHandlers()
{
    // Each frame's resize handler runs at once, as if its size had changed.
    auto resizeHandler = [](QWidget *frame) {
        if (!frame)
            return;
        QResizeEvent event(frame->size(), frame->size());
        // sendEvent delivers at once and doesn't take ownership, so the event may live on the
        // stack; postEvent would need one from the heap.
        QCoreApplication::sendEvent(frame, &event);
    };
    resizeHandler(m_links.tree ? m_links.tree->FrameWidget() : nullptr);
    // Called directly, as this bar is the receiver; it relies on LayoutPending having been set by
    // the caller.
    FrameResize();
    resizeHandler(m_links.toolbar ? m_links.toolbar->FrameWidget() : nullptr);
}

void TfraStatusBar::updoWindowScaleChangingEx(bool up)
{
    // Up moves towards the head of the list, so from 125% it picks 100%. At either end the index
    // stays put. With nothing selected, up does nothing and down picks the first entry.
    const int index = combWindowScale->currentIndex();
    if (up) {
        if (index > 0)
            combWindowScale->setCurrentIndex(index - 1);
    } else if (index < combWindowScale->count() - 1) {
        combWindowScale->setCurrentIndex(index + 1);
    }
    // Setting the index from code doesn't emit activated, so the change must be run by hand. At an
    // end of the list this applies the current entry again.
    combWindowScaleChange();
}

bool TfraStatusBar::SelectStoredScale(int windowScale)
{
    // Selects and applies the entry equal to the stored percentage. If this screen's list doesn't
    // offer it, such as 175 at a width of 1920, the result is false and nothing changes.
    for (int i = 0; i < combWindowScale->count(); ++i) {
        int percent = 0;
        if (ScalePercent(combWindowScale->itemText(i), percent) && percent == windowScale) {
            combWindowScale->setCurrentIndex(i);
            combWindowScaleChange();
            return true;
        }
    }
    return false;
}

void TfraStatusBar::ShowFullScreenEntry()
{
    // Changes the shown entry alone; the window state is left as it is, because activated isn't
    // emitted.
    combWindowScale->setCurrentIndex(combWindowScale->findText(FullScreenEntry()));
}

void TfraStatusBar::SelectAppliedScaleEntry()
{
    // Puts the list back on the entry ApplyScale last remembered, without applying it again.
    combWindowScale->setCurrentIndex(ScaleEntryIndex);
}

// --- Layout ----------------------------------------------------------------

void TfraStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Qt hands out new sizes after the scale change has run its layout step,
    // so a size not laid out yet needs the step again.
    if (size() != m_laidOutSize)
        LayoutPending = true;
    FrameResize();
}

void TfraStatusBar::FrameResize()
{
    if (!LayoutPending)
        return;
    // With a pane and bar 42 high, the list is 34 high and starts at (42 - 34) / 2 + 1 = 5. The
    // lower limit of 1 keeps a very low pane from giving a zero or negative height.
    const int listHeight = qMax(1, paneWindowScale->height() - 8);
    const int listTop = (height() - listHeight) / 2 + 1;
    combWindowScale->setFixedHeight(listHeight);
    combWindowScale->move(0, listTop);
    updoWindowScale->setGeometry(combWindowScale->width() + 2, listTop, updoWindowScale->width(), listHeight);

    // Centres the slider and shifts it down by the correction: at screen scale 1.0 and window
    // scale 100, heights 42 and 22 give 10 + 1 = 11. The tree group's measure serves both groups.
    const int top = (paneTreeviewFontSize->height() - trabTreeviewFontSize->height()) / 2
                    + LayoutCorrection(dm ? dm->ScreenScale : 1.0f, CurrentScale);
    LayOutFontGroup(paneTreeviewFontSize, labeTreeviewFontSize, trabTreeviewFontSize, updoTreeviewFontSize,
                    bevlTreeviewFontSize, top);
    LayOutFontGroup(paneEditorFontSize, labeEditorFontSize, trabEditorFontSize, updoEditrorFontSize, bevlEditorFontSize,
                    top);
    // Remembered so that a later resize event with this same size doesn't request the layout
    // again.
    m_laidOutSize = size();
    LayoutPending = false;
}

// Places the group from left to right. Each control's position comes from the one before it, so
// the order of the calls matters.
void TfraStatusBar::LayOutFontGroup(QWidget *panel, QLabel *label, QSlider *bar, TUpDown *upDown, QFrame *bevel,
                                    int top)
{
    const int panelHeight = panel->height();
    label->setGeometry(0, 0, label->width(), panelHeight);
    // At design size the slider runs from 81 to 222, the buttons from 225 to 242 and the bevel
    // from 245 to 247 in a panel of 250. The 12 taken off covers three gaps of 3 and 3 spare at
    // the right.
    bar->setGeometry(label->width() + 3, top, panel->width() - label->width() - upDown->width() - bevel->width() - 12,
                     bar->height());
    upDown->move(bar->x() + bar->width() + 3, (panelHeight - upDown->height()) / 2);
    bevel->setGeometry(upDown->x() + upDown->width() + 3, 2, bevel->width(), qMax(1, panelHeight - 4));
}
