#pragma once
// A tree view for the notebook and the search results: no find-by-typing,
// and the keys that would jump, expand or collapse on their own are swallowed.

#include <QTreeWidget>

class TBooksTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TBooksTreeView(QWidget *parent = nullptr);

    // Numeric-keypad plus and minus are swallowed too (the notebook tree).
    void setSwallowKeypadSigns(bool swallow) { m_swallowKeypadSigns = swallow; }

    // Deletes every node, releasing the records they own.
    void clearNodes();

    void keyboardSearch(const QString &) override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_swallowKeypadSigns = false;
};
