#pragma once
// Suspends a widget's repainting for a scope; nested suspensions leave the
// widget suspended until the outermost one ends.

#include <QPointer>
#include <QWidget>

class RepaintSuspension {
public:
    explicit RepaintSuspension(QWidget *widget) : m_widget(widget), m_wasEnabled(widget && widget->updatesEnabled())
    {
        if (m_wasEnabled)
            widget->setUpdatesEnabled(false);
    }
    ~RepaintSuspension()
    {
        // Events run meanwhile may have destroyed the widget.
        if (m_wasEnabled && m_widget)
            m_widget->setUpdatesEnabled(true);
    }
    RepaintSuspension(const RepaintSuspension &) = delete;
    RepaintSuspension &operator=(const RepaintSuspension &) = delete;

private:
    QPointer<QWidget> m_widget;
    bool m_wasEnabled;
};
