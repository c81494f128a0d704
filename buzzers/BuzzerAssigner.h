#pragma once

#include "buzzers/BuzzerAssignment.h"

#include <QString>

class Platform;
class SdlControllers;

// "Buzzer zuordnen": asks the quiz master to press, in turn, the buzzer of each group shown,
// and keeps what was pressed. Esc ends the asking: the groups asked before keep the buttons
// pressed for them and the others have none (fewer buzzers than groups); Esc before the first
// press keeps the assignment as it was. A button already given to a group in this run does
// not count again for the next one.
class BuzzerAssigner {
public:
    static const QString NoGroupsMessage;
    static const QString NoDevicesMessage;
    // "Gruppe A: bitte den Buzzer drücken … (Esc bricht ab)" for group 0.
    static QString prompt(int group);

    // `file` empty: the assignment is only used, not kept.
    BuzzerAssigner(Platform& platform, SdlControllers& controllers, QString file);

    // Asks for groups 0 .. groups - 1; the controllers use the new assignment at once, and it
    // is written to the file. True when the assignment changed.
    bool run(int groups);

private:
    Platform& m_platform;
    SdlControllers& m_controllers;
    QString m_file;
};
