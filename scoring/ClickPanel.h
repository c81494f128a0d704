#pragma once

#include <QLabel>
#include <functional>

// A panel with a text that reports a click of the left mouse button, released over it.
// Clicks on it end here and do not reach the window behind.
class ClickPanel : public QLabel {
public:
    explicit ClickPanel(const QString& text, QWidget* parent = nullptr);

    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
