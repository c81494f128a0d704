#pragma once

#include <QWidget>

// The letter of the group whose buzz awaits judgement, large over the main window's picture
// in the group's colour. A layer of its own above the picture area: showing or hiding it
// repaints the letter's area, and the scene is not composed again.
class BuzzLetter : public QWidget {
public:
    explicit BuzzLetter(QWidget* parent);

    // Group 1..10, or 0 for none (hidden).
    void showGroup(int group);
    int group() const { return m_group; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_group = 0;
};
