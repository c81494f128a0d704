/*
 * Exercises an object that chooses and decodes the next picture on its own thread and later hands
 * the image over. A test calls prepare with the current path, the order, the shown list, a
 * generator and a fit. It then waits until idle or polls the preview's stage, and finally takes
 * the image by path and fit, or drops it. Expected values come from the code that does the same
 * work directly: PictureNavigator for the choice and PictureLoader for the pixels. The
 * single-coloured files let a test recognise which content it was given.
 */
#include "pictures/NextPicturePreparer.h"

#include "FakePlatform.h"
#include "PictureFixtures.h"
#include "ScratchFolder.h"
#include "pictures/PictureFolder.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureNavigator.h"
#include "pictures/PictureStore.h"
#include "pictures/decoders/DecodeCancel.h"
#include "settings/GameSettings.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {

using Stage = NextPicturePreparer::Preview::Stage;

// The index follows the file letter: a.jpg has colour 0, b.jpg 1, c.jpg 2 and d.jpg 3. Rewriting
// b.jpg in colour 3 therefore gives it content that differs from what was prepared.
const QColor Colours[] = {QColor(200, 40, 40), QColor(40, 200, 40), QColor(40, 40, 200),
                          QColor(200, 200, 40)};

// A JPEG in one colour; the width makes files of different sizes.
QString writeJpeg(const QString& path, QColor colour, int width = 64)
{
    // The default 64 x 48 is a 4:3 picture, and the test of the small view relies on that ratio.
    QImage image(width, 48, QImage::Format_RGB32);
    image.fill(colour);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(PictureFixtures::writeFile(path, PictureFixtures::jpegFromImage(image)));
    return path;
}

// The baseline fit. Each call builds an equal value, so one call for prepare and another for take
// still match; tests that need a mismatch copy it and change one field.
PictureFit plainFit()
{
    return {true, QSize(657, 321), FakePlatform::plainScreen(QRect(0, 0, 1920, 1080)),
            PictureLimits::MaxLoadBytes};
}

// A folder of a.jpg to d.jpg, one colour each.
class NextPicturePreparerTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test may overwrite or delete these files
    // without affecting the next one.
    NextPicturePreparerTest()
    {
        for (int i = 0; i < 4; ++i)
            writeJpeg(folder.pathOf(QString(QChar(u'a' + i)) + ".jpg"), Colours[i]);
    }

    // Asks for the file after the given name, so a.jpg leads to b.jpg. The shown list and the
    // generator keep their default values.
    NextPicturePreparer::Request inSequenceAfter(const QString& name) const
    {
        return {folder.pathOf(name), false, {}, {}, plainFit()};
    }

    // Declared before the preparer so that it is destroyed after it: the files must still exist
    // while a preparation may be reading them.
    ScratchFolder folder;
    NextPicturePreparer preparer;
};

// Runs the navigator and the preparer on the same inputs and compares the paths, so the prediction
// cannot drift away from the real step.
TEST_F(NextPicturePreparerTest, ChoosesAsTheNextPictureStepWould)
{
    struct Case {
        const char* name;
        QString current;
        bool atRandom;
        QStringList shown; // names
        unsigned seed;
    };
    const QString placeholder = PictureFolder::NoPicturePlaceholder;
    const Case cases[] = {
        {"in sequence, the one after", "b.jpg", false, {}, 1},
        {"in sequence, the first after the last", "d.jpg", false, {}, 1},
        {"in sequence, the first after the placeholder", placeholder, false, {}, 1},
        {"at random", "a.jpg", true, {"a.jpg"}, 7},
        {"at random, another seed", "a.jpg", true, {"a.jpg"}, 8},
        {"at random, one left", "c.jpg", true, {"a.jpg", "c.jpg", "d.jpg"}, 9},
        {"at random, all shown", "c.jpg", true, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases name bare files, but both sides are given full paths.
        ShownList shown;
        for (const QString& name : c.shown)
            shown.append(folder.pathOf(name));
        Random generator;
        generator.seed(c.seed);

        // The step itself, with a copy of the same generator.
        GameSettings settings;
        settings.CurrentPicturePath = folder.pathOf(c.current);
        // In the settings 0 means at random and 1 in sequence, while the request carries a plain
        // flag.
        settings.PictureOrder = c.atRandom ? 0 : 1;
        FakePlatform platform;
        // The navigator draws from the copy, which leaves the original in its seeded state for the
        // preparer. If they shared one generator, the second choice would start from a later state
        // and could differ.
        Random stepGenerator = generator;
        PictureNavigator navigator(settings, shown, stepGenerator, platform);
        const PictureNavigator::Next next = navigator.ChooseNext();
        // A step that ends in anything but a picture is expected to show up in the preview as an
        // empty path without a view.
        const QString expected =
            next.kind == PictureNavigator::Next::Kind::Picture ? next.path : QString();

        preparer.prepare({folder.pathOf(c.current), c.atRandom, shown, generator, plainFit()});
        preparer.waitUntilIdle();
        const NextPicturePreparer::Preview preview = preparer.preview();
        EXPECT_EQ(preview.stage, Stage::Chosen);
        EXPECT_EQ(preview.path, expected);
        EXPECT_EQ(preview.view.isNull(), expected.isEmpty());
    }
}

// Prepares b.jpg for each case, disturbs one thing, and then checks whether the image is still
// handed over. A stale or wrongly sized image must be refused, so that a normal load can follow.
TEST_F(NextPicturePreparerTest, HandsOverOnlyThePictureOfTheSameFileForTheSameFit)
{
    struct Case {
        const char* name;
        std::function<void(const QString& next)> between; // after preparing, before taking
        QString asked;                                    // empty: the prepared file
        PictureFit fit;
        bool handed;
    };
    // Each variant differs from the baseline in a single field, so a failing case points to the
    // field that was not compared.
    PictureFit widerArea = plainFit();
    widerArea.area.setWidth(800);
    PictureFit sharperScreen = plainFit();
    sharperScreen.screen.pixelRatio = 2.0;
    PictureFit ownSize = plainFit();
    ownSize.toWindow = false;
    PictureFit lessMemory = plainFit();
    // One byte less is enough, which shows that the bound is compared exactly and not by whether
    // the picture would still fit.
    lessMemory.loadBytes -= 1;
    const auto nothing = [](const QString&) {};
    const Case cases[] = {
        {"unchanged", nothing, {}, plainFit(), true},
        {"another file asked for", nothing, folder.pathOf("d.jpg"), plainFit(), false},
        {"another picture area", nothing, {}, widerArea, false},
        {"another pixel ratio", nothing, {}, sharperScreen, false},
        {"at its own size", nothing, {}, ownSize, false},
        {"another memory bound", nothing, {}, lessMemory, false},
        {"rewritten in place",
         [](const QString& next) { writeJpeg(next, Colours[3], 80); },
         {},
         plainFit(),
         false},
        {"rewritten within the same second, same size",
         [](const QString& next) {
             struct stat before {};
             // A failed ASSERT leaves only this lambda, not the test; the loop would go on to the
             // take.
             ASSERT_EQ(::stat(QFile::encodeName(next).constData(), &before), 0);
             writeJpeg(next, Colours[3]);
             // With an equal size, the size cannot be what gives the change away.
             ASSERT_EQ(QFileInfo(next).size(), before.st_size) << "not the same size";
             // Only the nanoseconds of the modification time tell the two contents apart.
             struct timespec times[2] = {before.st_atim,
                                         {before.st_mtim.tv_sec, before.st_mtim.tv_nsec ^ 1}};
             // Flipping the lowest bit moves the time by one nanosecond and stays in the valid
             // range: 500 becomes 501, and 999999999 becomes 999999998. The seconds stay equal, so
             // a comparison in whole seconds would miss the change.
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(next).constData(), times, 0), 0);
         },
         {},
         plainFit(),
         false},
        {"rewritten in place, same size, its time set back",
         [](const QString& next) {
             struct stat before {};
             ASSERT_EQ(::stat(QFile::encodeName(next).constData(), &before), 0);
             // The change time ticks with the kernel's coarse clock: a few milliseconds.
             std::this_thread::sleep_for(std::chrono::milliseconds(20));
             writeJpeg(next, Colours[3]);
             ASSERT_EQ(QFileInfo(next).size(), before.st_size) << "not the same size";
             // As "cp -p" or unzip leave it: only the change time tells.
             struct timespec times[2] = {before.st_atim, before.st_mtim};
             // Setting the times restores the modification time but itself updates the change
             // time, which a program cannot set back this way.
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(next).constData(), times, 0), 0);
             struct stat after {};
             ASSERT_EQ(::stat(QFile::encodeName(next).constData(), &after), 0);
             // The same inode rules out file identity as the reason for the refusal; the next case
             // covers a replaced file.
             ASSERT_EQ(after.st_ino, before.st_ino) << "not in place";
         },
         {},
         plainFit(),
         false},
        {"replaced by another file",
         [this](const QString& next) {
             // The new file is written while the old one still exists, so the two have different
             // inodes even though the path ends up the same.
             const QString other = writeJpeg(folder.pathOf("other.tmp"), Colours[3]);
             ASSERT_TRUE(QFile::remove(next));
             ASSERT_TRUE(QFile::rename(other, next));
         },
         {},
         plainFit(),
         false},
        {"given another time",
         [](const QString& next) {
             // Moves both times to 1000 seconds after the epoch and leaves the content alone: a
             // changed time is enough for a refusal, even if the pixels would be the same.
             struct timespec times[2] = {{1000, 0}, {1000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(next).constData(), times, 0), 0);
         },
         {},
         plainFit(),
         false},
        {"deleted",
         [](const QString& next) { ASSERT_TRUE(QFile::remove(next)); },
         {},
         plainFit(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores b.jpg, which the case before may have changed, replaced or deleted. The
        // preparer itself is shared by the cases.
        writeJpeg(folder.pathOf("b.jpg"), Colours[1]);
        preparer.prepare(inSequenceAfter("a.jpg"));
        preparer.waitUntilIdle();
        const QString next = folder.pathOf("b.jpg");
        ASSERT_EQ(preparer.preview().path, next);
        // Decoded before the file is disturbed, since afterwards it may hold another picture or be
        // gone.
        const QImage fresh = PictureLoader::DecodeQuietly(next, plainFit());
        c.between(next);
        // The counter runs on across the cases, so only its increase says something about this
        // one.
        const int before = preparer.handedOver();

        const QImage taken = preparer.take(c.asked.isEmpty() ? next : c.asked, c.fit);
        EXPECT_EQ(!taken.isNull(), c.handed);
        EXPECT_EQ(preparer.handedOver() - before, c.handed ? 1 : 0);
        if (c.handed) {
            EXPECT_EQ(taken, fresh);
        }
        // Nothing is held after a take, used or not.
        EXPECT_EQ(preparer.preview().stage, Stage::None);
        // Asks with the matching path and fit, so a null image here means that nothing was kept,
        // not that the request was refused.
        EXPECT_TRUE(preparer.take(next, plainFit()).isNull());
    }
}

// A decode called off stops and gives nothing, in the formats whose decoders read row by
// row; outside the preparer's scope nothing is ever called off.
TEST_F(NextPicturePreparerTest, ADecodeCalledOffGivesNothing)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Colours[1]);
    ASSERT_TRUE(image.save(folder.pathOf("e.png"), "PNG"));
    for (const QString& name : {QStringLiteral("a.jpg"), QStringLiteral("e.png")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = folder.pathOf(name);
        // Declared outside the block so that it outlives the scope, which watches it: the change
        // to true below takes effect on a scope that already exists.
        std::atomic<bool> callOff = false;
        {
            const DecodeCancel::Scope scope(callOff);
            // Proves that the file decodes inside the scope while the flag is false, so the null
            // image below can only come from the flag.
            EXPECT_FALSE(PictureLoader::DecodeQuietly(path, plainFit()).isNull());
            callOff = true;
            EXPECT_TRUE(PictureLoader::DecodeQuietly(path, plainFit()).isNull());
        }
        // The flag is still true here, but the scope has ended, so the decode must succeed.
        EXPECT_FALSE(PictureLoader::DecodeQuietly(path, plainFit()).isNull());
    }
}

// The load of another picture calls off the one being prepared and waits until its decode
// has stopped and let go of its memory, so that two large decodes never meet.
TEST_F(NextPicturePreparerTest, TakingAnotherPictureStopsThePreparationFirst)
{
    // Twelve million pixels keep the decode running long enough for the take to arrive during it.
    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(Colours[2]);
    ASSERT_TRUE(
        PictureFixtures::writeFile(folder.pathOf("b.jpg"), PictureFixtures::jpegFromImage(large)));
    PictureFit ownSize = plainFit();
    ownSize.toWindow = false;
    for (const bool droppedFirst : {false, true}) {
        SCOPED_TRACE(droppedFirst ? "dropped first" : "taken at once");
        preparer.prepare({folder.pathOf("a.jpg"), false, {}, {}, ownSize});
        // Waits only for the choice. Waiting until idle would let the decode finish, and there
        // would be nothing left to stop.
        while (preparer.preview().stage != Stage::Chosen)
            std::this_thread::yield();
        // In the second round the picture is already forgotten when the take comes, yet the take
        // must still wait for the thread to let go of it.
        if (droppedFirst)
            preparer.drop();
        EXPECT_TRUE(preparer.take(folder.pathOf("d.jpg"), ownSize).isNull());
        // Asked right after the take, without waitUntilIdle, because the take itself has to do the
        // waiting.
        EXPECT_TRUE(preparer.isIdle()) << "the load would decode beside the preparation";
    }
}

TEST_F(NextPicturePreparerTest, TakeWaitsForThePreparationStillRunning)
{
    // A large picture, so the take most likely comes while it is still being decoded; either
    // way the picture is handed over.
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(Colours[2]);
    ASSERT_TRUE(
        PictureFixtures::writeFile(folder.pathOf("b.jpg"), PictureFixtures::jpegFromImage(large)));
    preparer.prepare(inSequenceAfter("a.jpg"));
    // Taken at once, before the thread has started, and once it is decoding.
    const QImage taken = preparer.take(folder.pathOf("b.jpg"), plainFit());
    ASSERT_FALSE(taken.isNull());
    EXPECT_EQ(taken, PictureLoader::DecodeQuietly(folder.pathOf("b.jpg"), plainFit()));
    preparer.prepare(inSequenceAfter("a.jpg"));
    // Leaves the loop as soon as the choice is made, so this second take usually meets a running
    // decode.
    while (preparer.preview().stage == Stage::Choosing)
        std::this_thread::yield();
    EXPECT_FALSE(preparer.take(folder.pathOf("b.jpg"), plainFit()).isNull());
    // One handover for each of the two takes, whichever moment they came at.
    EXPECT_EQ(preparer.handedOver(), 2);
}

TEST_F(NextPicturePreparerTest, TakingAnotherPictureThanTheOneBeingPreparedDropsIt)
{
    preparer.prepare(inSequenceAfter("a.jpg"));
    // No wait comes before this take, so the preparation may be at any point; the outcome has to
    // be the same for each.
    EXPECT_TRUE(preparer.take(folder.pathOf("c.jpg"), plainFit()).isNull());
    // Gives a late result the chance to appear. If the thread still stored its picture after being
    // called off, the checks below would find it.
    preparer.waitUntilIdle();
    EXPECT_EQ(preparer.preview().stage, Stage::None);
    EXPECT_TRUE(preparer.take(folder.pathOf("b.jpg"), plainFit()).isNull());
    EXPECT_EQ(preparer.handedOver(), 0);
}

TEST_F(NextPicturePreparerTest, ANewRequestReplacesThePreparedPicture)
{
    preparer.prepare(inSequenceAfter("a.jpg"));
    // Follows at once, so the first request may still be running. The preview must end up at
    // c.jpg, the file after b.jpg, and not at the first request's b.jpg.
    preparer.prepare(inSequenceAfter("b.jpg"));
    preparer.waitUntilIdle();
    EXPECT_EQ(preparer.preview().path, folder.pathOf("c.jpg"));
    EXPECT_TRUE(preparer.take(folder.pathOf("b.jpg"), plainFit()).isNull());

    preparer.prepare(inSequenceAfter("a.jpg"));
    preparer.waitUntilIdle();
    // The same request again keeps what is prepared.
    preparer.prepare(inSequenceAfter("a.jpg"));
    // Checked without waiting: a preparation that had started anew could still be at the choosing
    // stage.
    EXPECT_EQ(preparer.preview().stage, Stage::Chosen);
    EXPECT_FALSE(preparer.take(folder.pathOf("b.jpg"), plainFit()).isNull());
}

TEST_F(NextPicturePreparerTest, DropForgetsEverything)
{
    preparer.prepare(inSequenceAfter("a.jpg"));
    // Lets the preparation finish, so that drop has a complete image to forget.
    preparer.waitUntilIdle();
    preparer.drop();
    EXPECT_EQ(preparer.preview().stage, Stage::None);
    EXPECT_TRUE(preparer.take(folder.pathOf("b.jpg"), plainFit()).isNull());
}

TEST_F(NextPicturePreparerTest, PreparesEveryFormatAsTheLoadDecodesIt)
{
    struct Case {
        const char* name;
        QString file;
        QByteArray content;
        bool prepared;
    };
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Colours[0]);
    // One odd pixel away from the centre reveals a mirrored picture: upside down it would lie in
    // row 40 instead of row 7.
    picture.setPixelColor(5, 7, Colours[2]);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    // The damaged files keep a picture's name, so they are still chosen, but they must give
    // neither a view nor an image.
    const Case cases[] = {
        {"a BMP", "b.bmp", PictureFixtures::topDownBitmap(picture), true},
        {"a PNG", "b.png", png, true},
        {"not a JPEG", "b.jpg", "no picture at all", false},
        {"a cut-off JPEG", "b.jpg", PictureFixtures::jpegFromImage(picture).left(200), false},
        {"a cut-off PNG", "b.png", png.left(60), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only one file named b may remain. A leftover b.bmp would come before b.jpg or b.png and
        // be chosen in its place.
        for (const char* name : {"b.jpg", "b.bmp", "b.png"})
            QFile::remove(folder.pathOf(QString::fromLatin1(name)));
        const QString path = folder.pathOf(c.file);
        ASSERT_TRUE(PictureFixtures::writeFile(path, c.content));
        preparer.prepare(inSequenceAfter("a.jpg"));
        preparer.waitUntilIdle();
        const NextPicturePreparer::Preview preview = preparer.preview();
        EXPECT_EQ(preview.path, path);
        EXPECT_EQ(preview.view.isNull(), !c.prepared);

        // What the load itself makes of the file.
        PictureStore store;
        // The window gets the same 657 x 321 area as the fit, so that the loader and the preparer
        // scale to the same size.
        GameSettings settings;
        MainWindowMetrics window;
        window.ClientWidth = plainFit().area.width();
        window.ClientHeight = plainFit().area.height();
        FakePlatform platform;
        PictureLoader loader(store, settings, window, platform);
        loader.LoadPicture(path);
        const QImage taken = preparer.take(path, plainFit());
        EXPECT_EQ(!taken.isNull(), c.prepared);
        if (c.prepared) {
            EXPECT_EQ(taken.size(), store.PictureBitmap.size());
            // Both sides are brought to one format first, because comparing two QImages also
            // compares their pixel formats.
            EXPECT_EQ(taken.convertToFormat(QImage::Format_RGB32),
                      store.PictureBitmap.convertToFormat(QImage::Format_RGB32));
        }
    }
}

TEST_F(NextPicturePreparerTest, TheSmallViewShowsThePictureWithinItsBox)
{
    preparer.prepare(inSequenceAfter("a.jpg"));
    preparer.waitUntilIdle();
    const QImage view = preparer.preview().view;
    ASSERT_FALSE(view.isNull());
    EXPECT_LE(view.width(), NextPicturePreparer::ViewSize.width());
    // Both sides grow by the same factor: 144 / 64 and 108 / 48 are 2.25. The view is thus
    // enlarged for a small picture too.
    EXPECT_LE(view.height(), NextPicturePreparer::ViewSize.height());
    // 64 x 48 keeps its proportions: 144 x 108.
    EXPECT_EQ(view.size(), QSize(144, 108));
    const QColor middle = view.pixelColor(view.width() / 2, view.height() / 2);
    // JPEG is lossy, so the colour is compared with a tolerance of 8 per channel.
    EXPECT_NEAR(middle.green(), Colours[1].green(), 8);
    EXPECT_NEAR(middle.red(), Colours[1].red(), 8);
}

// Fails by hanging, or under the sanitizers by a report of the thread outliving its owner.
TEST_F(NextPicturePreparerTest, EndsWhilePreparing)
{
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(Colours[2]);
    ASSERT_TRUE(
        PictureFixtures::writeFile(folder.pathOf("b.jpg"), PictureFixtures::jpegFromImage(large)));
    // Uses a preparer of its own, so that its destruction happens inside the test body, right
    // after prepare and while the folder is still there.
    auto early = std::make_unique<NextPicturePreparer>();
    early->prepare(inSequenceAfter("a.jpg"));
    early.reset();
}

} // namespace
