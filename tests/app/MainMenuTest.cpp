/*
 * Triggers the entries of the main menu by their German text and checks what each does to the
 * game, to the windows or to the requests that the fake platform records. The fixture builds the
 * windows around a seeded game without running the start-up sequence. An entry's work is done when
 * its trigger returns, so answers to dialogs, and whatever must act while a modal window is open,
 * are prepared beforehand.
 */
#include "FakePlatform.h"
#include "PlainPicture.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "VirtualPads.h"
#include "app/StartUp.h"
#include "buzzers/BuzzerAssignmentFile.h"
#include "buzzers/SdlControllers.h"
#include "game/Game.h"
#include "game/Unit1.h"
#include "pictures/Unit3.h"
#include "settings/Unit2.h"
#include "settings/Unit4.h"

#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every entry of the main menu, triggered as a click would, reaches its operation.
class MainMenuTest : public testing::Test, protected SeededGame {
protected:
    MainMenuTest()
    {
        // A fixed seed makes the game's random choices the same in each run.
        random.seed(5);
        // Shown here so that the test of "Beenden" sees a visible window close; a window never
        // shown would pass it without any work.
        startUp.mainWindow().show();
    }

    // The entry with this text, searched through the menu bar and its menus.
    QAction* entry(const QString& text)
    {
        // The bar's own entries are compared too, so this finds both a menu title such as "Datei"
        // and an entry without a menu such as "Einstellungen". The search goes one level deep and
        // the first match wins.
        for (QAction* top : startUp.mainWindow().MainMenu1()->actions()) {
            if (top->text() == text)
                return top;
            if (QMenu* menu = top->menu()) {
                for (QAction* action : menu->actions()) {
                    if (action->text() == text)
                        return action;
                }
            }
        }
        // Records the failure without ending the test, hence the null result that trigger() checks
        // for.
        ADD_FAILURE() << "no menu entry " << text.toStdString();
        return nullptr;
    }

    // QAction::trigger() runs the connected slots before it returns, so a test can check the
    // result on its next line. A disabled action would do nothing.
    void trigger(const QString& text)
    {
        if (QAction* action = entry(text))
            action->trigger();
    }

    // Holds on to the game and platform of the SeededGame base, which is constructed before this
    // member and destroyed after it.
    StartUp startUp{game, platform};
};

TEST_F(MainMenuTest, EntriesInTheirOrderWithSeparators)
{
    const auto texts = [&](const QString& top) {
        QStringList list;
        // Separators have no text of their own to compare, so a dash marks their place in the
        // list.
        for (QAction* action : entry(top)->menu()->actions())
            list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return list;
    };
    EXPECT_EQ(texts(QStringLiteral("Datei")),
              (QStringList{"Bild auswählen", "Ordner, ind dem sich die Bilder befinden, auswählen",
                           "-", "Auschnitt als Bild speichern", "Punkte exportieren…",
                           "Punkte eines früheren Spiels exportieren…", "-", "Beenden"}));
    EXPECT_EQ(texts(QStringLiteral("Aktionen")),
              (QStringList{"Teil aufdecken", "Vollbild", "-", "Nächstes Bild wählen", "-",
                           "Neues Spiel", "-", "Moderation", "Spielstand", "Ganzer Bildschirm",
                           "Vergabe zurücknehmen", "-", "Buzzer zuordnen"}));
    // This entry sits directly in the bar and acts itself instead of opening a menu.
    EXPECT_EQ(entry(QStringLiteral("Einstellungen"))->menu(), nullptr);
    EXPECT_EQ(texts(QStringLiteral("Hilfe")), (QStringList{"Info", "Anleitung"}));
}

TEST_F(MainMenuTest, PictureChoiceOpensTheFileDialog)
{
    // Filled beforehand so that the empty list below shows that the entry cleared it.
    parts(game).scoreboard.AwardedPictures = QStringLiteral("/x/a.jpg");
    trigger(QStringLiteral("Bild auswählen"));
    EXPECT_EQ(platform.openRequests.size(), 1u);
    EXPECT_TRUE(game.scoreboard().AwardedPictures.isEmpty());
}

TEST_F(MainMenuTest, FolderChoiceSetsThePlaceholderAndForgetsTheAwards)
{
    parts(game).settings.CurrentPicturePath = QStringLiteral("/alt/bild.jpg");
    parts(game).scoreboard.AwardedPictures = QStringLiteral("/alt/bild.jpg");
    // Queued before the trigger, because the folder dialog is answered while the entry runs.
    platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, QStringLiteral("/neu")});
    trigger(QStringLiteral("Ordner, ind dem sich die Bilder befinden, auswählen"));
    // The dialog starts in the folder of the current picture: "/alt/bild.jpg" gives "/alt/".
    EXPECT_EQ(platform.folderRequests, QStringList{QStringLiteral("/alt/")});
    EXPECT_EQ(game.settings().CurrentPicturePath,
              QStringLiteral("/neu/zz__________zz________zz.jpg"));
    EXPECT_TRUE(game.scoreboard().AwardedPictures.isEmpty());
}

TEST_F(MainMenuTest, CutOutEntryShowsTheCutOutWindow)
{
    trigger(QStringLiteral("Auschnitt als Bild speichern"));
    EXPECT_TRUE(startUp.cutOutWindow().isVisible());
}

// The running game's scores go to the save dialog; those of an earlier game are chosen from
// the kept games first, and with none kept the quiz master is told so.
TEST_F(MainMenuTest, ExportEntriesReachTheirExports)
{
    trigger(QStringLiteral("Punkte exportieren…"));
    EXPECT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_TRUE(platform.messages.isEmpty());

    trigger(QStringLiteral("Punkte eines früheren Spiels exportieren…"));
    EXPECT_EQ(platform.messages, QStringList{KeptScoreExport::NoKeptGames});
    // Still the one request from the first export: with no kept game the second entry stops at its
    // message and opens no save dialog.
    EXPECT_EQ(platform.saveRequests.size(), 1u);
}

TEST_F(MainMenuTest, QuitClosesTheMainWindow)
{
    trigger(QStringLiteral("Beenden"));
    EXPECT_FALSE(startUp.mainWindow().isVisible());
}

TEST_F(MainMenuTest, UncoverFullViewAndNextPicture)
{
    givePlainPicture(game, 40, 30, Qt::white);
    // Starts the reveal afresh for the new picture, so that the single step below leaves 15
    // points.
    GameTestAccess::ResetReveal(game);

    trigger(QStringLiteral("Teil aufdecken"));
    EXPECT_EQ(game.scoreboard().RemainingPoints, 15);
    trigger(QStringLiteral("Vollbild"));
    EXPECT_FALSE(game.revealState().anyCovered());
    // With no picture path known, the next picture is asked for in the picture dialog.
    trigger(QStringLiteral("Nächstes Bild wählen"));
    EXPECT_EQ(platform.openRequests.size(), 1u);
}

TEST_F(MainMenuTest, SettingsEntryShowsTheSettingsModally)
{
    bool shownModally = false;
    // Set up before the trigger, which returns only once the modal window closes. The timer fires
    // in that window's own event loop, notes its state and rejects it; without this the test would
    // hang.
    QTimer::singleShot(0, [&] {
        TForm4& settings = startUp.settingsWindow();
        shownModally = settings.isVisible() && settings.isModal();
        settings.reject();
    });
    // A picture path is known here, unlike on a first run, where closing the settings at start-up
    // opens the picture choice.
    parts(game).settings.CurrentPicturePath = QStringLiteral("/bilder/x.jpg");
    trigger(QStringLiteral("Einstellungen"));
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(startUp.settingsWindow().isVisible());
}

TEST_F(MainMenuTest, InfoAndInstructionsShareTheInfoWindow)
{
    TForm2& info = startUp.infoWindow();
    trigger(QStringLiteral("Anleitung"));
    EXPECT_TRUE(info.isVisible());
    EXPECT_TRUE(info.RichEdit1()->toPlainText().startsWith(QStringLiteral("Anleitung")));
    trigger(QStringLiteral("Info"));
    EXPECT_TRUE(info.RichEdit1()->toPlainText().startsWith(QStringLiteral("Quiblet")));
    // Asks whether the panel would show within its window, as the start-up hides it while the same
    // window serves as the splash.
    EXPECT_TRUE(info.Panel1()->isVisibleTo(&info));
}

// "Buzzer zuordnen" asks for the buzzer of each group shown and keeps the assignment in the
// file beside the settings file; without controllers it does nothing.
TEST_F(MainMenuTest, BuzzerEntryAssignsTheShownGroupsBesideTheSettings)
{
    // No controllers have been handed to the main window yet, so neither a prompt nor a message
    // may appear.
    trigger(QStringLiteral("Buzzer zuordnen"));
    EXPECT_TRUE(platform.prompts.isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());

    ScratchFolder folder;
    game.setSettingsFilePath(folder.pathOf(QStringLiteral("quiblet.ini")));
    parts(game).settings.GroupCount = 2;
    VirtualPads pads;
    const int first = pads.plug(VirtualPads::Kind::Joystick, "Eins");
    const int second = pads.plug(VirtualPads::Kind::Joystick, "Zwei");
    SdlControllers controllers;
    startUp.mainWindow().setControllers(&controllers);
    // The reverse of the plugging order, so the result shows that the presses decide: group index
    // 0 gets "Zwei" and index 1 gets "Eins".
    std::vector<int> pressOrder = {second, first};
    // Stands in for the players: each prompt presses the next pad in the list and polls at once,
    // so that the press is read before the prompt returns. The list holds one press for each of
    // the two groups.
    platform.onPrompt = [&](const QString&) {
        pads.press(pressOrder.front(), 1);
        pressOrder.erase(pressOrder.begin());
        controllers.poll();
    };
    trigger(QStringLiteral("Buzzer zuordnen"));
    // The controllers are local to this test and are destroyed before the fixture's main window,
    // so the window must let go of them first.
    startUp.mainWindow().setControllers(nullptr);

    EXPECT_EQ(platform.prompts.size(), 2);
    const BuzzerAssignment saved =
        BuzzerAssignmentFile::load(folder.pathOf(QStringLiteral("quiblet-buzzer.ini")));
    // Asserted, not just expected, because the lines below dereference these optionals.
    ASSERT_TRUE(saved.button(0).has_value());
    ASSERT_TRUE(saved.button(1).has_value());
    EXPECT_EQ(saved.button(0)->device.name, QStringLiteral("Zwei"));
    EXPECT_EQ(saved.button(1)->device.name, QStringLiteral("Eins"));
    // The file must hold the same assignment that the controllers now use.
    EXPECT_EQ(saved, controllers.assignment());
}

} // namespace
