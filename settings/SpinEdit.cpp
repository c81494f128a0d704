/*
 * Treats the text of the line edit as the box's only stored value: value() reads it anew on each
 * call, while setValue() and stepBy() write it through setText(), so changed() follows from the
 * text itself.
 */
#include "settings/SpinEdit.h"

#include "settings/IntegerText.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

SpinEdit::SpinEdit(int minValue, int maxValue, QWidget* parent)
    : QAbstractSpinBox(parent), m_minValue(minValue), m_maxValue(maxValue)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { emit changed(); });
}

int SpinEdit::limited(qint64 value) const
{
    // With the limits 0 and 10, 12 becomes 10; with 0 and 0 it stays 12.
    if (hasLimits())
        return static_cast<int>(std::clamp<qint64>(value, m_minValue, m_maxValue));
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

int SpinEdit::value() const
{
    // A text that is no integer counts as the lower limit, which is 0 for both boxes.
    return limited(IntegerText::read(text()).value_or(m_minValue));
}

void SpinEdit::setValue(int value)
{
    setText(QString::number(limited(value)));
}

void SpinEdit::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void SpinEdit::stepBy(int steps)
{
    // Summed in 64 bits, so a step beyond the int range is clamped and does not overflow.
    setValue(limited(qint64(value()) + steps));
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    const std::optional<int> typed = IntegerText::read(text());
    if (hasLimits() && typed && *typed != value())
        setValue(value());
}
