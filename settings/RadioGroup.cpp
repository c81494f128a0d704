/*
 * Shows the options as radio buttons whose id in the button group equals their position in
 * m_items, so ids, item indices and the signal's value are interchangeable.
 */
#include "settings/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        m_buttons->addButton(button, static_cast<int>(m_items.size()));
        m_items.push_back(button);
    }
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Changing the selection toggles two buttons; only the newly checked one is reported, and
        // clearing reports nothing.
        if (checked)
            emit changed(id);
    });
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    const int last = static_cast<int>(m_items.size()) - 1;
    // Without items last is -1, so every index becomes -1 and the range stays valid for clamp.
    index = std::clamp(index, -1, last);
    if (index >= 0) {
        m_items[index]->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its checked button; lift the rule for a moment.
    m_buttons->setExclusive(false);
    for (QRadioButton* item : m_items)
        item->setChecked(false);
    m_buttons->setExclusive(true);
}
