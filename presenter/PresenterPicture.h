#pragma once

#include <QImage>
#include <QWidget>

// The current picture, whole and uncovered, scaled to fit the widget with its proportions
// kept and smoothly, on black. It reads the game's picture in place: a copy held here would
// make every later load copy the picture before refilling it.
class PresenterPicture : public QWidget {
public:
    explicit PresenterPicture(const QImage& source, QWidget* parent = nullptr);

    // Repaints when the picture has changed since it was last shown.
    void refresh();
    // Where the picture is drawn, in widget coordinates.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& m_source;
    qint64 m_shownKey = 0;
};
