#include "game/Game.h"

#include "journal/JournalFolder.h"
#include "journal/JournalMessages.h"
#include "journal/JournalReader.h"
#include "pictures/PictureFolder.h"
#include "platform/ErrorText.h"
#include "platform/SafeWriter.h"
#include "scoring/FieldColumn.h"
#include "settings/SettingsFile.h"

#include <QFile>
#include <QMetaMethod>

#include <exception>

Game::Game(Platform& platform, Random& random) : m_platform(platform), m_random(random)
{
    m_tiles.setChangeHandler([this](int index) { CheckBox1Click(index); });
    // From the preparing thread: the windows show the next picture once it is known.
    connect(
        &m_preparer, &NextPicturePreparer::progressed, this, [this] { notifyChanged(); },
        Qt::QueuedConnection);
}

Game::~Game() = default;

Game::Operation::Operation(Game& game) : m_game(game), m_exceptions(std::uncaught_exceptions())
{
    ++m_game.m_operations;
}

Game::Operation::~Operation()
{
    if (--m_game.m_operations > 0 || m_quiet)
        return;
    if (std::uncaught_exceptions() == m_exceptions) {
        // Preparing ahead only saves time: should it fail (no memory, no thread), the next
        // step loads as it always did.
        try {
            m_game.prepareAhead();
        } catch (...) {
        }
        m_game.notifyChanged();
        return;
    }
    // An exception ends the operation half way (a score beyond 32 bits, no memory): the
    // windows still show what it changed before, and the exception goes on to the
    // handler that shows its text. A second one from a window cannot be thrown from here.
    try {
        m_game.notifyChanged();
    } catch (...) {
    }
}

void Game::notifyChanged()
{
    // The record is in the system's hands before the change shows.
    const JournalFailure failure = journalState();
    emit changed();
    if (failure == JournalFailure::ShowNow)
        m_platform.showMessage(JournalMessages::WriteFailed);
}

void Game::prepareAhead()
{
    const bool atRandom = m_settings.picksPicturesAtRandom();
    // With nothing left covered the next step loads the next picture.
    const bool nextStepLoads = !m_revealState.anyCovered();
    if (!m_preparesAhead)
        return;
    if (!nextStepLoads && !(m_nextPictureShown && !atRandom)) {
        // A piece covered again after the full view: the next step opens it and draws, so
        // what was chosen ahead no longer holds.
        m_preparer.drop();
        return;
    }
    // The choice reads the shown list and the generator only in random order: in sequence
    // the same request stands for the whole picture.
    m_preparer.prepare({m_settings.CurrentPicturePath, atRandom,
                        atRandom ? m_shownList : ShownList(), atRandom ? m_random : Random(),
                        m_loader.CurrentFit()},
                       [this] { return m_loader.TakeSpare(); });
}

void Game::showNextPictureAhead(bool wanted)
{
    Operation operation(*this);
    m_nextPictureShown = wanted;
}

void Game::mainWindowCreated()
{
    Operation operation(*this);
    m_random.seedFromClock();
    m_scene.SetFillColor(Qt::black);
    m_picture.PictureBitmap = QImage();
}

void Game::showStartTip()
{
    Operation operation(*this);
    if (m_settings.ShowTips)
        m_tips.StartTipVisible = true;
}

void Game::uncoverStep()
{
    Operation operation(*this);
    // The quiz master judges the buzz first; the full view stays possible.
    if (m_buzzRound.awaitingJudgement()) {
        operation.nothingChanged();
        return;
    }
    switch (m_reveal.uncoverStep()) {
    case Reveal::Step::SwappedTips:
        return;
    case Reveal::Step::NothingCovered:
        nextPicture();
        return;
    case Reveal::Step::OpenedPiece:
        ComposeScene(true);
        m_scoreboard.RefreshGroupFields();
        return;
    }
}

void Game::fullView()
{
    Operation operation(*this);
    m_reveal.fullView();
    ComposeScene(true);
    m_scoreboard.RefreshGroupFields();
}

void Game::startPress()
{
    m_pressTimer.StartPress();
}

void Game::endPress()
{
    Operation operation(*this);
    if (m_pressTimer.EndPress() == PressTimer::Click::Short)
        uncoverStep();
    else
        fullView();
}

void Game::showMenuBar()
{
    Operation operation(*this);
    m_tips.MenuHintVisible = false;
    m_tips.MenuBarVisible = true;
}

void Game::nextPicture()
{
    Operation operation(*this);
    const PictureNavigator::Next next = m_navigator.ChooseNext();
    switch (next.kind) {
    case PictureNavigator::Next::Kind::Nothing:
        return;
    case PictureNavigator::Next::Kind::AskForPicture:
        pictureDialog();
        return;
    case PictureNavigator::Next::Kind::AllShown:
        m_shownList.clear();
        chooseFolder();
        return;
    case PictureNavigator::Next::Kind::Picture:
        BildLadenNachGbmp(next.path);
        m_scoreboard.RefreshGroupFields();
        return;
    }
}

void Game::pictureDialog()
{
    Operation operation(*this);
    m_scoreboard.ClearAwardedPictures();
    if (const std::optional<QString> chosen =
            m_navigator.AskForPicture(m_settings.CurrentPicturePath))
        BildLadenNachGbmp(*chosen);
}

void Game::BildLadenNachGbmp(const QString& path)
{
    Operation operation(*this);
    m_scoreboard.NextRound();
    m_buzzRound.clear();
    m_shownList.append(path);
    m_settings.CurrentPicturePath = path;
    m_record.startRound(m_scoreboard.Round, path);
    // A path of no picture type gives no new picture and no fresh cover; the windows still
    // show the new round. A failed load keeps the previous picture under a fresh cover.
    const qint64 before = m_picture.PictureBitmap.cacheKey();
    const PictureLoader::Loading loading = m_loader.LoadPicture(
        path, [this, &path](const PictureFit& fit) { return m_preparer.take(path, fit); });
    // Whatever was prepared was for this load or for none.
    m_preparer.drop();
    if (loading == PictureLoader::Loading::NotAPictureName)
        return;
    if (m_picture.PictureBitmap.cacheKey() != before)
        m_picturePath = path;
    ResetReveal();
}

void Game::chooseFolder(AwardedPictures awarded)
{
    Operation operation(*this);
    // Closing the settings window may open the picture dialog (no current picture yet),
    // which may set the path; so the start folder is taken only afterwards.
    requestSettingsClose();
    QString startFolder = PictureFolder::FolderPart(m_settings.CurrentPicturePath);
    // A first run, with no picture folder known yet, starts among the demo pictures.
    if (startFolder.isEmpty())
        startFolder = m_demoFolder;
    std::optional<QString> folder = m_navigator.AskForFolder(startFolder);
    if (!folder) {
        requestSettingsClose();
    } else {
        if (!folder->endsWith(u'/'))
            *folder += u'/';
        m_settings.CurrentPicturePath = *folder + PictureFolder::NoPicturePlaceholder;
    }
    if (awarded == AwardedPictures::Forgotten)
        m_scoreboard.ClearAwardedPictures();
}

void Game::forgetShownPictures()
{
    Operation operation(*this);
    m_scoreboard.Round = 0;
    m_shownList.clear();
    m_scoreboard.ClearScoresAndRound();
    m_record.newGame();
}

void Game::settingsClosed()
{
    Operation operation(*this);
    if (m_settings.CurrentPicturePath.isEmpty())
        pictureDialog();
}

void Game::requestSettingsClose()
{
    // The settings window, while it exists, decides when it closes.
    if (isSignalConnected(QMetaMethod::fromSignal(&Game::settingsCloseRequested)))
        emit settingsCloseRequested();
    else
        settingsClosed();
}

void Game::cutOutBoxClicked(int index, bool ticked)
{
    Operation operation(*this);
    m_tiles.setTicked(index, ticked);
}

void Game::CheckBox1Click(int index)
{
    m_revealState.Covered[index] = m_tiles.isTicked(index) ? 0 : 1;
    ComposeScene(false);
}

void Game::saveCutOut()
{
    m_cutOut.SaveCutOut();
}

void Game::captionChanged()
{
    Operation operation(*this);
    ComposeScene(true);
}

void Game::award(int group)
{
    Operation operation(*this);
    if (m_scoring.AwardGroup(group))
        m_buzzRound.decide();
}

void Game::buzz(int group, std::chrono::steady_clock::time_point when)
{
    Operation operation(*this);
    const bool someoneHadTheTurn = m_buzzRound.awaitingJudgement();
    if (m_buzzRound.buzz(group, when) == BuzzRound::Outcome::Ignored) {
        operation.nothingChanged();
        return;
    }
    // The first buzz is heard once its letter shows.
    if (!someoneHadTheTurn)
        m_buzzTone.startAfterRepaint();
}

void Game::judgeWrong()
{
    Operation operation(*this);
    const std::optional<BuzzState::Buzz> judged = m_buzzRound.judgeWrong();
    if (!judged) {
        operation.nothingChanged();
        return;
    }
    m_record.wrongAnswer(m_scoreboard.Round, m_settings.CurrentPicturePath, judged->group);
}

void Game::judgeRight()
{
    Operation operation(*this);
    const std::optional<BuzzState::Buzz> right = m_buzzRound.turn();
    if (!right) {
        operation.nothingChanged();
        return;
    }
    fullView();
    award(right->group);
}

void Game::correctScore(int group)
{
    Operation operation(*this);
    m_scoring.CorrectScore(group);
}

bool Game::undoAward()
{
    Operation operation(*this);
    if (m_scoring.UndoLastAward()) {
        // Only the current picture's award can be taken back, and it was that picture's
        // one award: before it, nothing had decided the picture's buzzing.
        m_buzzRound.undecide();
        return true;
    }
    operation.nothingChanged();
    return false;
}

void Game::newGame()
{
    Operation operation(*this);
    if (!m_scoring.ConfirmNewGame()) {
        operation.nothingChanged();
        return;
    }
    fullView();
    m_buzzRound.clear();
    // A black rectangle up to the screen's size covers the whole scene.
    m_scene.PaintBlack();
    m_shownList.clear();
    m_scoring.ClearForNewGame();
}

void Game::playWithoutGroups()
{
    Operation operation(*this);
    m_settings.GroupCount = 0;
    m_scoring.ForgetAllScores();
    uncoverStep();
    m_scoreboard.RefreshGroupFields();
}

void Game::hidePointsAndRound()
{
    Operation operation(*this);
    m_settings.ShowPoints = 1;
    m_scoreboard.PointsVisible = false;
    m_scoreboard.RoundVisible = false;
}

void Game::refreshGroupFields()
{
    Operation operation(*this);
    m_scoreboard.RefreshGroupFields();
}

void Game::exportScores()
{
    m_export.ExportScores();
}

void Game::exportKeptScores()
{
    m_keptExport.ExportKeptScores(m_journalFolder, m_journal ? m_journal->path() : QString());
}

bool Game::followScreen(Refit when)
{
    Platform::Screen& fittedFor = m_picture.Screen;
    const Platform::Screen now = m_platform.windowScreen();
    const bool otherScreen = now != fittedFor;
    const bool otherArea = m_window.PictureArea() != m_picture.FittedArea;
    if (fittedFor.geometry.isNull()) {
        fittedFor = now;
        m_picture.FittedArea = m_window.PictureArea();
    } else if (otherScreen || otherArea || when == Refit::Always) {
        Operation operation(*this);
        layOutAgain();
    }
    return otherScreen;
}

void Game::layOutAgain()
{
    m_loader.RefitPicture();
    if (m_picture.PictureBitmap.isNull())
        return;
    composeLastAgain();
}

void Game::composeLastAgain()
{
    // The composition draws interference squares from the generator and leaves its own
    // fill colour, full-view mark and points field; all are put back, so the next step draws
    // and colours as it would have without the move, and the game goes on exactly as it
    // would have on the first screen. It starts where the last composition started, so the
    // same squares show again (also in a game resumed after a crash).
    const Random::Position generator = m_random.position();
    const QColor fill = m_scene.FillColor();
    const bool fullView = m_revealState.FullView;
    const bool black = m_scene.ShowsBlack();
    const TileCheckBoxes::Ticks ticks = m_tiles.ticks();
    const QString pointsText = m_scoreboard.PointsText;
    const bool pointsVisible = m_scoreboard.PointsVisible;
    const bool roundVisible = m_scoreboard.RoundVisible;
    const CompositionStart start = m_compositionStart;
    m_tiles.restore(start.ticks);
    m_random.moveTo(start.random);
    m_scene.SetFillColor(start.fill);
    ComposeScene(start.sync);
    if (black)
        m_scene.PaintBlack();
    m_compositionStart = start;
    m_tiles.restore(ticks);
    m_random.moveTo(generator);
    m_scene.SetFillColor(fill);
    m_revealState.FullView = fullView;
    m_scoreboard.PointsText = pointsText;
    m_scoreboard.PointsVisible = pointsVisible;
    m_scoreboard.RoundVisible = roundVisible;
}

void Game::changeSettings(const std::function<void(GameSettings&)>& change)
{
    change(m_settings);
    // No notice, but a crash keeps the change.
    if (journalState() == JournalFailure::ShowNow)
        m_platform.showMessage(JournalMessages::WriteFailed);
}

void Game::readSettingsFile()
{
    // This runs at start, before the event loop and so outside the application's handler;
    // whatever reading raises ends the reading only, as it would end a handler.
    try {
        // The settings are written only at the end, so a run killed while writing them left
        // its temporary file until now.
        if (!m_settingsFilePath.isEmpty())
            SafeWriter::removeLeftovers(m_settingsFilePath);
        SettingsFile::load(m_settings, m_settingsFilePath);
    } catch (const std::exception& error) {
        m_platform.showMessage(ErrorText(error));
    } catch (...) {
        m_platform.showMessage(UnknownErrorText);
    }
}

void Game::writeSettingsFile()
{
    // A game without a settings file (in tests) keeps its settings to itself.
    if (m_settingsFilePath.isEmpty())
        return;
    if (SettingsFile::save(m_settings, m_settingsFilePath) || m_settingsFailureShown)
        return;
    m_settingsFailureShown = true;
    m_platform.showMessage(SettingsFile::SaveFailedMessage);
}

void Game::ResetReveal()
{
    m_reveal.ResetReveal();
    ComposeScene(true);
}

void Game::ComposeScene(bool sync)
{
    // The journal keeps where the outermost composition began, so a resumed game composes
    // the same squares.
    if (m_composing == 0)
        m_compositionStart = {m_random.position(), sync, m_tiles.ticks(), m_scene.FillColor()};
    ++m_composing;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_composing};
    Scene::Composition composition(m_scene);
    int n = 0;
    for (int k = 0; k < CoverTile::Count; ++k) {
        const bool covered = m_revealState.Covered[k] == 1;
        if (covered) {
            ++n;
            m_scene.DrawCoverTile(k);
        }
        // A box that changes composes the scene again at once (CheckBox1Click).
        if (sync)
            m_tiles.setTicked(k, !covered);
    }
    m_scene.DrawNoise(n);
    m_scoreboard.UpdatePointsField();
    if (n == 0 || m_settings.CaptionAtOnce) {
        m_revealState.FullView = true;
        m_captions.DrawCaption(m_settings.CurrentPicturePath, FieldColumn::ShownArea(m_scoreboard));
    }
    composition.finish();
}

JournalState Game::journalParts(QColor& fill, bool& black)
{
    return {m_settings,  m_revealState, m_tips,   m_scoreboard,       m_record,
            m_shownList, m_tiles,       m_random, m_compositionStart, m_picturePath,
            fill,        black,         m_buzzes};
}

Game::JournalFailure Game::journalState()
{
    if (!m_journal)
        return JournalFailure::None;
    QColor fill = m_scene.FillColor();
    bool black = m_scene.ShowsBlack();
    const QDateTime now(m_platform.today(),
                        QTime::fromMSecsSinceStartOfDay(m_platform.timeOfDayMs()));
    const Journal::Outcome outcome =
        m_journal->record(journalParts(fill, black).fields(now), JournalTimeKey);
    return outcome == Journal::Outcome::FailedNow ? JournalFailure::ShowNow : JournalFailure::None;
}

bool Game::startJournal(const QString& folder)
{
    m_journalFolder = folder;
    bool resumed = false;
    const QStringList kept = JournalFolder::journals(folder);
    if (!kept.isEmpty()) {
        const JournalReading last = JournalReader::readFile(kept.front());
        if (!last.ended && last.records > 0) {
            resumed = askToResume(last.fields);
            if (resumed)
                resume(last.fields);
            // Either way the old game has been taken care of: it is not offered again. A
            // damaged tail is cut off first, or the reading would never reach the mark.
            QFile file(kept.front());
            if (file.resize(last.goodBytes)) {
                JournalFile marked(QFile::encodeName(kept.front()).toStdString());
                JournalLine::Record end;
                end.number = static_cast<std::uint64_t>(last.records) + 1;
                end.end = true;
                marked.append(JournalLine::format(end));
            }
        }
    }
    const QDateTime now(m_platform.today(),
                        QTime::fromMSecsSinceStartOfDay(m_platform.timeOfDayMs()));
    beginJournal(JournalFolder::newJournalPath(folder, now));
    JournalFolder::removeOld(folder);
    return resumed;
}

void Game::beginJournal(const QString& path)
{
    m_journal = std::make_unique<Journal>(path);
    // The whole state as the first record.
    if (journalState() == JournalFailure::ShowNow)
        m_platform.showMessage(JournalMessages::WriteFailed);
}

bool Game::askToResume(const JournalLine::Fields& fields)
{
    return m_platform.askYesNoPresetYes(JournalMessages::resumeQuestion(summarize(fields)));
}

void Game::resume(const JournalLine::Fields& fields)
{
    Operation operation(*this);
    QColor fill = m_scene.FillColor();
    bool black = false;
    journalParts(fill, black).restore(fields);
    if (!m_picturePath.isEmpty())
        m_loader.LoadPicture(m_picturePath);
    if (black)
        m_scene.PaintBlack();
    m_scene.SetFillColor(fill);
    // The same squares as before the crash.
    if (!m_picture.PictureBitmap.isNull())
        composeLastAgain();
}

void Game::finishJournal()
{
    if (!m_journal)
        return;
    journalState();
    m_journal->finish();
    m_journal.reset();
}
