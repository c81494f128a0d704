/*
 * Drives a Game on a scripted platform to pin down how the next picture is found: in sequence, by
 * random draw, through the picture dialog or after a folder choice. A test writes the game's state
 * directly through parts(game), queues the dialog answers, calls one game method and then compares
 * messages, dialog requests and state. The folder part of CurrentPicturePath decides where
 * pictures are looked for, and the shown list is the memory that the random draw avoids. Answers
 * have to be queued before the call that opens the dialog; a dialog without a queued answer counts
 * as cancelled.
 */
#include "pictures/PictureNavigator.h"

#include "GameFixture.h"
#include "ScratchFolder.h"
#include "pictures/PictureFolder.h"
#include "scoring/ScoringRules.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

namespace {

using PictureFolder::NoPicturePlaceholder;
using FolderAnswer = Platform::FolderAnswer;

// Label and pattern alternate between the bars, as in "Bitmaps (*.bmp)|*.bmp". The tests compare
// the whole string with the filter the dialog received, so a change in order or spelling has to be
// made on both sides.
const QString PictureFilter = QStringLiteral(
    "Alle Bilder "
    "(*.jpg;*.jpeg;*.jpe;*.jfif;*.bmp;*.png;*.webp;*.heic;*.heif;*.avif;*.tif;*.tiff;*.gif)|"
    "*.jpg;*.jpeg;*.jpe;*.jfif;*.bmp;*.png;*.webp;*.heic;*.heif;*.avif;*.tif;*.tiff;*.gif|"
    "JPG oder BMP (*.jpg;*.bmp)|*.jpg;*.bmp|JPEG-Grafikdatei (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|PNG-Bilder (*.png)|*.png|WebP-Bilder (*.webp)|*.webp|"
    "HEIC-Bilder (*.heic)|*.heic|HEIF-Bilder (*.heif)|*.heif|AVIF-Bilder (*.avif)|*.avif|"
    "TIFF-Bilder (*.tif;*.tiff)|*.tif;*.tiff|GIF-Bilder (*.gif)|*.gif|Alle (*.*)|*.*");
// The \r is the line break inside the message and belongs to the compared text.
const QString AllShownMessage =
    QStringLiteral("Alle Bilder wurden gezeigt!\rWähle gleiches oder neues Verzeichnis");
const QString NoAccessMessage =
    QStringLiteral("Auf das Verzeichnis kann zur Zeit nicht zugegriffen werden!");

// The folder is expected with its closing separator, because callers pass the same string to which
// they append the placeholder.
QString noPicturesMessage(const QString& folder)
{
    return QStringLiteral("Verzeichnis \"") + folder +
           QStringLiteral("\"enthält keine Bilder.\rBitte Verzeichnis mit Bildern und ein "
                          "Bild darin auswählen!");
}

// Logs picture and folder dialogs in the order they open, with their start folders.
class LoggingPlatform : public FakePlatform {
public:
    // Both kinds of dialog share one list, so their order relative to each other can be checked,
    // which separate lists of picture and folder requests cannot show.
    QStringList dialogs;

    std::optional<QString> openFile(const QString& startFolder, const QString& filter) override
    {
        // Logged before the scripted answer is fetched, so a cancelled dialog leaves an entry too.
        dialogs << "picture:" + startFolder;
        return FakePlatform::openFile(startFolder, filter);
    }
    FolderChoice chooseFolder(const QString& startFolder) override
    {
        dialogs << "folder:" + startFolder;
        return FakePlatform::chooseFolder(startFolder);
    }
};

// A game of its own for tests that run through several seeds.
struct FreshGame {
    // The constructor body runs after the members are built, so the generator starts at the seed
    // when the test makes its first call, whatever the construction of the game did with it.
    explicit FreshGame(unsigned seed) { random.seed(seed); }
    LoggingPlatform platform;
    Random random;
    // Must stay the last member: it is built from platform and random, and members are destroyed
    // in reverse order, so both still exist while the game goes away.
    Game game{platform, random};
};

// Adds a scratch folder for real picture files and a counter for the game's requests to close the
// settings window.
class PictureNavigatorTest : public GameFixture {
protected:
    // Counts from the moment of the call on, so it has to run before the action under test.
    void countCloseRequests()
    {
        QObject::connect(&game, &Game::settingsCloseRequested, [this] { ++closeRequests; });
    }

    ScratchFolder folder;
    int closeRequests = 0;
};

// The scan sorts without regard to case, so files made as c, A, b are played as A, b, c and then A
// again. A current name that the list does not hold leads to the first picture.
TEST_F(PictureNavigatorTest, SequenceGoesOnFromTheCurrentPictureAndWraps)
{
    for (const char* name : {"c.bmp", "A.bmp", "b.bmp"})
        folder.addPicture(name);
    // Chosen in the picture dialog under "Alle (*.*)", not listed by the scan.
    folder.addFile("x.jpeg.txt");
    // 1 plays the folder in sequence, 0 draws at random.
    parts(game).settings.PictureOrder = 1;

    struct Case {
        QString current, expected;
    };
    // The placeholder stands for "no picture yet" and leads to the first one. B.BMP differs from
    // b.bmp only in case and counts as not found, hence A.bmp; a match that ignored case would go
    // on to c.bmp.
    const Case cases[] = {
        {NoPicturePlaceholder, "A.bmp"}, {"A.bmp", "b.bmp"}, {"b.bmp", "c.bmp"}, {"c.bmp", "A.bmp"},
        {"x.jpeg.txt", "A.bmp"},         {"B.BMP", "A.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.toStdString());
        parts(game).settings.CurrentPicturePath = folder.pathOf(c.current);
        // The list's text runs the paths together without a separator, so it has to be empty
        // before each case for the comparison with a single path to hold.
        parts(game).shownList.clear();
        // Set to false beforehand, so that a true value afterwards can only come from this call.
        parts(game).scoreboard.ButtonVisible.fill(false);
        // The round keeps counting through the cases, so each case compares with its own starting
        // value.
        const int round = parts(game).scoreboard.Round;

        game.nextPicture();

        EXPECT_EQ(game.settings().CurrentPicturePath, folder.pathOf(c.expected));
        EXPECT_EQ(game.shownList().text(), folder.pathOf(c.expected));
        EXPECT_EQ(game.scoreboard().Round, round + 1);
        EXPECT_TRUE(game.scoreboard().ButtonVisible[1]) << "group fields not refreshed";
    }
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.openRequests.empty());
}

// Only the uncover step ends the full view: a picture reached by "Nächstes Bild wählen"
// after the full view of the last one may be scored at once, under its cover, with all
// sixteen points.
TEST_F(PictureNavigatorTest, TheNextPictureByTheMenuKeepsScoringOpen)
{
    for (const char* name : {"a.bmp", "b.bmp"})
        folder.addPicture(name);
    parts(game).settings.PictureOrder = 1;
    parts(game).settings.CurrentPicturePath = folder.pathOf(QStringLiteral("a.bmp"));
    game.BildLadenNachGbmp(parts(game).settings.CurrentPicturePath);
    game.fullView();
    // Without the full view to begin with, the check after nextPicture would say nothing about the
    // flag being kept.
    ASSERT_TRUE(game.revealState().FullView);

    game.nextPicture();
    ASSERT_EQ(game.settings().CurrentPicturePath, folder.pathOf(QStringLiteral("b.bmp")));
    EXPECT_TRUE(game.revealState().anyCovered());
    // Both hold at once: the new picture lies under its cover while the flag set for the last one
    // still stands. The award below depends on this combination.
    EXPECT_TRUE(game.revealState().FullView);

    game.award(1);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(platform.waves.size(), 1u);
    EXPECT_EQ(game.scoreboard().Scores[1], 16);

    game.uncoverStep();
    EXPECT_FALSE(game.revealState().FullView) << "the uncover step ends it";
}

// A path such as "a.bmp" names no folder that could be scanned, so the step ends without a load, a
// message or a dialog in either order. An entirely empty path behaves differently and opens the
// picture dialog, as the next test shows.
TEST_F(PictureNavigatorTest, PathWithoutFolderPartDoesNothing)
{
    for (int order : {0, 1}) {
        SCOPED_TRACE(order);
        parts(game).settings.PictureOrder = order;
        parts(game).settings.CurrentPicturePath = "a.bmp";
        game.nextPicture();
        EXPECT_EQ(game.settings().CurrentPicturePath, "a.bmp");
    }
    // Checked once after the loop, since nothing resets these values: a single load or dialog in
    // either order would show here.
    EXPECT_EQ(game.scoreboard().Round, 0);
    EXPECT_TRUE(game.shownList().text().isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.openRequests.empty());
    EXPECT_TRUE(platform.folderRequests.isEmpty());
}

// With no path at all there is nothing to scan, so nextPicture hands over to the picture dialog
// and the file chosen there is loaded as the next round.
TEST_F(PictureNavigatorTest, EmptyPathOpensThePictureDialogWhichLoadsTheChoice)
{
    const QString chosen = folder.addPicture("b.bmp");
    platform.openAnswers.push_back(chosen);
    // A value to lose: the check below that the field is empty would otherwise pass without any
    // clearing.
    parts(game).scoreboard.AwardedPictures = "A";

    game.nextPicture();

    ASSERT_EQ(platform.openRequests.size(), 1u);
    // There is no path to take a folder from, so the dialog gets an empty start folder.
    EXPECT_EQ(platform.openRequests[0].startFolder, "");
    EXPECT_EQ(platform.openRequests[0].filter, PictureFilter);
    EXPECT_EQ(game.settings().CurrentPicturePath, chosen);
    EXPECT_EQ(game.scoreboard().Round, 1);
    EXPECT_TRUE(game.scoreboard().AwardedPictures.isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());
}

// Three kinds of folder lead to the same answer in both orders: an empty one, one that holds only
// files not counted as pictures, and one that does not exist.
TEST_F(PictureNavigatorTest, FolderWithoutPicturesSaysSoThenOpensThePictureDialog)
{
    const ScratchFolder empty;
    const ScratchFolder others;
    // None of these may be listed: the last extension decides, so c.jpeg.txt is a text file, and
    // .x.jpg is left out because its name begins with a dot.
    for (const char* name : {"notes.txt", ".x.jpg", "c.jpeg.txt", "d.png.txt"})
        others.addFile(name);
    // Only the path is formed, the folder is never created. It ends in a slash because the
    // placeholder is appended to it.
    const QString missing = folder.pathOf("fehlt/");

    for (int order : {0, 1}) {
        for (const QString& pictureFolder : {empty.path(), others.path(), missing}) {
            SCOPED_TRACE(pictureFolder.toStdString() + " order " + std::to_string(order));
            // Emptied on each pass, since the checks below expect exactly one message and one
            // request.
            platform.messages.clear();
            platform.openRequests.clear();
            parts(game).settings.PictureOrder = order;
            parts(game).settings.CurrentPicturePath = pictureFolder + NoPicturePlaceholder;
            // No pass can open 99 dialogs, so the comparison with 0 also fails if the message
            // never came.
            std::size_t dialogsAtMessage = 99;
            // Runs while the message is being shown and notes how many picture dialogs had opened
            // by then. It refers to a local of this pass and is replaced on the next, so no
            // further message may be provoked after the loop.
            platform.onMessage = [&](const QString&) {
                dialogsAtMessage = platform.openRequests.size();
            };

            game.nextPicture();

            EXPECT_EQ(platform.messages, QStringList{noPicturesMessage(pictureFolder)});
            EXPECT_EQ(dialogsAtMessage, 0u) << "the message comes before the dialog";
            ASSERT_EQ(platform.openRequests.size(), 1u);
            EXPECT_EQ(platform.openRequests[0].startFolder, pictureFolder);
            EXPECT_EQ(platform.openRequests[0].filter, PictureFilter);
        }
    }
    // The dialogs had no queued answer and were cancelled, so none of the six passes counted a
    // round.
    EXPECT_EQ(game.scoreboard().Round, 0);
    EXPECT_TRUE(platform.folderRequests.isEmpty());
}

// With five pictures, steps one to five load each picture once, the sixth only reports that all
// were shown, and the seventh draws again and brings the round to 6.
TEST_F(PictureNavigatorTest, RandomOrderShowsEveryPictureOnceThenStartsAgain)
{
    QStringList pictures;
    for (const char* name : {"e.bmp", "a.bmp", "d.bmp", "b.bmp", "c.bmp"})
        pictures << folder.addPicture(name);

    // Several seeds, each with a game of its own, so that the result does not hang on one lucky
    // order of draws.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        FreshGame fresh(seed);
        Game& g = fresh.game;
        parts(g).settings.PictureOrder = 0;
        parts(g).settings.CurrentPicturePath = folder.pathOf(NoPicturePlaceholder);

        // A set ignores repeats, so its size matches the step number only while each step brings a
        // picture not seen before.
        std::set<QString> loaded;
        for (int step = 1; step <= pictures.size(); ++step) {
            g.nextPicture();
            EXPECT_TRUE(pictures.contains(g.settings().CurrentPicturePath));
            loaded.insert(parts(g).settings.CurrentPicturePath);
            EXPECT_EQ(loaded.size(), static_cast<std::size_t>(step)) << "shown twice";
        }
        EXPECT_TRUE(fresh.platform.messages.isEmpty());
        // Kept for comparison, because the step that reports the end must leave the current path
        // alone.
        const QString last = parts(g).settings.CurrentPicturePath;

        // All shown: told, memory emptied, folder dialog offered (and cancelled), nothing
        // loaded in this step.
        QStringList dialogsAtMessage{"not shown"};
        // The starting entry "not shown" would make the isEmpty check fail if no message came; an
        // empty log at that moment proves that the message precedes the folder dialog.
        fresh.platform.onMessage = [&](const QString&) {
            dialogsAtMessage = fresh.platform.dialogs;
        };
        g.nextPicture();
        EXPECT_EQ(fresh.platform.messages, QStringList{AllShownMessage});
        EXPECT_TRUE(dialogsAtMessage.isEmpty());
        EXPECT_TRUE(g.shownList().text().isEmpty());
        EXPECT_EQ(fresh.platform.dialogs, QStringList{"folder:" + folder.path()});
        EXPECT_EQ(g.scoreboard().Round, pictures.size());
        EXPECT_EQ(g.settings().CurrentPicturePath, last);

        // The next step draws among all pictures again.
        g.nextPicture();
        EXPECT_EQ(g.scoreboard().Round, pictures.size() + 1);
        EXPECT_TRUE(pictures.contains(g.settings().CurrentPicturePath));
        // Still the one message from the step before: the emptied memory lets this draw succeed
        // without another report.
        EXPECT_EQ(fresh.platform.messages.size(), 1);
    }
}

// Whatever loaded a picture, the dialog or the sequence, the random order skips it; and a
// loaded a.jpg.bmp hides a.jpg, whose path it begins with.
TEST_F(PictureNavigatorTest, PicturesLoadedOtherwiseCountAsShown)
{
    folder.addFile("a.jpg");
    folder.addFile("a.jpg.bmp");
    folder.addPicture("b.bmp");
    folder.addPicture("c.bmp");

    // Each seed has to give the same result, since by the last step c.bmp is the only picture left
    // to draw.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        FreshGame fresh(seed);
        Game& g = fresh.game;
        fresh.platform.openAnswers.push_back(folder.pathOf("a.jpg.bmp"));
        g.pictureDialog();
        // In sequence a.jpg.bmp is followed by b.bmp. The shown list then holds these two, and
        // a.jpg is hidden as the beginning of a.jpg.bmp, which leaves c.bmp for the random step.
        parts(g).settings.PictureOrder = 1;
        g.nextPicture();
        ASSERT_EQ(g.settings().CurrentPicturePath, folder.pathOf("b.bmp"));

        parts(g).settings.PictureOrder = 0;
        g.nextPicture();
        EXPECT_EQ(g.settings().CurrentPicturePath, folder.pathOf("c.bmp"));
        // One round each for the dialog, the sequence and the random draw: all three roads count
        // alike.
        EXPECT_EQ(g.scoreboard().Round, 3);
        EXPECT_FALSE(fresh.platform.messages.contains(AllShownMessage));
    }
}

// The pick returns an index into the list it is given. With /p/B.bmp shown, /p/b.bmp is still
// free, so index 0 comes back; a comparison that ignored case would find nothing left and report
// all pictures as shown.
TEST_F(PictureNavigatorTest, ShownTestIsExactInCase)
{
    parts(game).shownList.append("/p/B.bmp");
    EXPECT_EQ(GameTestAccess::navigator(game).PickUnshownPicture({"/p/b.bmp"}), 0);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(PictureNavigatorTest, TheOneUnshownPictureAmongAThousandIsAlwaysFound)
{
    QStringList list;
    // Padding to four digits makes the index readable in the name: entry 617 is /p/Bild0617.jpg.
    for (int i = 0; i < 1000; ++i)
        list << QStringLiteral("/p/Bild%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    std::vector<int> loadOrder(1000);
    std::iota(loadOrder.begin(), loadOrder.end(), 0);
    // The paths enter the list in a shuffled order, so the search cannot lean on it being sorted.
    // The fixed seed keeps the order the same on every run.
    std::shuffle(loadOrder.begin(), loadOrder.end(), std::mt19937(3));
    for (int i : loadOrder) {
        if (i != 617)
            parts(game).shownList.append(list[i]);
    }
    // The pick does not record its result in the shown list, so 617 remains the one right answer
    // for all 300 seeds. A search that drew blindly and gave up after some tries would sooner or
    // later miss a one in a thousand hit.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        GameTestAccess::random(game).seed(seed);
        ASSERT_EQ(GameTestAccess::navigator(game).PickUnshownPicture(list), 617) << "seed " << seed;
    }
    EXPECT_TRUE(platform.messages.isEmpty());
}

// Seven of ten pictures are shown, which leaves 3, 6 and 9, the last index among them. If the
// three are equally likely, the odds of missing a given one in 200 draws are (2/3) to the power of
// 200, so the full set is expected.
TEST_F(PictureNavigatorTest, EveryUnshownPictureCanComeUpAndNoShownOne)
{
    QStringList list;
    for (int i = 0; i < 10; ++i)
        list << QStringLiteral("/p/%1.bmp").arg(i);
    for (int i : {0, 1, 2, 4, 5, 7, 8})
        parts(game).shownList.append(list[i]);
    std::set<int> drawn;
    for (int draw = 0; draw < 200; ++draw)
        drawn.insert(GameTestAccess::navigator(game).PickUnshownPicture(list));
    EXPECT_EQ(drawn, (std::set<int>{3, 6, 9}));
}

// The field is cleared by opening the dialog, not by loading a picture: the first call is
// cancelled and clears it, the second loads a choice and clears it too.
TEST_F(PictureNavigatorTest, PictureDialogClearsAwardedPicturesWhateverTheAnswer)
{
    // This file is never created; the dialog only needs the folder part of the path as its start.
    parts(game).settings.CurrentPicturePath = folder.pathOf("a.bmp");
    parts(game).scoreboard.AwardedPictures = "AB";
    game.pictureDialog();

    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_EQ(platform.openRequests[0].startFolder, folder.path());
    EXPECT_EQ(platform.openRequests[0].filter, PictureFilter);
    EXPECT_TRUE(game.scoreboard().AwardedPictures.isEmpty());
    EXPECT_EQ(game.settings().CurrentPicturePath, folder.pathOf("a.bmp"));
    EXPECT_EQ(game.scoreboard().Round, 0);

    const QString chosen = folder.addPicture("z.bmp");
    platform.openAnswers.push_back(chosen);
    parts(game).scoreboard.AwardedPictures = "C";
    game.pictureDialog();
    EXPECT_TRUE(game.scoreboard().AwardedPictures.isEmpty());
    EXPECT_EQ(game.settings().CurrentPicturePath, chosen);
    // Exactly one path: the cancelled dialog before added nothing to the list.
    EXPECT_EQ(game.shownList().text(), chosen);
    EXPECT_EQ(game.scoreboard().Round, 1);
}

// One answer of the folder dialog with all that has to follow from it: the start folder it was
// given, the path afterwards, the messages and the number of close requests.
struct FolderCase {
    const char* name;
    QString current;
    Platform::FolderChoice answer;
    QString expectedStart;
    QString expectedPath;
    QStringList expectedMessages;
    // One request comes before the dialog. A cancelled dialog brings a second one, while a failed
    // or confirmed one does not.
    int expectedCloseRequests;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FolderCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FolderCase& c, std::ostream* out)
{
    *out << c.name;
}

class FolderChoiceTest : public PictureNavigatorTest,
                         public testing::WithParamInterface<FolderCase> {};

TEST_P(FolderChoiceTest, SetsThePlaceholderInTheChosenFolder)
{
    const FolderCase& c = GetParam();
    countCloseRequests();
    parts(game).settings.CurrentPicturePath = c.current;
    platform.folderAnswers.push_back(c.answer);

    game.chooseFolder();

    EXPECT_EQ(platform.folderRequests, QStringList{c.expectedStart});
    EXPECT_EQ(game.settings().CurrentPicturePath, c.expectedPath);
    EXPECT_EQ(platform.messages, c.expectedMessages);
    EXPECT_EQ(closeRequests, c.expectedCloseRequests);
    EXPECT_EQ(game.scoreboard().Round, 0) << "the folder choice loads nothing";
    EXPECT_TRUE(platform.openRequests.empty());
}

// A chosen folder gets its closing separator only if it lacks one: /neu/Bilder becomes
// /neu/Bilder/, while /neu/ stays. Folders are compared after tidying, so //alt/./ is the same as
// /alt. In the sub folder case the answer equals the current picture path as text but names
// another folder than /alt/, so it does get the placeholder.
INSTANTIATE_TEST_SUITE_P(
    Answers, FolderChoiceTest,
    testing::Values(
        FolderCase{"Chosen",
                   "/alt/x.bmp",
                   {FolderAnswer::Chosen, "/neu/Bilder"},
                   "/alt/",
                   "/neu/Bilder/" + NoPicturePlaceholder,
                   {},
                   1},
        FolderCase{"ChosenWithSeparator",
                   "/alt/x.bmp",
                   {FolderAnswer::Chosen, "/neu/"},
                   "/alt/",
                   "/neu/" + NoPicturePlaceholder,
                   {},
                   1},
        FolderCase{"ChosenFromPlaceholder",
                   "/alt/" + NoPicturePlaceholder,
                   {FolderAnswer::Chosen, "/neu"},
                   "/alt/",
                   "/neu/" + NoPicturePlaceholder,
                   {},
                   1},
        FolderCase{
            "Cancelled", "/alt/x.bmp", {FolderAnswer::Cancelled, ""}, "/alt/", "/alt/x.bmp", {}, 2},
        // The folder in use again keeps its picture; so does a dialog that cannot show,
        // which leaves the folder as it was.
        FolderCase{"SameFolder",
                   "/alt/x.bmp",
                   {FolderAnswer::Chosen, "/alt"},
                   "/alt/",
                   "/alt/x.bmp",
                   {},
                   1},
        FolderCase{"SameFolderSpelledOtherwise",
                   "/alt/x.bmp",
                   {FolderAnswer::Chosen, "//alt/./"},
                   "/alt/",
                   "/alt/x.bmp",
                   {},
                   1},
        FolderCase{"SubFolderOfTheSame",
                   "/alt/x.bmp",
                   {FolderAnswer::Chosen, "/alt/x.bmp"},
                   "/alt/",
                   "/alt/x.bmp/" + NoPicturePlaceholder,
                   {},
                   1},
        FolderCase{"Failed",
                   "/alt/x.bmp",
                   {FolderAnswer::Failed, ""},
                   "/alt/",
                   "/alt/x.bmp",
                   {NoAccessMessage},
                   1}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

// While no picture folder is known, the folder dialog starts among the demo pictures, so
// a first run needs only the dialog's confirmation; a known folder always comes first.
TEST(PictureNavigatorFirstRunTest, FolderDialogStartsInTheDemoFolderWhileNoFolderIsKnown)
{
    // Written without a closing slash: the dialog receives it unchanged, and the slash is added
    // only when the placeholder path is formed.
    const QString demo = QStringLiteral("/usr/share/quiblet/demo");
    struct Case {
        const char* name;
        QString current;
        QString demoFolder;
        Platform::FolderChoice answer;
        QString expectedStart;
        QString expectedPath;
    };
    // A failed dialog on the first run still takes the demo folder, so there is a folder to play,
    // whereas a cancelled one leaves the path as it was. "x.bmp" has no folder part and therefore
    // counts as no known folder.
    const Case cases[] = {
        {"first run confirmed",
         "",
         demo,
         {FolderAnswer::Chosen, demo},
         demo,
         demo + "/" + NoPicturePlaceholder},
        {"first run, dialog failed",
         "",
         demo,
         {FolderAnswer::Failed, ""},
         demo,
         demo + "/" + NoPicturePlaceholder},
        {"path without folder", "x.bmp", demo, {FolderAnswer::Cancelled, ""}, demo, "x.bmp"},
        {"known folder", "/alt/x.bmp", demo, {FolderAnswer::Cancelled, ""}, "/alt/", "/alt/x.bmp"},
        {"no demo folder", "", "", {FolderAnswer::Cancelled, ""}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame fresh(1);
        // The empty handler takes the settings window's place. With it connected the log holds the
        // folder dialog alone; the menu test below connects none and sees the picture dialog open
        // first.
        QObject::connect(&fresh.game, &Game::settingsCloseRequested, [] {});
        fresh.game.setDemoFolder(c.demoFolder);
        parts(fresh.game).settings.CurrentPicturePath = c.current;
        fresh.platform.folderAnswers.push_back(c.answer);
        fresh.game.chooseFolder();
        EXPECT_EQ(fresh.platform.dialogs, QStringList{"folder:" + c.expectedStart});
        EXPECT_EQ(fresh.game.settings().CurrentPicturePath, c.expectedPath);
    }
}

// The menu's folder choice with no picture known: closing the settings window opens the
// picture dialog first, and again after a cancelled folder dialog if the path is still empty.
TEST(PictureNavigatorMenuTest, FolderChoiceWithoutPictureOpensThePictureDialogAround)
{
    ScratchFolder folder;
    const QString picture = folder.addPicture("a.bmp");
    struct Case {
        const char* name;
        // nullopt stands for a cancelled picture dialog.
        std::optional<QString> firstPicture;
        Platform::FolderChoice folderAnswer;
        QStringList expectedDialogs;
        QString expectedPath;
    };
    // With both cancelled the path is still empty after the folder dialog, so the picture dialog
    // comes a second time. A picture chosen first gives the folder dialog its start and leaves no
    // reason to ask again, and a chosen folder fills the path with the placeholder.
    const Case cases[] = {
        {"both cancelled",
         std::nullopt,
         {FolderAnswer::Cancelled, ""},
         {"picture:", "folder:", "picture:"},
         ""},
        {"picture chosen first",
         picture,
         {FolderAnswer::Cancelled, ""},
         {"picture:", "folder:" + folder.path()},
         picture},
        {"folder chosen",
         std::nullopt,
         {FolderAnswer::Chosen, folder.path()},
         {"picture:", "folder:"},
         folder.pathOf(NoPicturePlaceholder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame fresh(1);
        // Only the first picture dialog has an answer; a second one finds the queue empty and is
        // cancelled.
        fresh.platform.openAnswers.push_back(c.firstPicture);
        fresh.platform.folderAnswers.push_back(c.folderAnswer);
        fresh.game.chooseFolder();
        EXPECT_EQ(fresh.platform.dialogs, c.expectedDialogs);
        EXPECT_EQ(fresh.game.settings().CurrentPicturePath, c.expectedPath);
    }
}

// A folder of generated pictures played through on the game's own road: choose the folder,
// then Enter and Space for each picture.
class PlayThroughTest : public testing::TestWithParam<int> {};

// The parameter is the picture order. Both orders share the way in and the first four rounds, then
// part: the random order reports the end and asks for a folder, the sequence simply wraps.
TEST_P(PlayThroughTest, PlaysTheFolderThroughWithTheDialogsAnswered)
{
    ScratchFolder folder;
    QStringList pictures;
    for (const char* name : {"Bild1.bmp", "bild2.bmp", "Bild3.bmp", "Bild4.bmp"})
        pictures << folder.addPicture(name);
    folder.addFile("liesmich.txt");

    FreshGame fresh(static_cast<unsigned>(GetParam() + 40));
    Game& g = fresh.game;
    LoggingPlatform& platform = fresh.platform;
    parts(g).settings.PictureOrder = GetParam();

    // No picture yet: the settings window's close opens the picture dialog (cancelled), then
    // the folder dialog chooses the folder.
    QString bare = folder.path();
    // The dialog's answer is given without the closing separator, so the expected path below also
    // proves that the game adds it.
    bare.chop(1);
    platform.openAnswers.push_back(std::nullopt);
    platform.folderAnswers.push_back({FolderAnswer::Chosen, bare});
    g.chooseFolder();
    ASSERT_EQ(g.settings().CurrentPicturePath, folder.pathOf(NoPicturePlaceholder));

    // The uncover step moves on to the next picture only from the full view, so the two calls have
    // to come in this order. This also serves the first round, where the path still ends in the
    // placeholder.
    const auto nextPicture = [&] {
        g.fullView();
        g.uncoverStep();
    };
    QStringList loaded;
    QString shown;
    for (int round = 1; round <= pictures.size(); ++round) {
        nextPicture();
        SCOPED_TRACE(round);
        ASSERT_EQ(g.scoreboard().Round, round);
        loaded << parts(g).settings.CurrentPicturePath;
        // Built by plain joining, because the shown list keeps its paths as one text without
        // separators.
        shown += parts(g).settings.CurrentPicturePath;
        EXPECT_EQ(g.shownList().text(), shown);
        EXPECT_TRUE(g.revealState().anyCovered()) << "the new picture starts covered";
    }
    EXPECT_TRUE(platform.messages.isEmpty());

    if (parts(g).settings.picksPicturesAtRandom()) {
        EXPECT_EQ(std::set<QString>(loaded.begin(), loaded.end()),
                  std::set<QString>(pictures.begin(), pictures.end()));

        // All shown: the same folder is chosen again, and the game starts over with it; the
        // picture still on screen keeps its name until the next one comes.
        platform.folderAnswers.push_back({FolderAnswer::Chosen, folder.path()});
        // This step spends itself on the message and the folder dialog, so the round stays at 4
        // and the next step is the one that loads.
        nextPicture();
        EXPECT_EQ(platform.messages, QStringList{AllShownMessage});
        EXPECT_EQ(g.settings().CurrentPicturePath, loaded.back());
        EXPECT_TRUE(g.shownList().text().isEmpty());
        EXPECT_EQ(g.scoreboard().Round, pictures.size());
        nextPicture();
        EXPECT_TRUE(pictures.contains(g.settings().CurrentPicturePath));
    } else {
        // The mixed case matters: sorted by character code, bild2.bmp would come after Bild4.bmp.
        EXPECT_EQ(loaded, pictures);
        nextPicture();
        EXPECT_EQ(g.settings().CurrentPicturePath, pictures[0]) << "wraps to the first";
    }
    // Both branches end with one picture beyond the four, so the round is 5 either way.
    EXPECT_EQ(g.scoreboard().Round, pictures.size() + 1);
    EXPECT_EQ(platform.dialogs,
              (QStringList{"picture:", "folder:"}) + (parts(g).settings.picksPicturesAtRandom()
                                                          ? QStringList{"folder:" + folder.path()}
                                                          : QStringList{}));
}

// Test names may hold only letters, digits and underscores, and the words say more in a report
// than 0 and 1.
INSTANTIATE_TEST_SUITE_P(Orders, PlayThroughTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Random")
                                                    : std::string("InSequence");
                         });

} // namespace
