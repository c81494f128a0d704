#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <map>

// The letter of the group whose buzz awaits judgement, large over the main window's picture
// in the group's colour. A layer of its own above the picture area, only as large as the
// letter: showing or hiding it repaints the letter's area alone, and the scene is not
// composed again. Each playing group's letter is drawn once into an image for the area's
// size, soon after that size is known, so that a buzz only has to copy it to the screen.
class BuzzLetter : public QWidget {
public:
    explicit BuzzLetter(QWidget* parent);

    // The picture area (in the parent's coordinates) the letter stands centred over, and the
    // groups 1..groups whose letters are to be ready. Letters of another size are dropped;
    // the missing ones are drawn once the events waiting now are handled.
    void fitTo(const QRect& area, int groups);
    // Group 1..10, or 0 for none (hidden). A letter not drawn yet is drawn at once.
    void showGroup(int group);
    int group() const { return m_group; }
    // Whether group 1..10's letter is drawn for the current size.
    bool ready(int group) const { return m_letters.count(group) != 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // One group's letter with its outline, and where its image goes in the picture area.
    struct Letter {
        QImage image;
        QRect place;
    };

    Letter draw(int group) const;
    const Letter& letter(int group);
    void prepare();
    void placeLayer();

    QRect m_area;
    qreal m_ratio = 1;
    int m_groups = 0;
    int m_group = 0;
    std::map<int, Letter> m_letters;
    QTimer m_prepare;
};
