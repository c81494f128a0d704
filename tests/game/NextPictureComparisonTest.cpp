// A game that prepares its next picture in the background against one that does not: the
// same steps must give the same messages, dialogs, shown list, round, points, pictures and
// draws, step for step, whatever happens between the full view and the next step.

#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "PictureFixtures.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "pictures/PictureFolder.h"

#include <QFile>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// Everything of a game the quiz master or the room could tell apart, and what it draws next.
struct Snapshot {
    QStringList messages;
    int openDialogs = 0;
    int folderDialogs = 0;
    QString shown;
    int round = 0;
    int points = 0;
    QString path;
    QImage picture;
    QRect image1;
    QImage scene;
    RevealState reveal;
    Random generator;

    bool operator==(const Snapshot& other) const
    {
        return messages == other.messages && openDialogs == other.openDialogs &&
               folderDialogs == other.folderDialogs && shown == other.shown &&
               round == other.round && points == other.points && path == other.path &&
               picture == other.picture && image1 == other.image1 && scene == other.scene &&
               reveal.Covered == other.reveal.Covered && reveal.FullView == other.reveal.FullView &&
               generator == other.generator;
    }
};

void PrintTo(const Snapshot& s, std::ostream* out)
{
    *out << "round " << s.round << ", points " << s.points << ", path " << s.path.toStdString()
         << ", " << s.messages.size() << " messages, picture " << s.picture.width() << "x"
         << s.picture.height() << " key " << s.picture.cacheKey();
}

// One game over the shared folder.
struct Player : SeededGame {
    Player(bool prepares, const QString& folder, const GameSettings& chosen)
    {
        random.seed(4711);
        if (!prepares)
            GameTestAccess::stopPreparingAhead(game);
        GameSettings& settings = parts(game).settings;
        settings = chosen;
        settings.CurrentPicturePath = folder + PictureFolder::NoPicturePlaceholder;
    }

    Snapshot snapshot()
    {
        const GameState& p = parts(game);
        return {platform.messages,
                static_cast<int>(platform.openRequests.size()),
                static_cast<int>(platform.folderRequests.size()),
                p.shownList.text(),
                p.scoreboard.Round,
                p.scoreboard.RemainingPoints,
                p.settings.CurrentPicturePath,
                p.picture.PictureBitmap,
                p.picture.Image1,
                GameTestAccess::scene(game).SceneBitmap(),
                p.revealState,
                GameTestAccess::random(game)};
    }
};

// The two games side by side; an action runs on both, files change once.
struct Match {
    Match(const QString& folder, const GameSettings& settings)
        : preparing(true, folder, settings), plain(false, folder, settings)
    {
    }
    void both(const std::function<void(Player&)>& action)
    {
        action(preparing);
        action(plain);
    }
    // The background thread has finished what it was asked: the next step finds its
    // picture ready.
    void settle() { GameTestAccess::preparer(preparing.game).waitUntilIdle(); }
    QString preparedPath() { return preparing.game.nextPicturePreview().path; }

    Player preparing;
    Player plain;
};

using Action = std::function<void(Match&, const ScratchFolder&)>;

const Action FullView = [](Match& m, const ScratchFolder&) {
    m.both([](Player& p) { p.game.fullView(); });
};
const Action Settle = [](Match& m, const ScratchFolder&) { m.settle(); };
const Action Space = [](Match& m, const ScratchFolder&) {
    m.both([](Player& p) { p.game.uncoverStep(); });
};
const Action MenuNext = [](Match& m, const ScratchFolder&) {
    m.both([](Player& p) { p.game.nextPicture(); });
};

QImage plainPicture(QColor colour, int width = 64)
{
    QImage image(width, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// What happens to the file prepared as the next picture, between the full view and the
// step that loads it.
const Action RewriteNext = [](Match& m, const ScratchFolder&) {
    ASSERT_TRUE(PictureFixtures::writeFile(
        m.preparedPath(), PictureFixtures::jpegFromImage(plainPicture(Qt::white, 80))));
};
const Action ReplaceNext = [](Match& m, const ScratchFolder& folder) {
    const QString other = folder.pathOf("replacement.tmp");
    ASSERT_TRUE(
        PictureFixtures::writeFile(other, PictureFixtures::jpegFromImage(plainPicture(Qt::gray))));
    ASSERT_TRUE(QFile::remove(m.preparedPath()));
    ASSERT_TRUE(QFile::rename(other, m.preparedPath()));
};
const Action DeleteNext = [](Match& m, const ScratchFolder&) {
    ASSERT_TRUE(QFile::remove(m.preparedPath()));
};
const Action MoveToSharperScreen = [](Match& m, const ScratchFolder&) {
    m.both([](Player& p) {
        p.platform.screenList = {FakePlatform::plainScreen(QRect(0, 0, 1920, 1080), 2.0)};
        p.game.followScreen();
    });
};
const Action GrowWindow = [](Match& m, const ScratchFolder&) {
    m.both([](Player& p) {
        parts(p.game).window.ClientWidth = 900;
        p.game.followScreen();
    });
};
const Action NewGame = [](Match& m, const ScratchFolder&) {
    m.both([](Player& p) {
        p.platform.yesNoAnswers.push_back(true);
        p.game.newGame();
    });
};
const Action ForgetShown = [](Match& m, const ScratchFolder&) {
    m.both([](Player& p) { p.game.forgetShownPictures(); });
};
const Action ChooseNextInDialog = [](Match& m, const ScratchFolder&) {
    const QString next = m.preparedPath();
    m.both([&next](Player& p) {
        p.platform.openAnswers.push_back(next);
        p.game.pictureDialog();
    });
};
const Action ChooseFirstInDialog = [](Match& m, const ScratchFolder& folder) {
    m.both([&folder](Player& p) {
        p.platform.openAnswers.push_back(folder.pathOf("a.jpg"));
        p.game.pictureDialog();
    });
};
const Action ShowNextAhead = [](Match& m, const ScratchFolder&) {
    m.both([](Player& p) { p.game.showNextPictureAhead(true); });
};

std::vector<Action> repeat(int times, const std::vector<Action>& actions)
{
    std::vector<Action> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), actions.begin(), actions.end());
    return all;
}

std::vector<Action> join(std::vector<Action> first, const std::vector<Action>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The full view, time for the preparation, and the step to the next picture.
const std::vector<Action> Next = {FullView, Settle, Space};

struct Case {
    const char* name;
    bool atRandom;
    std::vector<Action> actions;
    int handedOver; // pictures the preparing game took from its preparation
    bool brokenFiles = false;
    bool captionAtOnce = false;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class NextPictureComparisonTest : public testing::TestWithParam<Case> {};

TEST_P(NextPictureComparisonTest, GivesWhatALoadWithoutPreparationGives)
{
    const Case& c = GetParam();
    ScratchFolder folder;
    // JPEGs, a BMP and a PNG, each of its own size and colour.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (int i = 0; i < 5; ++i) {
        const QImage picture = plainPicture(colours[i], 40 + 8 * i);
        const QString path = folder.pathOf(QString(QChar(u'a' + i)));
        if (i == 1)
            ASSERT_TRUE(
                PictureFixtures::writeFile(path + ".bmp", PictureFixtures::topDownBitmap(picture)));
        else if (i == 2)
            ASSERT_TRUE(picture.save(path + ".png", "PNG"));
        else
            ASSERT_TRUE(
                PictureFixtures::writeFile(path + ".jpg", PictureFixtures::jpegFromImage(picture)));
    }
    if (c.brokenFiles) {
        ASSERT_TRUE(PictureFixtures::writeFile(folder.pathOf("b2.jpg"), "no JPEG"));
        ASSERT_TRUE(PictureFixtures::writeFile(folder.pathOf("c2.png"), "no PNG"));
        folder.addFolder("c3.jpg");
    }
    GameSettings settings;
    settings.PictureOrder = c.atRandom ? 0 : 1;
    settings.CaptionAtOnce = c.captionAtOnce;
    Match match(folder.path(), settings);

    // The first picture of the folder, then the case's steps, each compared as it ends.
    MenuNext(match, folder);
    ASSERT_EQ(match.preparing.snapshot(), match.plain.snapshot()) << "first picture";
    for (size_t i = 0; i < c.actions.size(); ++i) {
        c.actions[i](match, folder);
        ASSERT_EQ(match.preparing.snapshot(), match.plain.snapshot()) << "after action " << i;
    }
    EXPECT_EQ(GameTestAccess::preparer(match.preparing.game).handedOver(), c.handedOver);
    EXPECT_EQ(GameTestAccess::preparer(match.plain.game).handedOver(), 0);
}

const Case Cases[] = {
    {"InSequenceThroughTheFolderAndRoundAgain", false, repeat(6, Next), 6},
    // Five loads, the all-shown message, and a fresh start.
    {"AtRandomUntilAllWereShown", true, repeat(6, Next), 5},
    {"FailedLoadsInSequence", false, repeat(8, Next), 5, true},
    {"FailedLoadsAtRandom", true, repeat(9, Next), 5, true},
    {"TheKeyComesBeforeThePreparationIsDone", true, repeat(3, {FullView, Space}), 3},
    {"NextFileRewrittenInPlace", false, {FullView, Settle, RewriteNext, Space}, 0},
    {"NextFileReplaced", true, {FullView, Settle, ReplaceNext, Space}, 0},
    {"NextFileDeleted", false, {FullView, Settle, DeleteNext, Space}, 0},
    {"NextFileDeletedAtRandom", true, {FullView, Settle, DeleteNext, Space, FullView, Space}, 1},
    {"MovedToAnotherScreen", true, join({FullView, Settle, MoveToSharperScreen, Space}, Next), 2},
    {"WindowGrown", false, {FullView, Settle, GrowWindow, Settle, Space}, 1},
    {"NewGameInSequence", false, join({FullView, Settle, NewGame, Settle, Space}, Next), 2},
    {"NewGameAtRandom", true, join({FullView, Settle, NewGame, Settle, Space}, Next), 2},
    {"ShownPicturesForgotten", true, join({FullView, Settle, ForgetShown, Settle, Space}, Next), 2},
    {"NextPictureFromTheMenuWhileCovered", true, join({Space, MenuNext, Space, MenuNext}, Next), 1},
    {"NextPictureFromTheMenuAfterTheFullView", false, {FullView, Settle, MenuNext}, 1},
    {"PictureDialogChoosesTheNextPicture", true, {FullView, Settle, ChooseNextInDialog}, 1},
    {"PictureDialogChoosesAnother", false, join({FullView, Settle, ChooseFirstInDialog}, Next), 1},
    {"ShownAheadInSequence", false, {ShowNextAhead, Settle, MenuNext, Settle, Space, MenuNext}, 2},
    {"ShownAheadAtRandomWaitsForTheFullView", true, join({ShowNextAhead, Settle, MenuNext}, Next),
     1},
    // The full-view mark comes with the load; the next picture is prepared only once nothing
    // is covered, when the generator stays as it is until the step.
    {"CaptionsAtOnceAtRandom", true, repeat(4, {Settle, Space, Space, FullView, Space}), 4, false,
     true},
};

INSTANTIATE_TEST_SUITE_P(Steps, NextPictureComparisonTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
