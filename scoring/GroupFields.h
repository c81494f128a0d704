#pragma once

#include "scoring/Groups.h"

#include <QRect>
#include <array>
#include <functional>

class ClickPanel;
class QObject;
class QPushButton;
class QWidget;
class Scoreboard;

// The ten group buttons in the window's top row and the ten score fields in a fixed column
// under the points field, one slot per group A to J. They mirror the scoreboard's texts
// and visibility; the window handles their clicks.
class GroupFields {
public:
    static constexpr int Count = Groups::Count;

    // Creates all twenty hidden: button i at x buttonsLeft + 20 (i - 1), y 0, 20 x 25;
    // field i of the points field's size and font size, i slots under it.
    void create(QWidget* parent, int buttonsLeft, const ClickPanel* pointsField,
                const std::function<void(QObject*)>& onButton,
                const std::function<void(QObject*)>& onField);
    bool created() const { return m_buttons[1] != nullptr; }
    // Moves the button row to start at x buttonsLeft; nothing before create().
    void placeButtons(int buttonsLeft);

    QPushButton* button(int group) const { return m_buttons[group]; }
    ClickPanel* field(int group) const { return m_fields[group]; }
    // The group 1..10 whose button or field the sender is; 0 for none.
    int groupOfButton(const QObject* sender) const;
    int groupOfField(const QObject* sender) const;

    void show(const Scoreboard& scoreboard);

private:
    std::array<QPushButton*, Count + 1> m_buttons{}; // index 1..10
    std::array<ClickPanel*, Count + 1> m_fields{};   // index 1..10
};
