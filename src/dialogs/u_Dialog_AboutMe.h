#pragma once
// The about dialog: a short note and the list of keyboard shortcuts.

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 876;
    static constexpr int DesignHeight = 577;
    static constexpr int HeaderHeight = 128;
    static constexpr int PictureSize = 116;
    static constexpr int KeyColumnWidth = 320;
    static constexpr int DescriptionColumnWidth = 511;

    explicit TfrmAbout(QWidget *parent = nullptr);

    // Sizes the dialog, its fonts, header and list columns; run once, on the
    // dialog as built.
    void ApplyScale(int percent);

    static std::function<void(TfrmAbout &)> TestHook;

    QTabWidget *pcDetail = nullptr;
    QWidget *tsAbout = nullptr;
    QWidget *tsShortCutKey = nullptr;
    QPlainTextEdit *memoAbout = nullptr;
    QTableWidget *vleShortCut = nullptr;

private:
    void addShortCut(const QString &key, const QString &description);
    QWidget *m_header = nullptr;
    QWidget *m_picture = nullptr;
};

void ShowAbout();
