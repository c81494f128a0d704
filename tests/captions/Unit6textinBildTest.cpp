/*
 * Checks how the caption's style travels between the caption file, the editor's box, the sample
 * label LTitel and the game settings, and how the editor window opens. Opening reads the file and
 * sets the style, the font and colour dialogs change box and settings together, and Button1Click
 * writes the box's style into every line's header. The box can have a size of its own, apart from
 * the one in the settings, until a file or the font dialog sets it. The last two test classes go
 * beyond the fixture: one runs the real start-up, the other places windows on two screens.
 */
#include "CaptionEditorFixture.h"
#include "SeededGame.h"
#include "TwoScreensTest.h"
#include "app/StartUp.h"
#include "game/Unit1.h"
#include "platform/QtPlatform.h"
#include "settings/Unit4.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

using CaptionEditorTest = CaptionEditorFixture;

TEST_F(CaptionEditorTest, WithoutCaptionFileTheBoxKeepsItsOwnSizeUntilAFontIsChosen)
{
    // What loading a settings file with size 24, red letters on white leaves behind.
    parts(game).settings.CaptionFontSize = 24;
    // Colours in the settings are held as blue, green, red from the high byte down, so 0x0000FF is
    // red and equals QColor(255, 0, 0).
    parts(game).settings.CaptionFontColor = 0x0000FF;
    parts(game).settings.CaptionBackColor = 0xFFFFFF;
    editor.takeDefaultStyleExceptSize();

    whileOpen([&] {
        EXPECT_TRUE(editor.Memo1()->toPlainText().isEmpty());
        // The box stays at 14 points while the label follows the settings' 24. The header saved
        // below begins with 0E, which is 14, so it is the box's size that gets written.
        EXPECT_EQ(editor.memoFontSize(), 14);
        EXPECT_EQ(editor.LTitel()->font().pixelSize(), 32); // 24 points
        editor.Memo1()->setPlainText(QStringLiteral("Größe"));
        editor.Button1Click();
    });
    // The file is Latin-1, one byte for each umlaut. The literal is split because "e" is a hex
    // digit and would otherwise be read as part of the escape before it.
    EXPECT_EQ(bytesOf(captionFile), QByteArray("#0E0000FFFFFFFF Gr\xF6\xDF"
                                               "e\r\n"));
    EXPECT_TRUE(platform.messages.isEmpty());

    // Queued before the editor opens, since Button3Click takes its answer from here while the
    // window is up.
    platform.fontAnswers.push_back(
        Platform::FontChoice{QStringLiteral("Times"), 30, QColor(0, 0, 255)});
    whileOpen([&] {
        editor.Button3Click();
        editor.Button1Click();
    });
    ASSERT_EQ(platform.fontRequests.size(), 1u);
    EXPECT_EQ(platform.fontRequests[0].name, QStringLiteral("Arial"));
    EXPECT_EQ(platform.fontRequests[0].pointSize, 14);
    EXPECT_EQ(platform.fontRequests[0].colour, QColor(255, 0, 0));
    // The chosen style in header form: 30 points is 1E, and blue, QColor(0, 0, 255), turns into
    // FF0000. The background was not asked for and stays white.
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("#1EFF0000FFFFFF Größe")});
    EXPECT_EQ(game.settings().CaptionFontName, QStringLiteral("Times"));
    EXPECT_EQ(game.settings().CaptionFontSize, 30);
    EXPECT_EQ(game.settings().CaptionFontColor, 0xFF0000);
    // Pixels are points times 4/3, so 30 points give 40. Box and label now agree, because the font
    // dialog sets both sizes.
    EXPECT_EQ(editor.LTitel()->font().pixelSize(), 40);
    EXPECT_EQ(editor.Memo1()->font().pixelSize(), 40);
}

TEST_F(CaptionEditorTest, TheLastLineGivesTheDefaultStyleWhichCancellingKeeps)
{
    // The first line is 30 points, blue on black; the last is 48 points, red and transparent. The
    // two differ in every part, so each value checked below shows which line it came from.
    const QByteArray content = "#1E00FF00000000 Anfang\r\n#300000FFFFFFFE Ende\r\n";
    folder.addFile(QStringLiteral("Bild.jp0"), content);
    // A colour found in neither line, so that black afterwards must have been read from the file.
    parts(game).settings.CaptionBackColor = 0x123456;

    whileOpen([&] {
        EXPECT_EQ(editor.Memo1()->toPlainText(), QStringLiteral("Anfang\nEnde"));
        EXPECT_EQ(editor.memoFontSize(), 48);
        EXPECT_EQ(editor.memoFontColor(), 0x0000FF);
        // A transparent line has no background colour to offer, so the box takes the one from the
        // line before and only the tick records the transparency.
        EXPECT_EQ(editor.memoBackColor(), 0x000000); // from the first line's box
        EXPECT_EQ(editor.Memo1()->palette().color(QPalette::Base), QColor(Qt::black));
        EXPECT_EQ(editor.LTitel()->font().pixelSize(), 64);
        editor.Button2Click();
    });
    // Cancelling discards the text but not the style: opening has already put it into the
    // settings, while the file stays byte for byte the same and nothing is composed.
    EXPECT_EQ(game.settings().CaptionFontSize, 48);
    EXPECT_EQ(game.settings().CaptionFontColor, 0x0000FF);
    EXPECT_EQ(game.settings().CaptionBackColor, 0x000000);
    EXPECT_TRUE(editor.CheckBox1()->isChecked());
    EXPECT_EQ(bytesOf(captionFile), content);
    EXPECT_EQ(compositions, 0);
}

TEST_F(CaptionEditorTest, APlainLineTakesTheDefaultStyleAndUnticksTransparent)
{
    folder.addFile(QStringLiteral("Bild.jp0"), "Nur Text");
    // Ticked beforehand, so that opening has something to undo.
    editor.CheckBox1()->setChecked(true);
    parts(game).settings.CaptionFontSize = 20;
    parts(game).settings.CaptionBackColor = 0x00FF00;
    whileOpen([&] { editor.Button2Click(); });
    EXPECT_FALSE(editor.CheckBox1()->isChecked());
    // A line without a header takes the size from the settings too, unlike a missing file, where
    // the box keeps its own.
    EXPECT_EQ(editor.memoFontSize(), 20);
    EXPECT_EQ(editor.memoBackColor(), 0x00FF00);
}

TEST_F(CaptionEditorTest, AnUnreadableCaptionOpensEmptyWithoutMessage)
{
    // A folder under the caption's name exists but cannot be read as a file, which makes the read
    // fail whatever rights the user has.
    folder.addFolder(QStringLiteral("Bild.jp0"));
    editor.Memo1()->setPlainText(QStringLiteral("vorher"));
    whileOpen([&] {
        EXPECT_TRUE(editor.Memo1()->toPlainText().isEmpty());
        editor.Button2Click();
    });
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(CaptionEditorTest, TheDialogsArePresetWithTheBoxStyleAndCancelChangesNothing)
{
    parts(game).settings.CaptionBackColor = 0x00FF00;
    editor.SyncEditorTextStyle();
    // No answers are queued yet, so both dialogs count as cancelled; their requests are still
    // recorded and show the preset values.
    editor.Button3Click();
    editor.Button4Click();
    ASSERT_EQ(platform.colorRequests.size(), 1u);
    EXPECT_EQ(platform.colorRequests[0], QColor(0, 255, 0));
    EXPECT_EQ(platform.fontRequests.size(), 1u);
    EXPECT_EQ(game.settings().CaptionBackColor, 0x00FF00);
    EXPECT_EQ(game.settings().CaptionFontName, QStringLiteral("Arial"));

    platform.colorAnswers.push_back(QColor(0, 0, 255));
    editor.CheckBox1()->setChecked(true);
    editor.Button4Click();
    EXPECT_EQ(editor.memoBackColor(), 0xFF0000);
    EXPECT_EQ(game.settings().CaptionBackColor, 0xFF0000);
    EXPECT_EQ(editor.LTitel()->palette().color(QPalette::Window), QColor(0, 0, 255));
    // Choosing a background does not untick the box, so the colour is kept while the caption stays
    // transparent.
    EXPECT_TRUE(editor.CheckBox1()->isChecked());
}

// The font dialog may give a family name longer than the settings file keeps; the game
// keeps its first 31 characters at once, not only after the next start.
TEST_F(CaptionEditorTest, AChosenFontKeepsAtMost31CharactersOfItsName)
{
    const QString thirtyOne = QStringLiteral("Eine Schrift mit langem Namen X");
    ASSERT_EQ(thirtyOne.size(), 31);
    struct Case {
        QString chosen, kept;
    };
    // One name over the limit (43 characters), one exactly at it and one below, so that a cut one
    // character early or late is noticed.
    for (const Case& c :
         {Case{thirtyOne + QStringLiteral("YZ Condensed"), thirtyOne}, Case{thirtyOne, thirtyOne},
          Case{QStringLiteral("Courier"), QStringLiteral("Courier")}}) {
        SCOPED_TRACE(c.chosen.toStdString());
        platform.fontAnswers.push_back(Platform::FontChoice{c.chosen, 20, QColor(0, 0, 255)});
        editor.Button3Click();
        EXPECT_EQ(game.settings().CaptionFontName, c.kept);
        // The box has to hold the shortened name as well, or box and settings would disagree until
        // the next loading.
        EXPECT_EQ(editor.memoFontName(), c.kept);
        EXPECT_EQ(game.settings().CaptionFontSize, 20);
    }
}

TEST_F(CaptionEditorTest, LoadedSettingsGiveTheBoxAllButTheSize)
{
    parts(game).settings.CaptionFontName = QStringLiteral("Courier");
    parts(game).settings.CaptionFontSize = 24;
    parts(game).settings.CaptionFontColor = 0x00FF00;
    parts(game).settings.CaptionBackColor = 0xFFFFFF;
    editor.takeDefaultStyleExceptSize();
    EXPECT_EQ(editor.memoFontName(), QStringLiteral("Courier"));
    EXPECT_EQ(editor.memoFontSize(), 14);
    // 14 points times 4/3 is 18.67, rounded to 19 pixels.
    EXPECT_EQ(editor.Memo1()->font().pixelSize(), 19);
    EXPECT_EQ(editor.Memo1()->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(editor.Memo1()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(editor.LTitel()->font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(editor.LTitel()->text(), TForm6textInBild::SampleText);
}

TEST_F(CaptionEditorTest, ShowingFocusesTheCaptionBox)
{
    // The first opening leaves the focus on a button. Without it, the second could pass merely
    // because the box had the focus from the start.
    whileOpen([&] {
        editor.Button3()->setFocus();
        editor.Button2Click();
    });
    whileOpen([&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        EXPECT_EQ(editor.focusWidget(), editor.Memo1());
        editor.Button2Click();
    });
}

TEST_F(CaptionEditorTest, TheWindowCarriesItsTexts)
{
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Bild wird beschriftet"));
    // The comparison is exact, down to the trailing blank of the third line, so a changed text in
    // the window needs the same change here.
    EXPECT_EQ(editor.Memo2()->toPlainText().split(u'\n'),
              (QStringList{QStringLiteral("Sie können hier für jedes Bild mit Klick auf die "
                                          "rechte Maustaste einen  (mehrzeilgen)"),
                           QStringLiteral("Titel eingeben. Der Text wird in einer separaten "
                                          "Datei (Endung .txt) gespeichert mit"),
                           QStringLiteral("Informationen über (Größe), [Farbe] und "
                                          "{Hintergrundfarbe bzw. alles transparent}. "),
                           QStringLiteral("(Zeilen, die mit \"_\" beginnen sind stets "
                                          "tranparent.)")}));
    EXPECT_EQ(editor.Button1()->text(), QStringLiteral("Schliessen"));
    EXPECT_EQ(editor.Button2()->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(editor.Button3()->text(), QStringLiteral("Schrift"));
    EXPECT_EQ(editor.Button4()->text(), QStringLiteral("Hintergrund"));
    EXPECT_EQ(editor.CheckBox1()->text(), QStringLiteral("transparent"));
    EXPECT_FALSE(editor.CheckBox1()->isChecked());
    EXPECT_EQ(editor.Memo1()->geometry(), QRect(0, 24, 409, 121));
    EXPECT_EQ(editor.Panel1()->pos(), QPoint(419, 0));
}

class CaptionEditorStartUpTest : public testing::Test, protected SeededGame {};

TEST_F(CaptionEditorStartUpTest, CreatedBeforeTheSettingsWindowAndOpenedFromThePictureMenu)
{
    ScratchFolder folder;
    // The path has to be set before StartUp is built, because building it loads the settings. The
    // seventh to ninth lines are the font name, its size and its colour as a decimal number: 65280
    // is 0x00FF00, green.
    game.setSettingsFilePath(folder.addFile(
        QStringLiteral("Quiblet.ini"),
        "/nirgends/Bild.jpg\r\n0\r\n0\r\n0\r\n5\r\n0\r\nCourier\r\n24\r\n65280\r\n0\r\n"));
    StartUp startUp{game, platform};
    // Loading the settings gave the box all of the caption style but its size.
    TForm6textInBild& editor = startUp.captionEditor();
    EXPECT_EQ(editor.memoFontName(), QStringLiteral("Courier"));
    EXPECT_EQ(editor.memoFontSize(), 14);
    EXPECT_EQ(editor.memoFontColor(), 0x00FF00);
    EXPECT_EQ(editor.LTitel()->font().pixelSize(), 32);

    // Windows owned by the main window are its children in the order they were created.
    const QObjectList children = startUp.mainWindow().children();
    const qsizetype editorAt = children.indexOf(&editor);
    ASSERT_GE(editorAt, 0);
    // If the settings window were not a child, its index would be -1 and this would fail, so only
    // the editor's index needs a check of its own.
    EXPECT_LT(editorAt, children.indexOf(&startUp.settingsWindow()));

    bool shown = false;
    runWhenShown(editor, [&] {
        shown = true;
        editor.Button2Click();
    });
    // Returns only after the editor has been closed, so the callback must be set up first and the
    // flag can be read straight afterwards.
    startUp.mainWindow().BildBeschriften1Click();
    EXPECT_TRUE(shown);
}

// The caption is the answer: with the quiz master's window on the other screen than the
// game's, the editor opens on the quiz master's screen, whichever of the two is the primary
// one. Runs on Qt's offscreen platform with tests/data/two_screens.json (the test
// caption_editor_two_screens).
class CaptionEditorTwoScreensTest : public TwoScreensTest {
protected:
    void SetUp() override
    {
        TwoScreensTest::SetUp();
        // A skip or a failed assertion in the base class ends only its own SetUp, so this one has
        // to stop by itself before it uses the screens.
        if (skippedOrFailed())
            return;
        primary = QGuiApplication::primaryScreen()->geometry();
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen->geometry() != primary)
                other = screen->geometry();
        }
        // Stays empty when no screen has a geometry different from the primary one; the tests
        // would then have nothing to tell apart.
        ASSERT_FALSE(other.isEmpty());
        platform.setMainWindow(&gameWindow);
        platform.setDialogParent(&gameWindow);
        platform.setQuizMasterWindow(&quizMasterWindow);
    }

    // Shows the window on the screen with that geometry.
    static void showOn(QWidget& window, const QRect& screen)
    {
        // The offset and size keep the window well inside the screen, so that it belongs clearly
        // to one of the two.
        window.setGeometry(QRect(screen.topLeft() + QPoint(100, 100), QSize(400, 300)));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A failure here leaves only this function and the test goes on, but the message shows
        // that the window was misplaced before the editor opened.
        ASSERT_EQ(window.screen()->geometry(), screen);
    }

    QRect primary;
    QRect other;
    QtPlatform platform;
    Random random;
    // Built from platform and random, so both have to stay declared above it: members are
    // initialised in the order of their declaration.
    Game game{platform, random};
    QWidget gameWindow;
    QWidget quizMasterWindow;
};

TEST_F(CaptionEditorTwoScreensTest, OpensOnTheQuizMastersScreen)
{
    struct Case {
        const char* name;
        QRect room, quizMaster;
    };
    // Both arrangements are needed: an editor that opened on the primary screen regardless would
    // pass the second case and fail the first.
    const Case cases[] = {{"the quiz master beside the primary screen", primary, other},
                          {"the quiz master on the primary screen", other, primary}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showOn(gameWindow, c.room);
        showOn(quizMasterWindow, c.quizMaster);
        // Owned by the game's window, which is on the wrong screen, so following the owner would
        // fail. A new editor for each case keeps no position from the one before.
        TForm6textInBild editor{game, &gameWindow};
        QRect opened;
        bool shown = false;
        runWhenShown(editor, [&] {
            shown = true;
            // Taken while the window is still open and with its frame, since the whole window has
            // to lie on the quiz master's screen.
            opened = editor.frameGeometry();
            editor.Button2Click();
        });
        editor.OpenCaptionEditor();

        ASSERT_TRUE(shown);
        EXPECT_TRUE(c.quizMaster.contains(opened)) << opened.x() << ", " << opened.y() << " "
                                                   << opened.width() << " x " << opened.height();
    }
}

} // namespace
