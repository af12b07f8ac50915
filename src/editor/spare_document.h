#pragma once
// A Scintilla document kept for the next large text. Deleting a text makes
// Scintilla look at every byte of it for line ends (about 110 ms for 100 MB),
// and a fresh document allocates, zeroes and faults in its buffers for the
// next large text (as long again). So an editor leaving a large text for a
// small one shows the small one in a fresh document and hands the large one
// here: its text is deleted in small steps while the program is idle, through
// a hidden view of its own, and its buffers keep their size and stay in
// memory for the next large text.

#include <Qsci/qscidocument.h>

#include <QObject>
#include <QTimer>

class QsciScintillaBase;
class QWidget;

class SpareDocument : public QObject {
public:
    // The hidden view is made a child of `parent`.
    explicit SpareDocument(QWidget *parent);

    // Keeps the document (its Scintilla pointer beside it) and starts
    // emptying it; a spare kept before is freed.
    void Keep(const QsciDocument &document, void *scintillaDocument);
    // Whether a spare is there to take.
    bool Kept() const { return m_kept; }
    // Hands the spare over, emptied (what idle steps left is deleted now);
    // none is kept after.
    QsciDocument Take();
    // The bytes still to delete from the spare (0 once it is emptied).
    long BytesLeft() const;

private:
    void deleteStep();
    bool deleteUpTo(long bytes);
    void finish();

    QsciDocument m_document;
    QsciScintillaBase *m_view = nullptr; // hidden: shows the spare while it is emptied
    QTimer m_steps;
    bool m_kept = false;
};
