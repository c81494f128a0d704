#pragma once

#include <QWidget>
#include <algorithm>

// Some windows are designed by their outer width, frame included. Qt sizes the client area
// and learns the frame only once a window manager has decorated the window (nil without
// one), so the client width that keeps the designed outer width is known only then.
class FrameFit {
public:
    explicit FrameFit(int outerWidth) : m_outerWidth(outerWidth) {}

    // Call from the window's show, move and resize events. Returns the client width to set
    // the first time the window manager reports a frame, and 0 otherwise.
    int clientWidthOnceFramed(const QWidget& window)
    {
        const int frame = window.frameGeometry().width() - window.width();
        if (m_fitted || frame <= 0 || !window.isVisible())
            return 0;
        m_fitted = true;
        return std::max(m_outerWidth - frame, 1);
    }

private:
    int m_outerWidth;
    bool m_fitted = false;
};
