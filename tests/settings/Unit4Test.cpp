/*
 * Drives the settings window as a user would, with clicks, typed keys and lost focus, and checks
 * what reaches the game's settings. Changes in the controls are written to the game at once; OK
 * then asks for the picture folder and writes the settings file, and closing without a known
 * picture asks for one. The platform notes dialogs in calls and texts in messages, and answers the
 * folder dialog from folderAnswers, which a test fills beforehand. Through parts(game) the tests
 * change state behind the window's back.
 */
#include "settings/Unit4.h"
#include "CallOrderPlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "TextFormats.h"
#include "game/Game.h"
#include "pictures/PictureFolder.h"
#include "settings/SettingsFile.h"
#include "settings/Unit2.h"
#include "settings/Unit5.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The lines of a message are separated by \r. The text is compared whole, so each break and blank
// counts.
const QString ExpectedTips = QStringLiteral(
    "Die Tipps lauten:\r\r1. Immer wieder Leertaste (Mausklick). Ist das Bild erraten worden: "
    "Eingabetaste (Langer Mausklick).\r2. Hinweis: Menü einblenden und ausblenden: \"Esc\" "
    "(Taste links oben)!");

// The about window is left unset here, and for the settings window start-up is complete only once
// it is set. Tests that want the tips message therefore call setAboutWindow first. The members are
// declared in the order in which they need each other.
class SettingsWindowTest : public testing::Test {
protected:
    SettingsWindowTest()
    {
        random.seed(1);
        form.setInfoWindow(&info);
        form.LoadSettingsHelp();
    }

    // Shows the window modally and runs the action while it shows; the action must close it.
    void runModally(const std::function<void()>& action)
    {
        // showModally does not return until the window closes, so the action is queued first and
        // runs inside the modal event loop.
        QTimer::singleShot(0, &form, [this, action] {
            action();
            // An action that leaves the window open would keep the modal loop going and hang the
            // test run, so the failure is noted and the window closed here.
            if (form.isVisible()) {
                ADD_FAILURE() << "the settings window stayed open";
                form.reject();
            }
        });
        form.showModally();
    }

    void clickOk() { form.Button1()->click(); }
    void closeBox() { form.close(); }

    static void loseFocus(QWidget* widget)
    {
        // Sent directly, so the handler runs before loseFocus returns and no window has to be
        // active.
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &focusOut);
    }

    CallOrderPlatform platform;
    Random random;
    Game game{platform, random};
    TForm2 info{platform};
    TForm4 form{game};
};

// The tips message.

TEST_F(SettingsWindowTest, TipsBoxShowsNothingBeforeStartUpIsComplete)
{
    // The settings file unticks the box by program, then the user clicks in the start dialog.
    form.CBTipp()->setChecked(false);
    // A change made by program reaches the settings just as a click does.
    EXPECT_FALSE(game.settings().ShowTips);
    form.CBTipp()->click();
    EXPECT_TRUE(game.settings().ShowTips);
    form.CBTipp()->click();
    EXPECT_FALSE(game.settings().ShowTips);

    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(SettingsWindowTest, TipsBoxShowsTheTipsOnEveryClickOnceStartUpIsComplete)
{
    TForm5 about;
    // From here on clicks bring up the message, whether they tick or untick the box.
    form.setAboutWindow(&about);

    form.CBTipp()->click();
    EXPECT_FALSE(game.settings().ShowTips);
    ASSERT_EQ(platform.messages, QStringList{ExpectedTips});

    form.CBTipp()->click();
    EXPECT_TRUE(game.settings().ShowTips);
    EXPECT_EQ(platform.messages, (QStringList{ExpectedTips, ExpectedTips}));
}

TEST_F(SettingsWindowTest, ShowingTheWindowAgainShowsTheSettingsWithoutTheTips)
{
    TForm5 about;
    form.setAboutWindow(&about);
    // With a picture known, closing the window does not ask for one.
    parts(game).settings.CurrentPicturePath = QStringLiteral("/pictures/a.jpg");
    // Changed elsewhere meanwhile: the main window's pop-up commands and a loaded file.
    parts(game).settings.GroupCount = 0;
    parts(game).settings.ShowPoints = 1;
    parts(game).settings.ShowTips = false;

    // Each starts with the opposite of what is expected, so an action that did not run would fail
    // the checks.
    bool groupsShown = false, pointsShown = false, tipsShown = true;
    runModally([&] {
        groupsShown = form.SpinEdit2()->text() == QStringLiteral("0");
        pointsShown = form.RG_Punkte()->item(1)->isChecked();
        tipsShown = form.CBTipp()->isChecked();
        closeBox();
    });

    EXPECT_TRUE(groupsShown);
    EXPECT_TRUE(pointsShown);
    EXPECT_FALSE(tipsShown);
    // The refresh alone took the box from ticked to unticked, and that must not count as a click.
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(game.settings().GroupCount, 0);
    EXPECT_EQ(game.settings().ShowPoints, 1);
}

// The interference level box takes any text; the group box keeps to 0..10.

TEST_F(SettingsWindowTest, InterferenceLevelIsTheTypedTextAsAnInteger)
{
    struct Case {
        const char* typed;
        int level;
    };
    // Text that is no whole number counts as 0, and so does a number too large for an int. Leading
    // blanks are accepted, trailing ones are not. A "$" marks hexadecimal: "$1F" is 1 * 16 + 15 =
    // 31.
    const Case cases[] = {{"abc", 0}, {"-3", -3}, {"25", 25},  {"", 0},
                          {"  7", 7}, {"7 ", 0},  {"$1F", 31}, {"99999999999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Takes the level to 42 and then clears the box, so nothing is left from the case before.
        // For the empty text this shows that clearing itself gives 0.
        form.SpinEdit1()->setText(QStringLiteral("42"));
        form.SpinEdit1()->setText(QString());
        QTest::keyClicks(form.SpinEdit1(), QString::fromLatin1(c.typed));
        EXPECT_EQ(form.SpinEdit1()->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(game.settings().NoiseLevel, c.level);
        // Unlike the group count, the level is not brought into a range when the focus goes: -3
        // and 25 stay.
        loseFocus(form.SpinEdit1());
        EXPECT_EQ(game.settings().NoiseLevel, c.level);
    }
}

TEST_F(SettingsWindowTest, InterferenceArrowsStepByOneWithoutBound)
{
    EXPECT_EQ(form.SpinEdit1()->text(), QStringLiteral("5"));
    form.SpinEdit1()->setText(QStringLiteral("0"));
    QTest::keyClick(form.SpinEdit1(), Qt::Key_Down);
    EXPECT_EQ(game.settings().NoiseLevel, -1);
    form.SpinEdit1()->setText(QStringLiteral("10"));
    QTest::keyClick(form.SpinEdit1(), Qt::Key_Up);
    EXPECT_EQ(game.settings().NoiseLevel, 11);
    // Text that is no number counts as 0, and one step up from there gives 1.
    form.SpinEdit1()->setText(QStringLiteral("abc"));
    QTest::keyClick(form.SpinEdit1(), Qt::Key_Up);
    EXPECT_EQ(form.SpinEdit1()->text(), QStringLiteral("1"));
}

TEST_F(SettingsWindowTest, GroupCountIsBroughtToTheNearerLimitOnFocusLoss)
{
    struct Case {
        const char* typed;
        const char* afterFocusLoss;
        int groups;
    };
    // For "15" the box keeps the typed text while the game already gets 10; only the loss of focus
    // writes 10 into the box. "abc" counts as 0 for the game but stays in the box even then.
    const Case cases[] = {{"15", "10", 10}, {"-2", "0", 0}, {"7", "7", 7}, {"abc", "abc", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form.SpinEdit2()->setText(QString());
        QTest::keyClicks(form.SpinEdit2(), QString::fromLatin1(c.typed));
        EXPECT_EQ(form.SpinEdit2()->text(), QString::fromLatin1(c.typed));
        // The game never sees a count outside 0..10, not even while the box has the focus.
        EXPECT_EQ(game.settings().GroupCount, c.groups);
        loseFocus(form.SpinEdit2());
        EXPECT_EQ(form.SpinEdit2()->text(), QString::fromLatin1(c.afterFocusLoss));
        EXPECT_EQ(game.settings().GroupCount, c.groups);
    }
}

TEST_F(SettingsWindowTest, GroupArrowsStayWithinTheLimits)
{
    EXPECT_EQ(form.SpinEdit2()->text(), QStringLiteral("2"));
    // At 10 a step up and at 0 a step down change nothing; the last step, from 0 to 1, shows that
    // the keys do work.
    form.SpinEdit2()->setValue(10);
    QTest::keyClick(form.SpinEdit2(), Qt::Key_Up);
    EXPECT_EQ(game.settings().GroupCount, 10);
    form.SpinEdit2()->setValue(0);
    QTest::keyClick(form.SpinEdit2(), Qt::Key_Down);
    EXPECT_EQ(game.settings().GroupCount, 0);
    QTest::keyClick(form.SpinEdit2(), Qt::Key_Up);
    EXPECT_EQ(game.settings().GroupCount, 1);
}

// The other controls.

TEST_F(SettingsWindowTest, InterferenceButtonSwitchesAndSwitchesBack)
{
    // The button switches the present state over, so the checks below hold only for a start with
    // interference on.
    ASSERT_TRUE(game.settings().NoiseEnabled);
    form.Button2()->click();
    EXPECT_FALSE(game.settings().NoiseEnabled);
    form.Button2()->click();
    EXPECT_TRUE(game.settings().NoiseEnabled);
}

TEST_F(SettingsWindowTest, RadioGroupsWriteTheirFields)
{
    struct Case {
        const char* name;
        // Pointers to members let one loop serve all the groups: group is the getter to call on
        // the form, field the setting that its options must write, 0 for the first and 1 for the
        // second.
        RadioGroup* (TForm4::*group)() const;
        int GameSettings::*field;
    };
    const Case cases[] = {{"RG_Bildgrosse", &TForm4::RG_Bildgrosse, &GameSettings::PictureSize},
                          {"RG_Modus", &TForm4::RG_Modus, &GameSettings::RevealMode},
                          {"RG_Punkte", &TForm4::RG_Punkte, &GameSettings::ShowPoints},
                          {"RG_zufall", &TForm4::RG_zufall, &GameSettings::PictureOrder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioGroup* group = (form.*c.group)();
        EXPECT_TRUE(group->item(0)->isChecked());
        group->item(1)->click();
        EXPECT_EQ(game.settings().*c.field, 1);
        group->item(0)->click();
        EXPECT_EQ(game.settings().*c.field, 0);
        EXPECT_FALSE(group->item(1)->isChecked());

        // -1 selects no option; a later click selects one again, and only one.
        parts(game).settings.*c.field = -1;
        // Takes -1 from the game into the buttons. The field is checked again afterwards, because
        // clearing the buttons must not write an index back.
        form.showSettings();
        EXPECT_EQ(group->itemIndex(), -1);
        EXPECT_FALSE(group->item(0)->isChecked());
        EXPECT_FALSE(group->item(1)->isChecked());
        EXPECT_EQ(game.settings().*c.field, -1);
        // Both are clicked in turn to see that a group, once cleared, still releases one option
        // when the other is chosen.
        group->item(1)->click();
        group->item(0)->click();
        EXPECT_EQ(group->itemIndex(), 0);
        EXPECT_FALSE(group->item(1)->isChecked());
        EXPECT_EQ(game.settings().*c.field, 0);
    }
}

TEST_F(SettingsWindowTest, CaptionBoxWritesItsField)
{
    form.CB_Beschriftungsofort()->click();
    EXPECT_TRUE(game.settings().CaptionAtOnce);
    form.CB_Beschriftungsofort()->click();
    EXPECT_FALSE(game.settings().CaptionAtOnce);
}

TEST_F(SettingsWindowTest, ClearingTheShownListAlsoClearsRoundAndScores)
{
    // Points go to group 1 and group 10, the two ends of the range, so a reset that left out
    // either end would be noticed.
    parts(game).shownList.append(QStringLiteral("/pictures/a.jpg"));
    parts(game).scoreboard.Round = 7;
    parts(game).scoreboard.Scores[1] = 12;
    parts(game).scoreboard.ScoreTexts[1] = QStringLiteral("12");
    parts(game).scoreboard.Scores[10] = 3;
    int notified = 0;
    // List, round and scores are cleared as one change, so listeners must hear of it once and not
    // once for each part.
    QObject::connect(&game, &Game::changed, [&] { ++notified; });

    form.Button3()->click();

    EXPECT_TRUE(game.shownList().text().isEmpty());
    EXPECT_EQ(game.scoreboard().Round, 0);
    for (int group = 1; group <= Scoreboard::MaxGroups; ++group) {
        EXPECT_EQ(game.scoreboard().Scores[group], 0) << group;
        EXPECT_EQ(game.scoreboard().ScoreTexts[group], QStringLiteral("0")) << group;
    }
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(SettingsWindowTest, InstructionsButtonShowsTheInstructionsInTheInfoWindow)
{
    info.impressung();
    // Leaves the window as the splash does, with the info text and no bar; the button has to
    // change both.
    info.showButtonBar(false);
    form.Button4()->click();
    EXPECT_TRUE(info.isVisible());
    EXPECT_TRUE(info.Panel1()->isVisible());
    EXPECT_TRUE(info.RichEdit1()->toPlainText().startsWith(QStringLiteral("Anleitung")));
    info.hide();
}

// Closing.

TEST_F(SettingsWindowTest, CloseBoxOnAFirstRunOpensThePictureChoice)
{
    // The new game has no picture path yet, and the close handler takes an empty path for a first
    // run.
    runModally([&] { closeBox(); });
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("open")});
}

TEST_F(SettingsWindowTest, CloseBoxWithAKnownPictureOpensNothing)
{
    parts(game).settings.CurrentPicturePath = QStringLiteral("/pictures/a.jpg");
    runModally([&] { closeBox(); });
    EXPECT_TRUE(platform.calls.isEmpty());
    EXPECT_EQ(game.settings().CurrentPicturePath, QStringLiteral("/pictures/a.jpg"));
}

TEST_F(SettingsWindowTest, OkWithAConfirmedFolderOnAFirstRunOpensNoPictureChoice)
{
    // Queued before OK is clicked, because the folder dialog is answered while the window is still
    // modal.
    platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, QStringLiteral("/pictures")});
    runModally([&] { clickOk(); });
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("folder")});
    // The folder is kept as a path with a placeholder for the file name. The path is then no
    // longer empty, so closing does not ask for a picture.
    EXPECT_EQ(game.settings().CurrentPicturePath,
              QStringLiteral("/pictures/") + PictureFolder::NoPicturePlaceholder);
}

TEST_F(SettingsWindowTest, OkWithACancelledFolderOnAFirstRunOpensThePictureChoiceOnce)
{
    // A cancelled folder dialog leaves the picture path empty, so the close that follows still
    // finds a first run.
    platform.folderAnswers.push_back({Platform::FolderAnswer::Cancelled, QString()});
    runModally([&] { clickOk(); });
    // The folder dialog comes first: the window closes only after OK's handler has ended.
    EXPECT_EQ(platform.calls, (QStringList{QStringLiteral("folder"), QStringLiteral("open")}));
    EXPECT_TRUE(game.settings().CurrentPicturePath.isEmpty());
}

// The first game of an evening, then "set 4 groups": OK confirms the folder in use, which
// keeps the picture on screen under its name; only another folder starts from its first.
TEST_F(SettingsWindowTest, OkWithTheSameFolderKeepsThePictureOnScreen)
{
    ScratchFolder pictures;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        pictures.addPicture(name);
    parts(game).settings.PictureOrder = 1;
    // The folder is known but none of its pictures has been shown, so in sequence the next one is
    // the first, a.bmp.
    parts(game).settings.CurrentPicturePath = pictures.pathOf(PictureFolder::NoPicturePlaceholder);
    game.nextPicture();
    ASSERT_EQ(game.settings().CurrentPicturePath, pictures.pathOf("a.bmp"));
    const QString shownBefore = game.shownList().text();

    // For a folder "/x/" the three spellings are "/x/", "/x" and "/x/./". They name the same
    // place, so comparing the texts alone would take some of them for another folder.
    for (const QString& same :
         {pictures.path(), pictures.path().chopped(1), pictures.path() + QStringLiteral("./")}) {
        SCOPED_TRACE(same.toStdString());
        form.SpinEdit2()->setValue(4);
        platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, same});
        runModally([&] { clickOk(); });
        EXPECT_EQ(game.settings().CurrentPicturePath, pictures.pathOf("a.bmp"));
        EXPECT_EQ(game.shownList().text(), shownBefore);
    }
    EXPECT_EQ(game.settings().GroupCount, 4);

    game.award(3);
    ASSERT_FALSE(game.record().rows().empty());
    // The row names the picture that was current at the award; had OK put the placeholder in its
    // place, that name would stand here.
    EXPECT_EQ(game.record().rows().back().picture, QStringLiteral("a.bmp"));
    game.nextPicture();
    EXPECT_EQ(game.settings().CurrentPicturePath, pictures.pathOf("b.bmp"))
        << "in sequence the picture after the one shown comes next";

    // Another folder starts from its first picture.
    ScratchFolder other;
    platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, other.path()});
    runModally([&] { clickOk(); });
    EXPECT_EQ(game.settings().CurrentPicturePath,
              other.pathOf(PictureFolder::NoPicturePlaceholder));
}

// OK writes the settings file at once, with the folder just chosen, so that a crash later
// in the evening keeps them; the end writes them again.
TEST_F(SettingsWindowTest, OkWritesTheSettingsFile)
{
    ScratchFolder folder;
    const QString file = folder.pathOf(QStringLiteral("quiblet.ini"));
    game.setSettingsFilePath(file);
    game.changeSettings([](GameSettings& s) { s.NoiseLevel = 7; });
    platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, QStringLiteral("/pictures")});
    runModally([&] { clickOk(); });
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "written at OK";
    // Splitting at \n leaves the \r in place, so the expected values also check that lines end
    // with both. The first line holds the picture path, the fifth the interference level.
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "/pictures/zz__________zz________zz.jpg\r");
    EXPECT_EQ(lines[4], "7\r");
    EXPECT_TRUE(platform.messages.isEmpty());
    // The game outlives the scratch folder, so its path into that folder is taken back first.
    game.setSettingsFilePath(QString());
}

// A settings file that cannot be written is reported with its reason once for the same
// settings, though OK and the end both try; settings changed after that report are
// reported again, so none are lost without a word.
TEST_F(SettingsWindowTest, SettingsThatCannotBeWrittenAreReportedOnceEach)
{
    ScratchFolder folder;
    const QString missing = QStringLiteral("Einstellungen konnten nicht gespeichert werden.!\rFall "
                                           "gewünscht: Bitte das Programm in einem Order "
                                           "speichern,\rz.B. \"Eigene Dateien\", auf dem Sie "
                                           "Schreibrechte haben.\rDer Ordner existiert nicht.");
    // The folder "missing" is not made, so writing there fails, and the message ends with that
    // reason.
    game.setSettingsFilePath(folder.pathOf(QStringLiteral("missing/quiblet.ini")));
    platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, QStringLiteral("/pictures")});
    runModally([&] { clickOk(); });
    EXPECT_EQ(platform.messages, QStringList{missing});
    game.writeSettingsFile();
    EXPECT_EQ(platform.messages, QStringList{missing}) << "the same settings, once";

    // The level now differs from the settings last reported, so the next failure counts as new and
    // brings the second message.
    game.changeSettings([](GameSettings& s) { s.NoiseLevel = 3; });
    game.writeSettingsFile();
    EXPECT_EQ(platform.messages, (QStringList{missing, missing})) << "changed since";
    game.writeSettingsFile();
    EXPECT_EQ(platform.messages.size(), 2);

    // Once the file can be written again, a later failure is news again.
    game.setSettingsFilePath(folder.pathOf(QStringLiteral("quiblet.ini")));
    // This write succeeds and adds no message. The settings are still the ones last reported, so
    // the third message below appears only because a success ends the silence about them.
    game.writeSettingsFile();
    game.setSettingsFilePath(folder.pathOf(QStringLiteral("missing/quiblet.ini")));
    game.writeSettingsFile();
    EXPECT_EQ(platform.messages.size(), 3);
    game.setSettingsFilePath(QString());
}

TEST_F(SettingsWindowTest, FolderChoiceWhileHiddenClosesAtOnce)
{
    // The main window's folder command: the close handler runs before the folder dialog,
    // and once more after a cancelled one.
    platform.folderAnswers.push_back({Platform::FolderAnswer::Cancelled, QString()});
    // Called directly with the window hidden, so no modal loop is needed. The path stays empty
    // throughout: the first close asks for a picture, the folder dialog is cancelled, and the
    // second close asks again.
    form.Button1Click();
    EXPECT_EQ(platform.calls, (QStringList{QStringLiteral("open"), QStringLiteral("folder"),
                                           QStringLiteral("open")}));
}

// The look.

TEST_F(SettingsWindowTest, WindowIsAFixedDialogAsWideAsItsBottomPanel)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Einstellungen "));
    EXPECT_EQ(form.width(), 409);
    EXPECT_EQ(form.height(), 561);
    // Equal limits keep the user from resizing the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.Panel4()->geometry(), QRect(0, 440, 409, 27));
    EXPECT_EQ(form.Panel4()->text(),
              QStringLiteral("Start: Nach Auswahl des Bildordners  immer wieder Leertaste."));
    EXPECT_EQ(form.Button1()->geometry(), QRect(152, 472, 81, 25));
    // Shown, with its frame known, the window is 409 wide outside, as its bottom panel.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Without a frame the next check would say nothing, since 409 is already the width before
    // showing. With one, the inner width shrinks by the borders, while 561 remains the inner
    // height.
    EXPECT_GT(form.frameGeometry().width(), form.width()) << "the test platform draws no frame";
    EXPECT_EQ(form.frameGeometry().width(), 409);
    EXPECT_EQ(form.height(), 561);
    form.hide();
    EXPECT_EQ(form.Button3()->toolTip(),
              QStringLiteral("Quiblet merkt sich die gezeigten Bilder, damit sie bei zufälliger "
                             "Auswahl nicht mehr gezeigt werden"));
}

TEST_F(SettingsWindowTest, HelpTextIsFormattedAndNothingIsSelected)
{
    QTextDocument* document = form.RichEdit1()->document();
    const QStringList lines = form.RichEdit1()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Einstellungen:"));
    EXPECT_EQ(lines[1], QStringLiteral("    "));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("bis hin zu hin zu Störgrad 10 (erhebliche "
                                                 "Erschwerung).")));
    EXPECT_EQ(lines[3], QString());
    EXPECT_TRUE(lines[4].contains(QStringLiteral("aufaddiert . (Anzahl der Spielgruppen kann "
                                                 "eingestellt werden).  Klick auf rotes Feld")));
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(lines[6], QStringLiteral("Beenden des Programms:Taste \"Esc\" (links oben) zeigt "
                                       "das Menü. Dann Menü \"Datei|Beenden\"."));

    struct Case {
        const char* text;
        QColor colour;
        bool bold;
        int points;
    };
    // Some entries are only part of a line, because the format changes within it: "rotes Feld" is
    // red and bold amid blue text.
    const Case cases[] = {{"Einstellungen:", Qt::red, true, 12},
                          {"Die Erkennbarkeit", Qt::blue, false, 10},
                          {"rotes Feld", Qt::red, true, 10},
                          {" löscht alles:", Qt::blue, false, 10},
                          {"Beenden des Programms", Qt::blue, false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QTextCharFormat format = findFormatted(document, QString::fromUtf8(c.text)).format;
        EXPECT_EQ(format.foreground().color(), c.colour);
        EXPECT_EQ(format.fontWeight() >= QFont::Bold, c.bold);
        EXPECT_EQ(format.fontPointSize(), c.points);
        // This is the family asked for, not the font that the system may put in its place, so it
        // need not be installed.
        EXPECT_TRUE(format.fontFamilies().toStringList().contains(QStringLiteral("MS Sans Serif")));
    }
    EXPECT_FALSE(form.RichEdit1()->textCursor().hasSelection());
    EXPECT_FALSE(form.RichEdit1()->isReadOnly());
}

} // namespace
