#include "shell/u_frame_Toolbar.h"

#include "editor/u_frame_SynEditor.h"
#include "platform/failure.h"
#include "storage/registration.h"
#include "storage/u_dm.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

using mp::Failure;

namespace {

const QString LongPathMessage = QStringLiteral(
    " 你打开的数据库文件所处的文件夹的层次太多了,    \r\n"
    " 目录名称的总长度超过了 400 个字符的限定长度，  \r\n"
    " 原因可能是你的文件夹名称过长所超成的, 很抱歉， \r\n"
    " 下次程序启动时将不会自动的打开这个数据库文件. ");

} // namespace

TfraToolbar::TfraToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraToolbar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    spebOpenDatabase = AddButton("spebOpenDatabase", QStringLiteral("打开库"),
                                 QStringLiteral("打开数据文件 _ Ctrl + O"), 0);
    layout->addSpacing(12);
    spebAddSameLevelNode = AddButton("spebAddSameLevelNode", QStringLiteral("同级节点"),
                                     QStringLiteral("新建同层节点 _ Ctrl + Alt + I"), 1);
    spebAddSubNode = AddButton("spebAddSubNode", QStringLiteral("子级节点"),
                               QStringLiteral("新建子节点 _ Ctrl + Alt + O"), 2);
    spebChangeNodeNameSyntax = AddButton("spebChangeNodeNameSyntax", QStringLiteral("节点更名"),
                                         QStringLiteral("修改所选节点 _ Ctrl + Alt + E"), 3);
    spebMoveNodeToRecycle = AddButton("spebMoveNodeToRecycle", QStringLiteral("至回收站"),
                                      QStringLiteral("移动节点到回收站 _ Ctrl + Alt + M"), 4);
    layout->addSpacing(12);
    spebEditorTextFind = AddButton("spebEditorTextFind", QStringLiteral("查找文本"),
                                   QStringLiteral("查找 _ CTRL + F"), 6);
    spebEditorReplace = AddButton("spebEditorReplace", QStringLiteral("文本替换"),
                                  QStringLiteral("替换文本 _ CTRL + R"), 7);
    spebEditorToEnglishPunctuation = AddButton("spebEditorToEnglishPunctuation", QStringLiteral("转成英标"),
                                               QStringLiteral("中文标点转英文标点"), 7);
    spebEditorRemoveLines = AddButton("spebEditorRemoveLines", QStringLiteral("去除空行"),
                                      QStringLiteral("选择的文本去除空行"), 8);
    spebEditorEditContent = AddButton("spebEditorEditContent", QStringLiteral("编辑内容"),
                                      QStringLiteral("修改编辑器内容 _ Ctrl + E"), 9);
    spebEditorSaveContent = AddButton("spebEditorSaveContent", QStringLiteral("保存"),
                                      QStringLiteral("保存编辑器内容 _ Ctrl + S"), 10);
    spebEditorSaveContent->setEnabled(false);

    m_syntaxPanel = new QWidget(this);
    m_syntaxPanel->setObjectName(QStringLiteral("paneNodeSyntax"));
    labeDocSyntax = new QLabel(QStringLiteral("文档语法:"), m_syntaxPanel);
    labeDocSyntax->setObjectName(QStringLiteral("labeDocSyntax"));
    combNodeSyntax = new QComboBox(m_syntaxPanel);
    combNodeSyntax->setObjectName(QStringLiteral("combNodeSyntax"));
    combNodeSyntax->setEditable(false);
    combNodeSyntax->setMaxVisibleItems(10);
    combNodeSyntax->setMinimumWidth(110);
    combNodeSyntax->setContextMenuPolicy(Qt::PreventContextMenu);
    combNodeSyntax->installEventFilter(this);
    m_syntaxPanel->installEventFilter(this);
    layout->addWidget(m_syntaxPanel, 1);

    TimeControlMenu = new QTimer(this);
    TimeControlMenu->setObjectName(QStringLiteral("TimeControlMenu"));
    TimeControlMenu->setInterval(200);
    connect(TimeControlMenu, &QTimer::timeout, this, &TfraToolbar::TimeControlMenuTimer);

    combNodeSyntax->clear();
    combNodeSyntax->setEnabled(false);
    if (dm)
        combNodeSyntax->addItems(dm->SyntaxNames);
    combNodeSyntax->setCurrentIndex(-1);
    // Only a choice by the user counts as a change; loads set the box silently.
    connect(combNodeSyntax, &QComboBox::activated, this, &TfraToolbar::combNodeSyntaxChange);

    connect(spebOpenDatabase, &QToolButton::clicked, this, &TfraToolbar::spebOpenDatabaseClick);

    mp::RegistrationExceptions exceptions;
    exceptions.collectToolbarButtons = true;
    mp::RunRegistrationWalks(this, exceptions);
}

QToolButton *TfraToolbar::AddButton(const char *name, const QString &caption, const QString &hint, int image)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setProperty("imageIndex", image);
    static_cast<QHBoxLayout *>(layout())->addWidget(button);
    return button;
}

void TfraToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceSyntaxBox();
}

void TfraToolbar::PlaceSyntaxBox()
{
    labeDocSyntax->adjustSize();
    const int panelHeight = m_syntaxPanel->height();
    labeDocSyntax->move(0, (panelHeight - labeDocSyntax->height()) / 2);
    combNodeSyntax->resize(combNodeSyntax->sizeHint().width(), combNodeSyntax->sizeHint().height());
    combNodeSyntax->move(labeDocSyntax->geometry().right() + 1 + 3,
                         (panelHeight - combNodeSyntax->height()) / 2);
}

bool TfraToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == combNodeSyntax && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Delete)
            return true;
    }
    if (watched == m_syntaxPanel && event->type() == QEvent::Resize)
        PlaceSyntaxBox();
    return QWidget::eventFilter(watched, event);
}

void TfraToolbar::combNodeSyntaxChange()
{
    if (!m_links.editor)
        return;
    m_links.editor->SetModified(true);
    m_links.editor->ApplySyntax(mp::trimmed(combNodeSyntax->currentText()));
}

void TfraToolbar::TimeControlMenuTimer()
{
}

void TfraToolbar::spebOpenDatabaseClick()
{
    const QString path = dm->prompter().openFile(QStringLiteral("打开数据文件"), QStringLiteral(".db"),
                                                 QStringLiteral("db|*.db"));
    if (mp::trimmed(path).isEmpty())
        return;
    OpenDatabaseFile(path);
}

bool TfraToolbar::OpenDatabaseFile(const QString &chosen)
{
    const QString path = mp::trimmed(chosen);
    if (path.isEmpty())
        return false;
    // The notebook the tree shows now; a rejected file must not take its place.
    const QString shown = dm->con_MP.databaseName();
    OpenDatabaseStep = 0;
    try {
        dm->con_MP.disconnect();
        dm->con_MP.setDatabaseName(path);

        OpenDatabaseStep = 1;
        // SQLite would create a missing file; a notebook is never created here.
        if (!QFileInfo(path).isFile())
            throw Failure(QStringLiteral("unable to open database file: ") + path);
        dm->con_MP.connect();
        dm->CheckNotebookFile();

        m_links.tree->LoadRootNodes(path);
        dm->AppParams.DataBasePathName = path;

        if (path.toUtf8().size() >= 400) {
            OpenDatabaseStep = 3;
            throw Failure(LongPathMessage);
        }
        OpenDatabaseStep = 2;
        dm->con_Param.connectIfNeeded();
        dm->qry_Param.setSql(QStringLiteral(" UPDATE AppParams SET VALUE = :V WHERE TRIM(LOWER(NAME)) = :N "));
        dm->qry_Param.bind(QStringLiteral("V"), path);
        dm->qry_Param.bind(QStringLiteral("N"), QStringLiteral("databasepathname"));
        dm->qry_Param.execSql();
        dm->trn_Param.commit();
        return true;
    } catch (const Failure &failure) {
        dm->trn_Param.rollback();
        QString message;
        switch (OpenDatabaseStep) {
        case 1:
            // Back to the notebook on show, so no command writes to the rejected file.
            dm->con_MP.disconnect();
            dm->con_MP.setDatabaseName(shown);
            if (!shown.isEmpty()) {
                try {
                    dm->con_MP.connect();
                } catch (const Failure &) {
                }
            }
            message = QStringLiteral("文件格式不正确或是打开的不是一个库文件\r\n") + failure.message();
            break;
        case 2:
            message = QStringLiteral("执行更新数据库的路径和名称的命令发生了错误\r\n") + failure.message();
            break;
        case 3:
            message = failure.message();
            break;
        default:
            message = QStringLiteral("发生了其它错误 \r\n") + failure.message();
            break;
        }
        dm->prompter().showMessage(message);
        return OpenDatabaseStep == 3;
    }
}
