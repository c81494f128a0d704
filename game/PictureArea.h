#pragma once

#include <QWidget>

class QImage;

// The main window's picture area (Image1): shows the composed scene at its own size, with
// no scaling, and reports mouse presses and releases.
class PictureArea : public QWidget {
    Q_OBJECT

public:
    PictureArea(const QImage& scene, QWidget* parent);

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage& m_scene;
};
