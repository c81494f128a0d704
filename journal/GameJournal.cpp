#include "journal/GameJournal.h"

#include "journal/JournalFields.h"
#include "journal/JournalFile.h"
#include "journal/JournalFolder.h"
#include "journal/JournalMessages.h"
#include "journal/JournalReader.h"

#include <QFile>

bool GameJournal::offer(const QString& folder)
{
    m_folder = folder;
    m_offerMade = true;
    m_offered.reset();
    // Every kept journal is looked at, not only the one with the newest name: a clock set
    // ahead for one run gives a finished journal a name after that of a crashed one.
    for (const QString& kept : JournalFolder::journals(folder)) {
        if (JournalReader::endsCleanly(kept))
            continue;
        JournalReading last = JournalReader::readFile(kept);
        if (last.ended || last.records == 0)
            continue;
        if (askToResume(last.fields))
            m_offered = std::move(last.fields);
        // Either way the old game has been taken care of: it is not offered again.
        markTakenCareOf(kept, last.goodBytes, last.records);
        break;
    }
    return m_offered.has_value();
}

bool GameJournal::start(const QString& folder, const Resume& resume)
{
    if (!m_offerMade || folder != m_folder)
        offer(folder);
    const bool resumed = m_offered.has_value();
    if (resumed)
        resume(*m_offered);
    m_offered.reset();
    begin(JournalFolder::newJournalPath(folder, now()));
    JournalFolder::removeOld(folder);
    return resumed;
}

void GameJournal::markTakenCareOf(const QString& path, qsizetype goodBytes, int records)
{
    // A damaged tail is cut off first, or the reading would never reach the mark; what
    // stood after the damage may still be whole records, so the journal as it was is kept
    // aside first. Without that copy nothing is cut, and the game is offered again.
    QFile file(path);
    if (file.size() > goodBytes) {
        const QString aside = JournalFolder::damagedCopyPath(path);
        QFile::remove(aside);
        if (!QFile::copy(path, aside) || !file.resize(goodBytes))
            return;
    }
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
