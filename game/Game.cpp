#include "game/Game.h"

#include "journal/JournalFields.h"
#include "pictures/PictureFolder.h"
#include "platform/ErrorText.h"
#include "platform/SafeWriter.h"
#include "scoring/FieldColumn.h"
#include "settings/SettingsFile.h"

#include <QMetaMethod>

#include <exception>

Game::Game(Platform& platform, Random& random) : m_platform(platform), m_random(random)
{
    m_state.tiles.setChangeHandler([this](int index) { CheckBox1Click(index); });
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
        // Before the choice ahead copies the generator and the journal keeps its position.
        m_game.m_random.renewWhenFar();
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
    const GameJournal::Recorded recorded = m_journal.record();
    emit changed();
    if (recorded == GameJournal::Recorded::FailedNow)
        m_journal.tellFailure();
}

void Game::prepareAhead()
{
    const bool atRandom = m_state.settings.picksPicturesAtRandom();
    // With nothing left covered the next step loads the next picture.
    const bool nextStepLoads = !m_state.revealState.anyCovered();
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
    m_preparer.prepare({m_state.settings.CurrentPicturePath, atRandom,
                        atRandom ? m_state.shownList : ShownList(), atRandom ? m_random : Random(),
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
    m_state.picture.PictureBitmap = QImage();
}

void Game::showStartTip()
{
    Operation operation(*this);
    if (m_state.settings.ShowTips)
        m_state.tips.StartTipVisible = true;
}

void Game::uncoverStep()
{
    Operation operation(*this);
    if (broughtPictureBack())
        return;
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
        m_state.scoreboard.RefreshGroupFields();
        return;
    }
}

void Game::fullView()
{
    Operation operation(*this);
    if (broughtPictureBack())
        return;
    m_reveal.fullView();
    ComposeScene(true);
    m_state.scoreboard.RefreshGroupFields();
}

void Game::startPress()
{
    m_pressTimer.StartPress();
}

void Game::endPress()
{
    Operation operation(*this);
    const PressTimer::Click click = m_pressTimer.EndPress();
    if (broughtPictureBack())
        return;
    if (click == PressTimer::Click::Short)
        uncoverStep();
    else
        fullView();
}

void Game::showMenuBar()
{
    Operation operation(*this);
    m_state.tips.MenuHintVisible = false;
    m_state.tips.MenuBarVisible = true;
}

void Game::blackScreen()
{
    Operation operation(*this);
    m_state.blackScreen = !m_state.blackScreen;
}

bool Game::broughtPictureBack()
{
    if (!m_state.blackScreen || m_operations > 1)
        return false;
    m_state.blackScreen = false;
    return true;
}

void Game::nextPicture()
{
    Operation operation(*this);
    if (broughtPictureBack())
        return;
    const PictureNavigator::Next next = m_navigator.ChooseNext();
    switch (next.kind) {
    case PictureNavigator::Next::Kind::Nothing:
        return;
    case PictureNavigator::Next::Kind::AskForPicture:
        pictureDialog();
        return;
    case PictureNavigator::Next::Kind::AllShown:
        m_state.shownList.clear();
        chooseFolder();
        return;
    case PictureNavigator::Next::Kind::Picture:
        BildLadenNachGbmp(next.path);
        m_state.scoreboard.RefreshGroupFields();
        return;
    }
}

void Game::pictureDialog()
{
    Operation operation(*this);
    m_state.scoreboard.ClearAwardedPictures();
    if (const std::optional<QString> chosen =
            m_navigator.AskForPicture(m_state.settings.CurrentPicturePath))
        BildLadenNachGbmp(*chosen);
}

void Game::BildLadenNachGbmp(const QString& path)
{
    Operation operation(*this);
    m_state.scoreboard.NextRound();
    m_buzzRound.clear();
    m_state.shownList.append(path);
    m_state.settings.CurrentPicturePath = path;
    m_state.record.startRound(m_state.scoreboard.Round, path);
    // A path of no picture type gives no new picture and no fresh cover; the windows still
    // show the new round. A failed load keeps the previous picture under a fresh cover.
    const qint64 before = m_state.picture.PictureBitmap.cacheKey();
    const PictureLoader::Loading loading = m_loader.LoadPicture(
        path, [this, &path](const PictureFit& fit) { return m_preparer.take(path, fit); });
    // Whatever was prepared was for this load or for none.
    m_preparer.drop();
    if (loading == PictureLoader::Loading::NotAPictureName)
        return;
    if (m_state.picture.PictureBitmap.cacheKey() != before)
        m_state.picturePath = path;
    ResetReveal();
}

void Game::chooseFolder(AwardedPictures awarded)
{
    Operation operation(*this);
    // Closing the settings window may open the picture dialog (no current picture yet),
    // which may set the path; so the start folder is taken only afterwards.
    requestSettingsClose();
    QString startFolder = PictureFolder::FolderPart(m_state.settings.CurrentPicturePath);
    // A first run, with no picture folder known yet, starts among the demo pictures.
    if (startFolder.isEmpty())
        startFolder = m_demoFolder;
    std::optional<QString> folder = m_navigator.AskForFolder(startFolder);
    if (!folder) {
        requestSettingsClose();
    } else if (!PictureFolder::IsSameFolder(
                   *folder, PictureFolder::FolderPart(m_state.settings.CurrentPicturePath))) {
        // Only another folder starts from its first picture: the settings window's OK
        // confirms the folder in use and keeps the picture on screen, its name and its place.
        if (!folder->endsWith(u'/'))
            *folder += u'/';
        m_state.settings.CurrentPicturePath = *folder + PictureFolder::NoPicturePlaceholder;
    }
    if (awarded == AwardedPictures::Forgotten)
        m_state.scoreboard.ClearAwardedPictures();
}

void Game::forgetShownPictures()
{
    Operation operation(*this);
    m_state.scoreboard.Round = 0;
    m_state.shownList.clear();
    m_state.scoreboard.ClearScoresAndRound();
    m_state.record.newGame();
}

void Game::settingsClosed()
{
    Operation operation(*this);
    if (m_state.settings.CurrentPicturePath.isEmpty())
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
    m_state.tiles.setTicked(index, ticked);
}

void Game::CheckBox1Click(int index)
{
    m_state.revealState.Covered[index] = m_state.tiles.isTicked(index) ? 0 : 1;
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
    if (broughtPictureBack())
        return;
    if (m_scoring.AwardGroup(group))
        m_buzzRound.decide();
}

void Game::buzz(int group, std::chrono::steady_clock::time_point when)
{
    Operation operation(*this);
    if (broughtPictureBack())
        return;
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
    if (broughtPictureBack())
        return;
    const std::optional<BuzzState::Buzz> judged = m_buzzRound.judgeWrong();
    if (!judged) {
        operation.nothingChanged();
        return;
    }
    m_state.record.wrongAnswer(m_state.scoreboard.Round, m_state.settings.CurrentPicturePath,
                               judged->group);
}

void Game::judgeRight()
{
    Operation operation(*this);
    if (broughtPictureBack())
        return;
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
    if (broughtPictureBack())
        return false;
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
    m_state.shownList.clear();
    m_scoring.ClearForNewGame();
}

void Game::playWithoutGroups()
{
    Operation operation(*this);
    m_state.settings.GroupCount = 0;
    m_scoring.ForgetAllScores();
    uncoverStep();
    m_state.scoreboard.RefreshGroupFields();
}

void Game::hidePointsAndRound()
{
    Operation operation(*this);
    m_state.settings.ShowPoints = 1;
    m_state.scoreboard.PointsVisible = false;
    m_state.scoreboard.RoundVisible = false;
}

void Game::refreshGroupFields()
{
    Operation operation(*this);
    m_state.scoreboard.RefreshGroupFields();
}

void Game::exportScores()
{
    m_export.ExportScores();
}

void Game::exportKeptScores()
{
    m_keptExport.ExportKeptScores(m_journal.folder(),
                                  m_journal.journal() ? m_journal.journal()->path() : QString());
}

bool Game::followScreen(Refit when)
{
    Platform::Screen& fittedFor = m_state.picture.Screen;
    const Platform::Screen now = m_platform.windowScreen();
    const bool otherScreen = now != fittedFor;
    const bool otherArea = m_state.window.PictureArea() != m_state.picture.FittedArea;
    if (fittedFor.geometry.isNull()) {
        fittedFor = now;
        m_state.picture.FittedArea = m_state.window.PictureArea();
    } else if (otherScreen || otherArea || when == Refit::Always) {
        Operation operation(*this);
        layOutAgain();
    }
    return otherScreen;
}

void Game::layOutAgain()
{
    m_loader.RefitPicture();
    if (m_state.picture.PictureBitmap.isNull())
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
    const bool fullView = m_state.revealState.FullView;
    const bool black = m_scene.ShowsBlack();
    const TileCheckBoxes::Ticks ticks = m_state.tiles.ticks();
    const QString pointsText = m_state.scoreboard.PointsText;
    const bool pointsVisible = m_state.scoreboard.PointsVisible;
    const bool roundVisible = m_state.scoreboard.RoundVisible;
    const CompositionStart start = m_state.compositionStart;
    m_state.tiles.restore(start.ticks);
    m_random.moveTo(start.random);
    m_scene.SetFillColor(start.fill);
    ComposeScene(start.sync);
    if (black)
        m_scene.PaintBlack();
    m_state.compositionStart = start;
    m_state.tiles.restore(ticks);
    m_random.moveTo(generator);
    m_scene.SetFillColor(fill);
    m_state.revealState.FullView = fullView;
    m_state.scoreboard.PointsText = pointsText;
    m_state.scoreboard.PointsVisible = pointsVisible;
    m_state.scoreboard.RoundVisible = roundVisible;
}

void Game::changeSettings(const std::function<void(GameSettings&)>& change)
{
    change(m_state.settings);
    // No notice, but a crash keeps the change.
    m_journal.recordNow();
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
        SettingsFile::load(m_state.settings, m_settingsFilePath);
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
    const QStringList lines = SettingsFile::lines(m_state.settings);
    const int error = SettingsFile::write(lines, m_settingsFilePath);
    if (error == 0) {
        m_unsavedSettingsReported.reset();
        return;
    }
    // OK and the end both try: the same settings are reported once, but settings changed
    // since the last report are reported again, so that none are lost without a word.
    if (m_unsavedSettingsReported == lines)
        return;
    m_unsavedSettingsReported = lines;
    m_platform.showMessage(SettingsFile::saveFailedMessage(error));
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
        m_state.compositionStart = {m_random.position(), sync, m_state.tiles.ticks(),
                                    m_scene.FillColor()};
    ++m_composing;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_composing};
    Scene::Composition composition(m_scene);
    int n = 0;
    for (int k = 0; k < CoverTile::Count; ++k) {
        const bool covered = m_state.revealState.Covered[k] == 1;
        if (covered) {
            ++n;
            m_scene.DrawCoverTile(k);
        }
        // A box that changes composes the scene again at once (CheckBox1Click).
        if (sync)
            m_state.tiles.setTicked(k, !covered);
    }
    m_scene.DrawNoise(n);
    m_state.scoreboard.UpdatePointsField();
    if (n == 0 || m_state.settings.CaptionAtOnce) {
        m_state.revealState.FullView = true;
        m_captions.DrawCaption(m_state.settings.CurrentPicturePath,
                               FieldColumn::ShownArea(m_state.scoreboard));
    }
    composition.finish();
}

bool Game::startJournal(const QString& folder)
{
    return m_journal.start(folder, [this](const JournalLine::Fields& fields) { resume(fields); });
}

bool Game::offerResume(const QString& folder)
{
    return m_journal.offer(folder);
}

WindowPlace Game::offeredPlace() const
{
    return m_journal.offered() ? windowPlaceIn(*m_journal.offered()) : WindowPlace();
}

void Game::noteWindowPlace(bool fullScreen)
{
    const WindowPlace now{m_platform.windowScreen().geometry, fullScreen};
    if (now == m_state.windowPlace)
        return;
    m_state.windowPlace = now;
    // No window shows the place: it is journaled at once.
    m_journal.recordNow();
}

void Game::beginJournal(const QString& path)
{
    m_journal.begin(path);
}

void Game::resume(const JournalLine::Fields& fields)
{
    Operation operation(*this);
    // The journal's black is painted, which sets the scene's own flag; without it the
    // scene stays as it is.
    const bool blackBefore = m_state.sceneFill.black;
    m_state.sceneFill.black = false;
    JournalState{m_state, m_random}.restore(fields);
    const SceneFill restored = m_state.sceneFill;
    m_state.sceneFill.black = blackBefore;
    if (!m_state.picturePath.isEmpty())
        m_loader.LoadPicture(m_state.picturePath);
    if (restored.black)
        m_scene.PaintBlack();
    m_scene.SetFillColor(restored.fill);
    // The same squares as before the crash.
    if (!m_state.picture.PictureBitmap.isNull())
        composeLastAgain();
}

void Game::finishJournal()
{
    m_journal.finish();
}
