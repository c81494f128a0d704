/*
 * Builds the German texts shown to the quiz master about the journal. The resume question needs
 * only a JournalSummary, and each part of it that may be unknown has a wording of its own.
 */
#pragma once

#include "journal/JournalFields.h"
#include "scoring/Groups.h"

#include <QString>

// What the journal tells the quiz master.
namespace JournalMessages {

inline const QString WriteFailed = QStringLiteral(
    "Das Spielprotokoll kann nicht geschrieben werden (Datenträger voll oder keine "
    "Schreibrechte).\rDas Spiel geht weiter. Stürzt das Programm aber ab, gehen die Punkte, die "
    "Runde und die gezeigten Bilder ab jetzt verloren.");

// Names when the last game stopped, its round and the leading group.
inline QString resumeQuestion(const JournalSummary& summary)
{
    // Ends in a space because it stands directly before "in" in the question. Without a valid time
    // it is empty, and the sentence still reads "Es stand in Runde 3".
    const QString when = summary.stopped.isValid()
                             ? QStringLiteral("am %1 um %2 Uhr ")
                                   .arg(summary.stopped.toString(QStringLiteral("dd.MM.yyyy")),
                                        summary.stopped.toString(QStringLiteral("HH:mm")))
                             : QString();
    // A leading group of 0 means that no group leads, so no letter is looked up for it.
    const QString leader = summary.leadingGroup > 0
                               ? QStringLiteral("vorn lag Gruppe %1 mit %2 Punkten")
                                     .arg(Groups::Letter(summary.leadingGroup))
                                     .arg(summary.leadingScore)
                               : QStringLiteral("noch hatte keine Gruppe Punkte");
    // The texts go in one after the other, so one put in earlier must hold no "%2" or "%3" itself.
    return QStringLiteral("Das letzte Spiel wurde nicht ordnungsgemäß beendet.\rEs stand %1in "
                          "Runde %2, %3.\r\rSoll dieses Spiel fortgesetzt werden?")
        .arg(when)
        .arg(summary.round)
        .arg(leader);
}

} // namespace JournalMessages
