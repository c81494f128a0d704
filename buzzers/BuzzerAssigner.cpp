/*
 * Asks the groups in turn for a button and builds a new assignment from the presses. While a
 * prompt waits, the controllers' signal fills a local variable that the prompt's condition tests.
 * The controllers and the file get the result only at the end, so cancelling the first prompt
 * leaves the old assignment in force.
 */
#include "buzzers/BuzzerAssigner.h"

#include "buzzers/BuzzerAssignmentFile.h"
#include "buzzers/SdlControllers.h"
#include "platform/Platform.h"
#include "platform/SafeWriter.h"
#include "scoring/Groups.h"

#include <algorithm>
#include <optional>
#include <utility>

const QString BuzzerAssigner::NoGroupsMessage =
    QStringLiteral("Es sind keine Spielgruppen eingestellt.\rBitte zuerst in den Einstellungen "
                   "die \"Anzahl der Spielgruppen\" wählen.");
const QString BuzzerAssigner::NoDevicesMessage = QStringLiteral(
    "Es ist kein Gamecontroller und kein Joystick angeschlossen.\rBitte die Buzzer anschließen "
    "und dann noch einmal \"Buzzer zuordnen\" wählen.");

QString BuzzerAssigner::prompt(int group)
{
    // Groups count from 0 here but from 1 in Groups, so group 0 asks for the letter of group 1.
    return QStringLiteral("Gruppe %1: bitte den Buzzer drücken … (Esc bricht ab)")
        .arg(Groups::Letter(group + 1));
}

BuzzerAssigner::BuzzerAssigner(Platform& platform, SdlControllers& controllers, QString file)
    : m_platform(platform), m_controllers(controllers), m_file(std::move(file))
{
}

bool BuzzerAssigner::run(int groups)
{
    if (groups <= 0) {
        m_platform.showMessage(NoGroupsMessage);
        return false;
    }
    if (m_controllers.devices().empty()) {
        m_platform.showMessage(NoDevicesMessage);
        return false;
    }

    BuzzerAssignment assignment;
    int assigned = 0;
    std::optional<BuzzerButton> press;
    const QMetaObject::Connection listener =
        QObject::connect(&m_controllers, &SdlControllers::pressed, [&](const BuzzerButton& button) {
            // A button already given to an earlier group is passed over and the prompt goes on
            // waiting, so no two groups share one.
            for (int group = 0; group < assigned; ++group) {
                if (assignment.button(group) == button)
                    return;
            }
            if (!press)
                press = button;
        });
    // Presses answer the prompts now; they buzz again however the asking ends.
    struct Listening {
        SdlControllers& controllers;
        QMetaObject::Connection connection;
        ~Listening()
        {
            // The slot refers to locals of run(), so it must be disconnected before they go, on
            // every way out.
            QObject::disconnect(connection);
            controllers.setListening(false);
        }
    } listening{m_controllers, listener};
    m_controllers.setListening(true);

    for (int group = 0; group < std::min(groups, Groups::Count); ++group) {
        press.reset();
        // Cancelling keeps what was assigned so far: of four groups, stopping at the third prompt
        // still applies and saves the first two.
        if (!m_platform.promptUntil(prompt(group), [&] { return press.has_value(); }))
            break;
        assignment.assign(group, *press);
        ++assigned;
    }
    if (assigned == 0)
        return false;

    // Set before saving, so a failed write still leaves the new buttons in use and only brings a
    // message.
    m_controllers.setAssignment(assignment);
    if (!m_file.isEmpty()) {
        if (const int error = BuzzerAssignmentFile::save(assignment, m_file))
            m_platform.showMessage(
                QStringLiteral("Die Buzzer-Zuordnung konnte nicht gespeichert werden:\r%1\r%2")
                    .arg(m_file, SafeWriter::errorText(error)));
    }
    return true;
}
