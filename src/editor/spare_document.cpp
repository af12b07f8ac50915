#include "editor/spare_document.h"

#include <Qsci/qsciscintillabase.h>

namespace {

using Sci = QsciScintillaBase;

// About a millisecond of Scintilla's work per step.
constexpr long StepBytes = 1L << 20;

} // namespace

SpareDocument::SpareDocument(QWidget *parent) : QObject(parent), m_view(new QsciScintillaBase(parent))
{
    m_view->setObjectName(QStringLiteral("SpareDocumentView"));
    m_view->hide();
    // Nothing is reported from the hidden view: no one listens.
    m_view->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
    m_steps.setInterval(0);
    connect(&m_steps, &QTimer::timeout, this, &SpareDocument::deleteStep);
}

void SpareDocument::Keep(const QsciDocument &document, void *scintillaDocument)
{
    if (m_steps.isActive())
        finish();
    m_document = document;
    m_kept = true;
    m_view->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, scintillaDocument);
    // What is deleted goes into no undo history, also from a read-only text.
    m_view->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    m_view->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    m_view->SendScintilla(Sci::SCI_SETREADONLY, 0UL);
    m_steps.start();
}

long SpareDocument::BytesLeft() const
{
    if (!m_steps.isActive())
        return 0;
    const long length = m_view->SendScintilla(Sci::SCI_GETLENGTH);
    return length > 1 ? length - 1 : 0;
}

void SpareDocument::deleteStep()
{
    if (deleteUpTo(StepBytes))
        finish();
}

// From the end, keeping one byte: deleting all of a text frees its buffers.
// True once nothing is left to delete.
bool SpareDocument::deleteUpTo(long bytes)
{
    const long length = m_view->SendScintilla(Sci::SCI_GETLENGTH);
    const long from = qMax(1L, length - bytes);
    if (from < length)
        m_view->SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(from), length - from);
    return from <= 1;
}

void SpareDocument::finish()
{
    m_steps.stop();
    // The hidden view lets go of the spare (it takes an empty document of its own).
    m_view->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, static_cast<void *>(nullptr));
}

QsciDocument SpareDocument::Take()
{
    if (m_steps.isActive()) {
        deleteUpTo(m_view->SendScintilla(Sci::SCI_GETLENGTH));
        finish();
    }
    const QsciDocument taken = m_document;
    m_document = QsciDocument();
    m_kept = false;
    return taken;
}
