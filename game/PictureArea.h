#pragma once

#include <QWidget>
#include <functional>

class QImage;

// The main window's picture area (Image1): shows the composed scene at its own size, with
// no scaling, and reports mouse presses and releases.
class PictureArea : public QWidget {
public:
    PictureArea(const QImage& scene, QWidget* parent);

    std::function<void()> onPress;
    std::function<void(Qt::MouseButton, QPoint globalPosition)> onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage& m_scene;
};
