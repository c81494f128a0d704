#include "journal/GameJournal.h"

#include "journal/JournalFields.h"
#include "journal/JournalFile.h"
#include "journal/JournalFolder.h"
#include "journal/JournalMessages.h"
#include "journal/JournalReader.h"

#include <QFile>

bool GameJournal::start(const QString& folder, const Resume& resume)
{
    m_folder = folder;
    bool resumed = false;
    const QStringList kept = JournalFolder::journals(folder);
    if (!kept.isEmpty()) {
        const JournalReading last = JournalReader::readFile(kept.front());
        if (!last.ended && last.records > 0) {
            resumed = askToResume(last.fields);
            if (resumed)
                resume(last.fields);
            // Either way the old game has been taken care of: it is not offered again.
            markTakenCareOf(kept.front(), last.goodBytes, last.records);
        }
    }
    begin(JournalFolder::newJournalPath(folder, now()));
    JournalFolder::removeOld(folder);
    return resumed;
}

void GameJournal::markTakenCareOf(const QString& path, qsizetype goodBytes, int records)
{
    // A damaged tail is cut off first, or the reading would never reach the mark.
    QFile file(path);
    if (!file.resize(goodBytes))
        return;
    JournalFile marked(QFile::encodeName(path).toStdString());
    JournalLine::Record end;
    end.number = static_cast<std::uint64_t>(records) + 1;
    end.end = true;
    marked.append(JournalLine::format(end));
}

void GameJournal::begin(const QString& path)
{
    m_journal = std::make_unique<Journal>(path);
    // The whole state as the first record.
    recordNow();
}

bool GameJournal::askToResume(const JournalLine::Fields& fields)
{
    return m_platform.askYesNoPresetYes(JournalMessages::resumeQuestion(summarize(fields)));
}

GameJournal::Recorded GameJournal::record()
{
    if (!m_journal)
        return Recorded::Fine;
    const Journal::Outcome outcome =
        m_journal->record(JournalState{m_state, m_random}.fields(now()), JournalTimeKey);
    return outcome == Journal::Outcome::FailedNow ? Recorded::FailedNow : Recorded::Fine;
}

void GameJournal::recordNow()
{
    if (record() == Recorded::FailedNow)
        tellFailure();
}

void GameJournal::tellFailure()
{
    m_platform.showMessage(JournalMessages::WriteFailed);
}

QDateTime GameJournal::now() const
{
    return {m_platform.today(), QTime::fromMSecsSinceStartOfDay(m_platform.timeOfDayMs())};
}

void GameJournal::finish()
{
    if (!m_journal)
        return;
    record();
    m_journal->finish();
    m_journal.reset();
}
