/*
 * Builds one letter button and one score field per group, then mirrors the scoreboard's texts and
 * visibility onto them. create() comes first and leaves everything hidden until show() runs.
 * Clicks pass the clicked widget to the caller's callbacks, and groupOfButton() and groupOfField()
 * turn such a pointer back into a group number.
 */
#include "scoring/GroupFields.h"

#include "platform/LegacyFonts.h"
#include "scoring/ClickPanel.h"
#include "scoring/Scoreboard.h"

#include <QApplication>
#include <QPushButton>

void GroupFields::create(QWidget* parent, int buttonsLeft, const ClickPanel* pointsField,
                         const std::function<void(QObject*)>& onButton,
                         const std::function<void(QObject*)>& onField)
{
    // Only the size of the font comes from the points field; the family stays the window's
    // and the colours the platform's panel colours.
    const QFont fieldFont =
        legacyFont(QStringLiteral("MS Sans Serif"), pointsField->font().pixelSize());
    // The points field must already have its final geometry and a font sized in pixels, since both
    // are read once here.
    const QRect slot = pointsField->geometry();
    for (int i = 1; i <= Count; ++i) {
        auto* button = new QPushButton(QString(Groups::Letter(i)), parent);
        button->setGeometry(buttonsLeft + 20 * (i - 1), 0, 20, 25);
        button->setToolTip(
            QStringLiteral("Klick bewirkt: Die Gruppe erhält die angegebene Punktzahl"));
        // A button with the focus would take the Space and Enter meant for the game.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAttribute(Qt::WA_NoMousePropagation);
        // The callback is captured by value because the reference parameter ends with create(),
        // while clicks come later.
        QObject::connect(button, &QPushButton::clicked, button,
                         [onButton, button] { onButton(button); });
        button->hide();
        m_buttons[i] = button;

        auto* field = new ClickPanel(QStringLiteral("0"), parent);
        field->setFont(fieldFont);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        field->setAutoFillBackground(true);
        // The platform's panel colours, not the black that the window's background hands
        // down to its children.
        QPalette panel = QApplication::palette();
        // Setting a colour to its own value looks idle, but it marks the role as explicitly set in
        // this palette; unmarked roles would be taken from the parent.
        panel.setColor(QPalette::Window, panel.color(QPalette::Window));
        panel.setColor(QPalette::WindowText, panel.color(QPalette::WindowText));
        field->setPalette(panel);
        field->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // Group i lies i heights below the points field: at height 25, group 3 is 75 pixels lower.
        field->setGeometry(slot.translated(0, slot.height() * i));
        QObject::connect(field, &ClickPanel::clicked, field, [onField, field] { onField(field); });
        field->hide();
        m_fields[i] = field;
    }
}

void GroupFields::placeButtons(int buttonsLeft)
{
    if (!created())
        return;
    for (int i = 1; i <= Count; ++i)
        m_buttons[i]->move(buttonsLeft + 20 * (i - 1), 0);
}

// Gives 0 when the sender is none of the buttons. The null test keeps a null sender from matching
// an entry not yet created.
int GroupFields::groupOfButton(const QObject* sender) const
{
    for (int i = 1; i <= Count; ++i) {
        if (m_buttons[i] && m_buttons[i] == sender)
            return i;
    }
    return 0;
}

int GroupFields::groupOfField(const QObject* sender) const
{
    for (int i = 1; i <= Count; ++i) {
        if (m_fields[i] && m_fields[i] == sender)
            return i;
    }
    return 0;
}

void GroupFields::show(const Scoreboard& scoreboard)
{
    if (!created())
        return;
    for (int i = 1; i <= Count; ++i) {
        m_buttons[i]->setVisible(scoreboard.ButtonVisible[i]);
        // The text is set for hidden fields too, and before visibility, so a field that appears
        // already holds its current score.
        m_fields[i]->setText(scoreboard.ScoreTexts[i]);
        m_fields[i]->setVisible(scoreboard.ScoreVisible[i]);
    }
}
