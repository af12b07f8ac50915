#pragma once
// While a statement on the notebook lets events run from inside (a search
// scanning a large notebook), nothing may start another statement on that
// connection. This filter lets through what cannot: painting, typing and
// clicking in a few open widgets (the search controls). Input elsewhere,
// shortcuts, timers and closing a window are held in the order they came
// and posted again, unchanged, when the filter ends.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QEvent;

class HeldEvents : public QObject {
public:
    explicit HeldEvents(QList<QWidget *> openWidgets);
    ~HeldEvents() override;
    HeldEvents(const HeldEvents &) = delete;
    HeldEvents &operator=(const HeldEvents &) = delete;

    int heldCount() const { return int(m_held.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mustWait(QObject *receiver, const QEvent *event) const;
    bool insideOpenWidgets(const QObject *object) const;
    bool alreadyHeld(const QObject *receiver, const QEvent *event) const;

    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    QList<QPointer<QWidget>> m_open;
    std::vector<Held> m_held;
    bool m_inputHeld = false; // once input waits, later input waits behind it
};
