/*
 * Checks the small tool window that shows one check box per cover piece and saves the current
 * scene as a cut-out. Boxes and cover are tied both ways: a click changes Covered and composes the
 * scene, and each composition tested here, wherever it came from, brings the ticks into line.
 * Saving runs from a proposed name through the save dialog and a possible question about replacing
 * to a file under the lower-cased name. The fixtures set up the picture by hand, and dialog
 * answers have to be queued before the click; without one the dialog is cancelled.
 */
#include "pictures/Unit3.h"
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "game/Game.h"
#include "pictures/CutOutName.h"
#include "pictures/PictureFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A scripted platform that can act while the save dialog is open.
class SaveDialogPlatform : public FakePlatform {
public:
    // Runs after the save button was pressed and before the dialog's answer is returned, which
    // lets a test change the game in between.
    std::function<void()> whileSaveDialogOpen;

    std::optional<QString> saveFile(const QString& startFolder, const QString& fileName,
                                    const QString& filter, const QString& defaultExtension) override
    {
        // Calling an empty std::function throws, and most tests leave the hook unset.
        if (whileSaveDialogOpen)
            whileSaveDialogOpen();
        return FakePlatform::saveFile(startFolder, fileName, filter, defaultExtension);
    }
};

// One plain colour for the whole picture, so that a single pixel tells whether a piece is open or
// covered.
const QColor pictureColour(200, 150, 100);

class Unit3Test : public testing::Test {
protected:
    Unit3Test()
    {
        random.seed(3);
        // Has to come before the window is made, since its place is worked out from the screen:
        // 1280 - 140 = 1140 from the left.
        platform.setPrimarySize(QSize(1280, 1024));
        // The tests compare single pixels of the cover exactly, so noise is kept out.
        parts(game).settings.NoiseEnabled = false;
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(pictureColour);
        parts(game).picture.PictureBitmap = picture;
        parts(game).picture.PictureWidth = 160;
        parts(game).picture.PictureHeight = 120;
        // Same size as the picture, only moved down by 24.
        parts(game).picture.Image1 = QRect(0, 24, 160, 120);
        // Made last, so that it finds the screen and the picture in place.
        window = std::make_unique<TForm3>(game);
    }

    // Opens exactly the given pieces and composes the scene as the uncover steps do.
    void openOnly(std::initializer_list<int> open)
    {
        // 1 means covered and 0 open. Everything is covered first, so that pieces left open
        // earlier do not remain.
        parts(game).revealState.setAll(1);
        for (int k : open)
            parts(game).revealState.Covered[k] = 0;
        // Writing Covered changes the state alone; composing is what brings the scene and the
        // ticks after it.
        GameTestAccess::ComposeScene(game, true);
    }

    // Covered is the reference here; both the visible box and the game's own record of ticks have
    // to agree with it for each piece.
    void expectBoxesShowTheCover()
    {
        for (int k = 0; k < CoverTile::Count; ++k) {
            SCOPED_TRACE(k);
            const bool open = parts(game).revealState.Covered[k] == 0;
            EXPECT_EQ(window->TileCheckBox(k)->isChecked(), open);
            EXPECT_EQ(game.tiles().isTicked(k), open);
        }
    }

    // The middle of the scene lies under the oval, piece 0, so this pixel follows that piece.
    QColor sceneCentre() const
    {
        const QImage& scene = game.scene().SceneBitmap();
        return scene.pixelColor(scene.width() / 2, scene.height() / 2);
    }

    // A failed ASSERT leaves only this helper, not the calling test. It also requires the function
    // to return void.
    void showWindow()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    SaveDialogPlatform platform;
    Random random;
    Game game{platform, random};
    // Declared after the game, so it is destroyed first and never outlives the game it refers to.
    std::unique_ptr<TForm3> window;
};

// The window is checked twice, because its frame is known only once it is shown: before that the
// inner width is 140, afterwards the outer width is.
TEST_F(Unit3Test, WindowAsDesigned)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Auschnitt speichern"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_FALSE(window->isModal());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(1280 - 140, 0));
    EXPECT_EQ(window->size(), QSize(140, 152));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());

    // The oval sits in the middle and pieces 1 to 16 run clockwise around it, from just right of
    // the top centre (70, 10) to just left of it (50, 10).
    const QPoint positions[17] = {
        {60, 60},  {70, 10},  {90, 10},  {110, 30}, {110, 50}, {110, 70},
        {110, 90}, {90, 110}, {70, 110}, {50, 110}, {30, 110}, {10, 90},
        {10, 70},  {10, 50},  {10, 30},  {30, 10},  {50, 10},
    };
    for (int k = 0; k < CoverTile::Count; ++k) {
        SCOPED_TRACE(k);
        const QCheckBox* box = window->TileCheckBox(k);
        EXPECT_EQ(box->geometry(), QRect(positions[k], QSize(13, 13)));
        EXPECT_EQ(box->text(), QString::number(k));
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(window->BSpeichern()->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(window->BSpeichern()->geometry(), QRect(0, 130, 70, 22));
    EXPECT_EQ(window->BSchliessen()->text(), QStringLiteral("Schliessen"));
    EXPECT_EQ(window->BSchliessen()->geometry(), QRect(70, 130, 65, 22));

    // Once shown, the frame is known: the outer width is 140 and the window sits in the
    // screen's top-right corner, its frame included.
    showWindow();
    // The outer width stays at 140, so the inner width must have shrunk by this amount. Without a
    // frame the two would be equal and the checks below would prove nothing.
    const int frame = window->frameGeometry().width() - window->width();
    EXPECT_GT(frame, 0) << "the test platform draws no frame";
    EXPECT_EQ(window->frameGeometry().width(), 140);
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(1280 - 140, 0));
    EXPECT_EQ(window->height(), 152);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // The user may move it later; it stays where put.
    window->move(300, 200);
    // Lets pending events run, so that a late return to the corner would show.
    QTest::qWait(20);
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(300, 200));
    QTest::mouseClick(window->BSchliessen(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

// The corner is the top right of the screen itself: 1280 + 1920 - 140 = 3060 for the right-hand
// screen. For the left-hand one it is -1024 + 1024 - 140 = -140, at that screen's own top of 200.
TEST_F(Unit3Test, StandsInTheCornerOfTheScreenThatHoldsTheMainWindow)
{
    const struct {
        QRect screen;
        QPoint corner;
    } cases[] = {
        {{1280, 0, 1920, 1080}, {1280 + 1920 - 140, 0}},
        {{-1024, 200, 1024, 768}, {-140, 200}},
    };
    for (const auto& c : cases) {
        // Keeps the first screen and drops the one added by the previous case, so index 1 is
        // always the screen of this case.
        platform.screenList.resize(1);
        platform.screenList.push_back(FakePlatform::plainScreen(c.screen));
        platform.mainWindowScreen = 1;
        // A window of its own, because the screen list is read when the window is made; the
        // fixture's window was placed before these screens existed.
        TForm3 created(game);
        EXPECT_EQ(created.pos(), c.corner);
        // Back on the primary display, its corner again.
        platform.mainWindowScreen = 0;
        created.PlaceInScreenCorner();
        EXPECT_EQ(created.pos(), QPoint(1280 - 140, 0));
    }
}

TEST_F(Unit3Test, ClickingABoxOpensOrCoversItsPieceAndComposesOnce)
{
    // Only the oval is left covered, so the centre pixel shows the cover at first.
    openOnly({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    showWindow();
    ASSERT_NE(sceneCentre(), pictureColour);

    // The oval: at once in the scene, and back again.
    QCheckBox* oval = window->TileCheckBox(CoverTile::Oval);
    // The generation grows with each composition. Exactly one more after a click means that
    // setting the ticks from the new scene does not count as another click and compose again.
    auto generation = game.scene().Generation();
    // (6, 6) is the middle of a box of 13 by 13, so the click lands on the box itself.
    QTest::mouseClick(oval, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(game.revealState().Covered[0], 0);
    EXPECT_TRUE(game.tiles().isTicked(0));
    EXPECT_EQ(sceneCentre(), pictureColour);
    EXPECT_EQ(game.scene().Generation(), generation + 1);

    generation = game.scene().Generation();
    QTest::mouseClick(oval, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(game.revealState().Covered[0], 1);
    EXPECT_FALSE(game.tiles().isTicked(0));
    EXPECT_NE(sceneCentre(), pictureColour);
    EXPECT_EQ(sceneCentre(), game.scene().FillColor());
    EXPECT_EQ(game.scene().Generation(), generation + 1);

    // Every box belongs to its own piece and to no other.
    for (int k = 0; k < CoverTile::Count; ++k) {
        SCOPED_TRACE(k);
        // This must be a copy, as the click changes the original. Comparing the whole array
        // afterwards also reveals a box that moves a piece other than its own. In this loop the
        // oval is opened and the sixteen other pieces are covered one after the other.
        const auto before = parts(game).revealState.Covered;
        QTest::mouseClick(window->TileCheckBox(k), Qt::LeftButton, {}, QPoint(6, 6));
        auto expected = before;
        expected[k] = before[k] == 1 ? 0 : 1;
        EXPECT_EQ(game.revealState().Covered, expected);
        expectBoxesShowTheCover();
    }
}

// The window is never shown here, yet its boxes have to be right at once when it opens. After a
// reset one piece is open, after the full view all 17, counted over pieces 0 to 16 inclusive.
TEST_F(Unit3Test, BoxesFollowTheCompositionWhileTheWindowIsHidden)
{
    GameTestAccess::ResetReveal(game);
    EXPECT_EQ(game.tiles().tickedCount(0, 16), 1);
    expectBoxesShowTheCover();
    game.fullView();
    EXPECT_EQ(game.tiles().tickedCount(0, 16), 17);
    expectBoxesShowTheCover();
    EXPECT_FALSE(window->isVisible());

    // A window made later shows the state as it is; a destroyed one is no longer told.
    window.reset();
    // Composes while no window exists: a connection left over from the destroyed one would reach
    // freed memory here.
    GameTestAccess::ResetReveal(game);
    window = std::make_unique<TForm3>(game);
    expectBoxesShowTheCover();
}

// Gives the game a picture path inside a temporary folder. The file Hund.JPG itself is not
// created, since the proposal needs only the name.
class Unit3SaveTest : public Unit3Test {
protected:
    Unit3SaveTest()
    {
        // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor
        // does not allow that.
        EXPECT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        parts(game).settings.CurrentPicturePath = folder + QStringLiteral("Hund.JPG");
    }

    // Folders and hidden files are listed too, so a leftover temporary file or an empty cut-out
    // folder would show up.
    QStringList folderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QString folder;
};

// Five open pieces give the number 05, and the extension is .jpg whatever the case of the
// picture's own. The cut-out folder is made so the dialog can start in it and is removed again
// when it stays empty.
TEST_F(Unit3SaveTest, ProposesTheNameAndCancelWritesNothing)
{
    openOnly({2, 3, 4, 5, 6});
    showWindow();
    QTest::mouseClick(window->BSpeichern(), Qt::LeftButton);

    ASSERT_EQ(platform.saveRequests.size(), 1u);
    const auto& request = platform.saveRequests.front();
    EXPECT_EQ(request.startFolder, folder + QStringLiteral("Ausschnitte/"));
    EXPECT_EQ(request.fileName, QStringLiteral("Hund_05.jpg"));
    EXPECT_EQ(request.filter, QStringLiteral("JPG-Dateien (*.jpg)|*.jpg|Alle Dateien (*.*)|*.*"));
    EXPECT_EQ(request.defaultExtension, QStringLiteral("jpg"));
    EXPECT_TRUE(folderEntries().isEmpty()) << "the cut-out folder made for the dialog is gone";
    EXPECT_TRUE(platform.messages.isEmpty());
}

// A cut-out saved under the proposal lies in the cut-out folder, where the next-picture
// step does not look: it never comes up in the game, covers and all.
TEST_F(Unit3SaveTest, ACutOutSavedAsProposedStaysOutOfTheGame)
{
    // An empty file is enough, as the folder scan goes by the name and does not read the picture.
    QFile picture(folder + QStringLiteral("Hund.JPG"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    openOnly({2, 3, 4, 5, 6});
    window->BSpeichernClick(); // cancelled: shows the proposal
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    const auto proposal = platform.saveRequests.front();
    platform.saveAnswers.push_back(proposal.startFolder + proposal.fileName);
    window->BSpeichernClick();

    const QString saved = folder + QStringLiteral("Ausschnitte/hund_05.jpg");
    EXPECT_FALSE(QImage(saved).isNull());
    EXPECT_EQ(PictureFolder::ScanPictureFolder(folder),
              QStringList{folder + QStringLiteral("Hund.JPG")});
    // The next proposal looks in the cut-out folder for a free name.
    window->BSpeichernClick();
    // hund_05.jpg takes the name Hund_05.jpg although the case differs, so the proposal moves on
    // to the letter a.
    EXPECT_EQ(platform.saveRequests.back().fileName, QStringLiteral("Hund_05a.jpg"));
    EXPECT_TRUE(QFileInfo(saved).exists()) << "a folder with a cut-out in it stays";
}

// Where the cut-out folder cannot be made (here a file holds its name), the dialog starts in
// the picture's folder, as before.
TEST_F(Unit3SaveTest, WithoutACutOutFolderTheDialogStartsInThePicturesFolder)
{
    QFile blocker(folder + QStringLiteral("Ausschnitte"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window->BSpeichernClick();
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests.front().startFolder, folder);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Ausschnitte")});
}

// The dialog's answer is Hund_05.jpg, the file on disk is hund_05.jpg, and the next proposal still
// recognises that the name is taken.
TEST_F(Unit3SaveTest, WritesTheConfirmedNameInLowerCaseAndSkipsItLater)
{
    openOnly({2, 3, 4, 5, 6});
    showWindow();
    // These three are copies from before the save, so that the checks further down can show that
    // saving changed neither the cover nor the scene.
    const auto covered = parts(game).revealState.Covered;
    const auto generation = game.scene().Generation();
    const QImage scene = game.scene().SceneBitmap();

    const QString cutOuts = folder + QStringLiteral("Ausschnitte/");
    platform.saveAnswers.push_back(cutOuts + QStringLiteral("Hund_05.jpg"));
    window->BSpeichernClick();
    EXPECT_EQ(QDir(cutOuts).entryList(QDir::Files), QStringList{QStringLiteral("hund_05.jpg")});
    const QImage written(cutOuts + QStringLiteral("hund_05.jpg"));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), scene.size());
    const QPoint centre(scene.width() / 2, scene.height() / 2);
    // JPEG is lossy, so the colour has to be close but not equal.
    EXPECT_NEAR(written.pixelColor(centre).red(), scene.pixelColor(centre).red(), 8);
    EXPECT_TRUE(platform.messages.isEmpty());

    // Saving touches neither the game nor the window.
    EXPECT_EQ(game.revealState().Covered, covered);
    EXPECT_EQ(game.scene().Generation(), generation);
    EXPECT_TRUE(window->isVisible());

    window->BSpeichernClick();
    ASSERT_EQ(platform.saveRequests.size(), 2u);
    EXPECT_EQ(platform.saveRequests.back().fileName, QStringLiteral("Hund_05a.jpg"));
}

TEST_F(Unit3SaveTest, SavesTheSceneOfTheMomentOfTheClick)
{
    GameTestAccess::ResetReveal(game);
    ASSERT_NE(sceneCentre(), pictureColour);
    const QColor coverColour = sceneCentre();
    // The game goes on while the dialog is open.
    platform.whileSaveDialogOpen = [this] { game.fullView(); };
    platform.saveAnswers.push_back(folder + QStringLiteral("Hund_01.jpg"));
    window->BSpeichernClick();

    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests.front().fileName, QStringLiteral("Hund_01.jpg"));
    // Proves that the game really moved on during the dialog; otherwise the colour checks on the
    // file would mean little.
    ASSERT_EQ(sceneCentre(), pictureColour);
    const QImage written(folder + QStringLiteral("hund_01.jpg"));
    ASSERT_FALSE(written.isNull());
    const QColor got = written.pixelColor(written.width() / 2, written.height() / 2);
    EXPECT_NEAR(got.red(), coverColour.red(), 8);
    EXPECT_NEAR(got.green(), coverColour.green(), 8);
    EXPECT_NEAR(got.blue(), coverColour.blue(), 8);
}

TEST_F(Unit3SaveTest, AFailedWriteIsReportedAndLeavesNoFile)
{
    // The unnamed QFile is destroyed at the end of the statement, which closes it and leaves an
    // empty file behind.
    ASSERT_TRUE(QFile(folder + QStringLiteral("datei")).open(QIODevice::WriteOnly));
    game.fullView();
    showWindow();
    // Two ways to fail: a folder that does not exist, and a plain file in the place of a folder.
    const QString targets[] = {folder + QStringLiteral("fehlt/Hund_17.jpg"),
                               folder + QStringLiteral("datei/Hund_17.jpg")};
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        platform.messages.clear();
        platform.saveAnswers.push_back(target);
        window->BSpeichernClick();

        // Only the file name is lower-cased, so the message speaks of fehlt/hund_17.jpg, the path
        // that was to be written.
        const QString written = CutOutName::LowerCaseFileName(target);
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_TRUE(platform.messages.front().startsWith(
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: ").arg(written)))
            << platform.messages.front().toStdString();
        // Neither a half-written file nor a cut-out folder may remain beside the file made above.
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("datei")});
        EXPECT_TRUE(window->isVisible());
    }
}

// Without a path there is neither a start folder nor a base name, and the proposal shrinks to the
// number of open pieces: _03.jpg for three.
TEST_F(Unit3SaveTest, WithoutAPictureThePathIsTheCountAlone)
{
    parts(game).settings.CurrentPicturePath.clear();
    openOnly({1, 2, 3});
    const QString previous = QDir::currentPath();
    // Relative paths now lead into the temporary folder, so nothing lands where the tests were
    // started. The old directory is restored before the checks, because a failing ASSERT would
    // skip it.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    window->BSpeichernClick();
    QDir::setCurrent(previous);

    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests.front().startFolder, QString());
    EXPECT_EQ(platform.saveRequests.front().fileName, QStringLiteral("_03.jpg"));
}

// The file is written under its lower-cased name; the question before replacing a file
// is asked for that name, whatever letter case the folder's file or the typed name has.
struct OverwriteCase {
    const char* name;
    QString existing; // a file already in the folder
    QString typed;    // the name confirmed in the dialog
    // True if the typed name, taken without regard to case, is that of the existing file.
    bool asked;
};

void PrintTo(const OverwriteCase& c, std::ostream* out)
{
    *out << c.name;
}

class Unit3OverwriteTest : public Unit3SaveTest, public testing::WithParamInterface<OverwriteCase> {
protected:
    // Puts the existing file in place before the test body runs. Its content is plain text, so it
    // cannot be mistaken for a written picture.
    Unit3OverwriteTest()
    {
        game.fullView();
        existingPath = folder + GetParam().existing;
        QFile file(existingPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OldContent);
    }

    // Gives an empty array for a file that cannot be opened, which never equals OldContent, so a
    // vanished file fails the check too.
    QByteArray contentOf(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr const char* OldContent = "das Bild, das schon da war";
    QString existingPath;
};

// After No the dialog opens again in the same folder with the name as typed. It finds no second
// answer, is cancelled, and that ends the round of asking.
TEST_P(Unit3OverwriteTest, NoKeepsTheFileAndLeadsBackToTheDialog)
{
    const OverwriteCase& c = GetParam();
    platform.saveAnswers.push_back(folder + c.typed);
    platform.yesNoAnswers.push_back(false);
    window->BSpeichernClick(); // the dialog shown again is cancelled

    const QString written = folder + c.typed.toLower();
    if (c.asked) {
        EXPECT_EQ(platform.questions, QStringList{CutOutExport::OverwriteQuestion.arg(written)});
        ASSERT_EQ(platform.saveRequests.size(), 2u) << "back to the dialog";
        EXPECT_EQ(platform.saveRequests.back().startFolder, folder);
        EXPECT_EQ(platform.saveRequests.back().fileName, c.typed);
        EXPECT_EQ(contentOf(existingPath), OldContent);
        EXPECT_EQ(folderEntries(), QStringList{c.existing});
    } else {
        EXPECT_TRUE(platform.questions.isEmpty());
        EXPECT_EQ(platform.saveRequests.size(), 1u);
        EXPECT_FALSE(QImage(written).isNull());
        // The cut-out went to another name, so the old file has to be untouched without any
        // question.
        EXPECT_EQ(contentOf(existingPath), OldContent);
    }
}

// The old content is not an image, so loading one of the scene's size from the lower-cased path
// proves that the new file was written.
TEST_P(Unit3OverwriteTest, YesWritesTheLowerCasedName)
{
    const OverwriteCase& c = GetParam();
    platform.saveAnswers.push_back(folder + c.typed);
    platform.yesNoAnswers.push_back(true);
    window->BSpeichernClick();

    const QString written = folder + c.typed.toLower();
    EXPECT_EQ(platform.questions.size(), c.asked ? 1 : 0);
    EXPECT_EQ(platform.saveRequests.size(), 1u);
    const QImage image(written);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), game.scene().SceneBitmap().size());
}

// A cut-out the quiz master made read-only stays as it is, even after Yes to replacing it.
TEST_F(Unit3SaveTest, AReadOnlyCutOutIsNotReplacedAndTheMessageSaysWhy)
{
    game.fullView();
    const QString path = folder + QStringLiteral("zebra.jpg");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("das alte Bild");
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    // The inode tells a file left alone from one replaced by another of the same content. On POSIX
    // systems a file without write permission can still be replaced by renaming, since that
    // depends on the folder's permissions.
    const ino_t inode = inodeOf(path);
    platform.saveAnswers.push_back(path);
    platform.yesNoAnswers.push_back(true);
    window->BSpeichernClick();

    EXPECT_EQ(platform.messages,
              QStringList{QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: Die "
                                         "Datei ist schreibgeschützt.")
                              .arg(path)});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("das alte Bild"));
    EXPECT_EQ(inodeOf(path), inode);
}

// The umlaut case needs lower-casing beyond ASCII, as Ä and ä have to count as one letter.
// Zebra_17.jpg is another name than zebra.jpg, so it is written without a question.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unit3OverwriteTest,
    testing::Values(OverwriteCase{"TypedInOtherCaseThanTheFile", "zebra.jpg", "Zebra.jpg", true},
                    OverwriteCase{"TypedAsTheFileIs", "zebra.jpg", "zebra.jpg", true},
                    OverwriteCase{"FileInCapitals", "ZEBRA.JPG", "zebra.jpg", true},
                    OverwriteCase{"FileInCapitalsTypedMixed", "ZEBRA.JPG", "ZeBrA.jpg", true},
                    OverwriteCase{"UmlautsInOtherCase", "Äffchen.jpg", "äFFCHEN.jpg", true},
                    OverwriteCase{"AnotherName", "zebra.jpg", "Zebra_17.jpg", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
