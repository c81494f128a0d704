#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <functional>

// Some windows are designed by their outer width, frame included. Qt sizes the client area
// and learns the frame only once a window manager has decorated the window (none without
// one), so the client width that keeps the designed outer width is known only then.
// Watches the window's show, move and resize events and, the first time a frame shows,
// hands the client width that keeps the outer width to the window.
class FrameFit : public QObject {
public:
    FrameFit(QWidget& window, int outerWidth, std::function<void(int clientWidth)> framed)
        : QObject(&window), m_window(window), m_outerWidth(outerWidth), m_framed(std::move(framed))
    {
        window.installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const int frame = m_window.frameGeometry().width() - m_window.width();
        if (m_fitted || frame <= 0 || !m_window.isVisible())
            return;
        m_fitted = true;
        m_framed(std::max(m_outerWidth - frame, 1));
    }

    QWidget& m_window;
    int m_outerWidth;
    std::function<void(int)> m_framed;
    bool m_fitted = false;
};
