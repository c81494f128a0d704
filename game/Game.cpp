#include "game/Game.h"

#include "pictures/PictureFolder.h"
#include "platform/ErrorText.h"
#include "platform/SafeWriter.h"
#include "scoring/FieldColumn.h"
#include "settings/SettingsFile.h"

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
    emit changed();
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
                        m_loader.CurrentFit()});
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
    m_shownList.append(path);
    m_settings.CurrentPicturePath = path;
    m_record.startRound(m_scoreboard.Round, path);
    // A path of no picture type gives no new picture and no fresh cover; the windows still
    // show the new round. A failed load keeps the previous picture under a fresh cover.
    const PictureLoader::Loading loading = m_loader.LoadPicture(
        path, [this, &path](const PictureFit& fit) { return m_preparer.take(path, fit); });
    // Whatever was prepared was for this load or for none.
    m_preparer.drop();
    if (loading == PictureLoader::Loading::NotAPictureName)
        return;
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
    m_scoring.AwardGroup(group);
}

void Game::correctScore(int group)
{
    Operation operation(*this);
    m_scoring.CorrectScore(group);
}

bool Game::undoAward()
{
    Operation operation(*this);
    if (m_scoring.UndoLastAward())
        return true;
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
    // The composition draws interference squares from the generator and leaves its own
    // fill colour and full-view mark; all three are put back, so the next step draws and
    // colours as it would have without the move, and the game goes on exactly as it would
    // have on the first screen.
    const Random generator = m_random;
    const QColor fill = m_scene.FillColor();
    const bool fullView = m_revealState.FullView;
    const bool black = m_scene.ShowsBlack();
    ComposeScene(false);
    if (black)
        m_scene.PaintBlack();
    m_random = generator;
    m_scene.SetFillColor(fill);
    m_revealState.FullView = fullView;
}

void Game::changeSettings(const std::function<void(GameSettings&)>& change)
{
    change(m_settings);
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
    if (!SettingsFile::save(m_settings, m_settingsFilePath))
        m_platform.showMessage(SettingsFile::SaveFailedMessage);
}

void Game::ResetReveal()
{
    m_reveal.ResetReveal();
    ComposeScene(true);
}

void Game::ComposeScene(bool sync)
{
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
