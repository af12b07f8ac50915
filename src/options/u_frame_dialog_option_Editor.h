#pragma once
// The options page for editor colour styles: a language, one of its styles,
// an item tree (the highlighter's attributes and the editor's own colours)
// and a read-only preview editor that paints the style live. Colours and
// opacities are picked per item, undone per item and saved together into
// the chosen style. The style in use is never changed here.

#include "storage/app_params.h"

#include <QWidget>

class PascalLexer;
class QComboBox;
class QFrame;
class QLabel;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QsciLexer;
class QsciLexerJava;
class TSynEditContent;

class TfraDialogOptionEditor : public QWidget {
    Q_OBJECT
public:
    explicit TfraDialogOptionEditor(QWidget *parent = nullptr);

    QLabel *labeLanguageName = nullptr;
    QComboBox *combLanguageName = nullptr;
    QLabel *labeSyntaxName = nullptr;
    QComboBox *combSyntaxColor = nullptr;
    QToolButton *spebSaveNewStyleName = nullptr;
    QToolButton *spebSaveToCurrentStyle = nullptr;
    QToolButton *spebSaveToCurrentStyle1 = nullptr;
    QTabWidget *pagcSyntaxTree = nullptr;
    QWidget *tabsSyntaxTree = nullptr;
    QTreeWidget *trevOptions = nullptr;
    TSynEditContent *syneDemo = nullptr;
    QWidget *paneForegroundColorLayout = nullptr;
    QToolButton *spebForegroundColor = nullptr;
    QFrame *paneForegroundShowColor = nullptr;
    QToolButton *spebRecoveryForegroundColor = nullptr;
    QWidget *paneBackgroundColorLayout = nullptr;
    QToolButton *spebBackgroundColor = nullptr;
    QFrame *paneBackgroundShowColor = nullptr;
    QWidget *paneBackgroundOpacityLayout = nullptr;
    QSpinBox *spieBackgroundOpacityValue = nullptr;
    QToolButton *spebRecoveryBackgroundColor = nullptr;
    QToolButton *spebSaveColor = nullptr;
    PascalLexer *SynOptionPas = nullptr;
    QsciLexerJava *SynOptionJava = nullptr;

    // Mode 0: the Pascal style in use; mode 1: the style the combo names.
    void LoadEditorStyle(int mode);
    void ShowItemColors();
    void UpdateSaveButtonState();

    const TEditorStyleValues &StoredValues() const { return m_stored; }
    const TEditorStyleValues &WorkingValues() const { return m_working; }
    qint32 ForegroundSwatch() const { return m_foregroundSwatch; }
    qint32 BackgroundSwatch() const { return m_backgroundSwatch; }

    // The sample text of the preview.
    static QString SampleText();

public slots:
    void combLanguageNameChange();
    void combSyntaxColorChange();
    void trevOptionsChange();
    void trevOptionsCollapsing(QTreeWidgetItem *item);
    void spebForegroundColorClick();
    void spebBackgroundColorClick();
    void spieBackgroundOpacityValueChange();
    void spebRecoveryForegroundColorClick();
    void spebRecoveryBackgroundColorClick();
    // False when the values could not be stored (the reason has been shown).
    bool spebSaveColorClick();

public:
    // An item under "其它" and the editor values it edits.
    struct OtherItem;

private:
    void build();
    void buildPreview();
    void rebuildTree(bool pascal);
    void applyPreview();
    bool isPascal() const;
    const OtherItem *selectedOtherItem() const;
    int selectedAttribute() const;
    QString selectedParentText() const;
    void setForegroundSwatch(qint32 colour);
    void setBackgroundSwatch(qint32 colour);
    void setOpacitySpinQuietly(int value);

    // The Pascal style the values were loaded from.
    QString m_valuesStyle;
    TEditorStyleValues m_stored;
    TEditorStyleValues m_working;
    qint32 m_foregroundSwatch = 0;
    qint32 m_backgroundSwatch = 0;
};
