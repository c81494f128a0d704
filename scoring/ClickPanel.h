#pragma once

#include <QLabel>

// A panel with a text that reports a click of the left mouse button, released over it.
// Clicks on it end here and do not reach the window behind.
class ClickPanel : public QLabel {
    Q_OBJECT

public:
    explicit ClickPanel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
