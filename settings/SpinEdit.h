#pragma once

#include <QAbstractSpinBox>

// A spin box whose text may hold anything. Its value is the text read as an integer,
// 0 for a text that is not one; with limits (minimum below maximum) the value is kept
// within them, and a typed number outside them is replaced when the box loses focus.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    SpinEdit(int minValue, int maxValue, QWidget* parent);

    int value() const;
    void setValue(int value);
    void setText(const QString& text);

signals:
    // On every change of the text.
    void changed();

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hasLimits() const { return m_minValue < m_maxValue; }
    int limited(qint64 value) const;

    int m_minValue;
    int m_maxValue;
};
