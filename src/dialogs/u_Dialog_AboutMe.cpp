/*
 * Builds the about dialog: a header with a painted picture and the version, above two tabs with a
 * note and a table of keyboard shortcuts. The constructor creates and fills everything at design
 * size. Opening the dialog scales it first and then centres it, because the position depends on
 * the scaled size. The shortcut table holds only texts; nothing here binds a key, so a changed
 * shortcut has to be changed in this list as well.
 */
#include "dialogs/u_Dialog_AboutMe.h"

#include "appearance/dialog_scale.h"
#include "platform/platform.h"
#include "platform/program_version.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

std::function<void(TfrmAbout &)> TfrmAbout::TestHook;

namespace {

// The program's picture: a page with a folded corner and a few code lines.
class ProgramPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Everything is derived from the widget's current size, so changing the fixed size is enough
    // to rescale the drawing.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // At 116 pixels the margins are 16.24 at the sides and 6.96 above and below, which leaves
        // a page of 83.52 by 102.08.
        const QRectF page = QRectF(rect()).adjusted(width() * 0.14, height() * 0.06, -width() * 0.14, -height() * 0.06);
        const qreal fold = page.width() * 0.28;
        QPainterPath outline;
        outline.moveTo(page.topLeft());
        outline.lineTo(page.right() - fold, page.top());
        outline.lineTo(page.right(), page.top() + fold);
        outline.lineTo(page.bottomRight());
        outline.lineTo(page.bottomLeft());
        outline.closeSubpath();
        painter.setPen(QPen(QColor(0x2E, 0x7D, 0x32), width() / 40.0));
        painter.setBrush(QColor(0xE8, 0xF5, 0xE9));
        painter.drawPath(outline);
        painter.setBrush(QColor(0xA5, 0xD6, 0xA7));
        // The flap lies inside the diagonal cut. The path stays open: filling closes it anyway,
        // and its third side was already stroked as part of the outline.
        QPainterPath corner;
        corner.moveTo(page.right() - fold, page.top());
        corner.lineTo(page.right() - fold, page.top() + fold);
        corner.lineTo(page.right(), page.top() + fold);
        painter.drawPath(corner);
        // At 116 pixels a step is 12.76, and the fifth line sits at 6.96 + 23.39 + 4.5 * 12.76 =
        // 87.77, above the page's lower edge at 109.04.
        const qreal step = page.height() / 8;
        // Fractions of the page width. The longest line is also indented, so it ends at 0.12 +
        // 0.12 + 0.7 = 0.94 of the width, which leaves little room for a longer one.
        const qreal lengths[] = {0.55, 0.7, 0.45, 0.6, 0.35};
        painter.setPen(QPen(QColor(0x38, 0x8E, 0x3C), step / 3, Qt::SolidLine, Qt::RoundCap));
        for (int line = 0; line < 5; ++line) {
            const qreal y = page.top() + fold + step * (line + 0.5);
            const qreal indent = (line == 1 || line == 3) ? page.width() * 0.12 : 0;
            const qreal x = page.left() + page.width() * 0.12 + indent;
            painter.drawLine(QPointF(x, y), QPointF(x + page.width() * lengths[line], y));
        }
    }
};

QLabel *headerLabel(const QString &text, const char *name, int pointSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont large = label->font();
    // Size and weight are set on the label itself, so they no longer follow the dialog's font.
    large.setPointSize(pointSize);
    large.setBold(true);
    label->setFont(large);
    return label;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    // A sizeable tool window with only the close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("关于"));

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("paneHeader"));
    m_header->setFixedHeight(HeaderHeight);
    m_picture = new ProgramPicture(m_header);
    m_picture->setObjectName(QStringLiteral("imagProgram"));
    m_picture->setFixedSize(PictureSize, PictureSize);
    QLabel *name = headerLabel(QStringLiteral("Mintpage"), "labeProgramName", 28, m_header);
    QLabel *version = headerLabel(mp::programVersionName(), "labeVersion", 28, m_header);
    auto *versionPanel = new QWidget(m_header);
    versionPanel->setObjectName(QStringLiteral("paneVersion"));
    auto *versionLines = new QVBoxLayout(versionPanel);
    auto *versionLine = new QLabel(QStringLiteral("Version: ") + mp::programVersionName(), versionPanel);
    versionLine->setObjectName(QStringLiteral("labeVersionLine"));
    auto *buildLine = new QLabel(tr("小版本号: %1").arg(mp::programBuildNumber()), versionPanel);
    buildLine->setObjectName(QStringLiteral("labeBuildLine"));
    // The stretch above pushes both lines to the bottom of the panel.
    versionLines->addStretch(1);
    versionLines->addWidget(versionLine);
    versionLines->addWidget(buildLine);
    auto *headerRow = new QHBoxLayout(m_header);
    // The 6 pixel margins and the 116 pixel picture add up to the header height of 128.
    headerRow->setContentsMargins(6, 6, 12, 6);
    headerRow->addWidget(m_picture);
    headerRow->addSpacing(12);
    headerRow->addWidget(name);
    headerRow->addSpacing(24);
    headerRow->addWidget(version);
    headerRow->addStretch(1);
    headerRow->addWidget(versionPanel);

    pcDetail = new QTabWidget(this);
    pcDetail->setObjectName(QStringLiteral("pcDetail"));
    // Created without a parent: addTab hands the page to the tab widget, which then owns it.
    tsAbout = new QWidget;
    tsAbout->setObjectName(QStringLiteral("tsAbout"));
    tsShortCutKey = new QWidget;
    tsShortCutKey->setObjectName(QStringLiteral("tsShortCutKey"));
    pcDetail->addTab(tsAbout, tr("关于"));
    pcDetail->addTab(tsShortCutKey, tr("快捷键设置"));

    memoAbout = new QPlainTextEdit(tsAbout);
    memoAbout->setObjectName(QStringLiteral("memoAbout"));
    memoAbout->setReadOnly(true);
    memoAbout->setPlainText(tr("可用, 但还有不少错误没改.\n"
                               "部分功能还没写完.\n"
                               "\n"
                               "可以打开同一目录中的 DEMO 查看示例. (只有目录, 没有内容)."));
    auto *aboutLayout = new QVBoxLayout(tsAbout);
    aboutLayout->addWidget(memoAbout);

    // Starts without rows; addShortCut appends them, so the order of the calls below is the order
    // on screen.
    vleShortCut = new QTableWidget(0, 2, tsShortCutKey);
    vleShortCut->setObjectName(QStringLiteral("vleShortCut"));
    vleShortCut->horizontalHeader()->hide();
    vleShortCut->verticalHeader()->hide();
    vleShortCut->setSelectionBehavior(QAbstractItemView::SelectRows);
    vleShortCut->setSelectionMode(QAbstractItemView::SingleSelection);
    vleShortCut->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vleShortCut->setColumnWidth(0, KeyColumnWidth);
    vleShortCut->setColumnWidth(1, DescriptionColumnWidth);
    auto *shortCutLayout = new QVBoxLayout(tsShortCutKey);
    shortCutLayout->addWidget(vleShortCut);

    // The first rows as the list was designed; the empty fifth row parts
    // them from the rest.
    addShortCut(QStringLiteral("Ctrl +Alt +O"), tr("在当前节点下创建一个新节点"));
    addShortCut(QStringLiteral("Ctrl +Alt + I"), tr("创建一个当前节点的同层次新节点"));
    addShortCut(QStringLiteral("Ctrl +E"), tr("编辑"));
    addShortCut(QStringLiteral("Ctrl +S"), tr("保存"));
    addShortCut(QString(), QString());

    const QString ctrlAlt = QStringLiteral("Ctrl + Alt + ");
    const QString ctrlShift = QStringLiteral("Ctrl + Shift + ");
    const QString ctrl = QStringLiteral("Ctrl + ");
    // An empty prefix stands for a key pressed alone, such as F2. The key is joined as Latin-1
    // text, so it must stay within that character set.
    const struct {
        QString prefix;
        const char *key;
        QString description;
    } appended[] = {
        {ctrlAlt, "+", tr("窗体界面字体放大")},
        {ctrlAlt, "-", tr("窗体界面字体缩小")},
        {ctrlAlt, "I", tr("新增所选节点的同级节点")},
        {ctrlAlt, "O", tr("新增所选节点的子节点")},
        {ctrlAlt, "E", tr("修改所选节点的文本")},
        {ctrlAlt, "M", tr("删除所选节点至回收站")},
        {QString(), "F2", tr("修改当前节点的内容")},
        {ctrlShift, "+", tr("编辑器字体放大")},
        {ctrlShift, "-", tr("编辑器字体缩小")},
        {ctrlShift, ",", tr("编辑器当前行中插入一排示宽字符串")},
        {ctrlShift, ".", tr("编辑器当前行中插入一排分隔字符串")},
        {ctrlShift, "Z", tr("编辑器当前位置插入 4 个空格")},
        {ctrl, "1", tr("编辑器当前位置插入 // 字符")},
        {ctrl, "2", tr("编辑器当前位置插入一组 ===== 字符")},
        {ctrl, "3", tr("编辑器当前位置插入一组 ----- 字符")},
        {ctrlAlt, "K", tr("键值查询")},
        {ctrlAlt, "A", tr("ASCII值查询")},
        {ctrl, "O", tr("打开(新的)数据库文件")},
        {ctrl, "E", tr("修改编辑器的文本")},
        {ctrl, "S", tr("保存编辑器的文本")},
        {ctrl, "F", tr("查找按钮")},
        {ctrl, "R", tr("替换按钮")},
        {QString(), "F3", tr("查找下一个")},
        {QStringLiteral("Shift + "), "F3", tr("查找上一个")},
    };
    // Joins prefix and key: ctrlShift and "Z" give "Ctrl + Shift + Z". These 24 rows follow the 5
    // above, 29 in all.
    for (const auto &row : appended)
        addShortCut(row.prefix + QLatin1String(row.key), row.description);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(pcDetail, 1);

    pcDetail->setCurrentWidget(tsAbout);
    resize(DesignWidth, DesignHeight);
}

void TfrmAbout::addShortCut(const QString &key, const QString &description)
{
    // The count before the insertion is the index of the new last row. The row must exist before
    // setItem can place a cell in it; the table then owns the items.
    const int row = vleShortCut->rowCount();
    vleShortCut->insertRow(row);
    vleShortCut->setItem(row, 0, new QTableWidgetItem(key));
    vleShortCut->setItem(row, 1, new QTableWidgetItem(description));
}

void TfrmAbout::ApplyScale(int percent)
{
    mp::ScaleDialogFonts(this, percent);
    // Header, picture and columns have set sizes that resizing the window would not change, so
    // each is recomputed from its design constant.
    m_header->setFixedHeight(mp::ScaledLength(HeaderHeight, percent));
    m_picture->setFixedSize(mp::ScaledSize(QSize(PictureSize, PictureSize), percent));
    vleShortCut->setColumnWidth(0, mp::ScaledLength(KeyColumnWidth, percent));
    vleShortCut->setColumnWidth(1, mp::ScaledLength(DescriptionColumnWidth, percent));
    // resize() rather than a fixed size leaves the user free to change the window afterwards.
    resize(mp::ScaledSize(QSize(DesignWidth, DesignHeight), percent));
}

void ShowAbout()
{
    TfrmAbout dialog(QApplication::activeWindow());
    dialog.ApplyScale(mp::DialogScalePercent());
    // Centred on the screen rather than on the main window.
    if (dm) {
        // Without dm there is no screen to ask, and the position is left to the window system.
        const QSize desktop = dm->platform().screen->primarySize();
        // On a 1920 by 1080 screen a dialog of 876 by 577 goes to (522, 251).
        dialog.move((desktop.width() - dialog.width()) / 2, (desktop.height() - dialog.height()) / 2);
    }
    mp::ExecModal(dialog);
}
