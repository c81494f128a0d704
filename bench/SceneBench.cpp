#include "BenchRatio.h"
#include "GameTestAccess.h"
#include "SilentPlatform.h"
#include "game/Game.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtMath>

#include <benchmark/benchmark.h>
#include <cstring>
#include <random>

namespace {

// A picture fitted to a screen: a 3:2 camera picture on 1920 x 1080 and on 3840 x 2160.
struct Screen {
    int width, height;
};
constexpr Screen FullHd{1583, 1055};
constexpr Screen Uhd{3166, 2111};

Screen screenOf(const benchmark::State& state)
{
    return state.range(0) == 2160 ? Uhd : FullHd;
}

// Photo-like content: a gradient with noise, so that nothing compresses or repeats.
QImage photoPicture(Screen screen)
{
    QImage picture(screen.width, screen.height, QImage::Format_RGB32);
    std::mt19937 noise(7);
    for (int y = 0; y < screen.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < screen.width; ++x) {
            const int jitter = static_cast<int>(noise() & 31);
            line[x] = qRgb((x + jitter) & 0xFF, (y + jitter) & 0xFF, (x + y) & 0xFF);
        }
    }
    return picture;
}

struct PlayedPicture {
    SilentPlatform platform;
    Random random;
    Game game{platform, random};

    // With a ratio above 1 the picture is made for a screen of that many device pixels per
    // window pixel, as on a 4K screen at 200 %: covers and squares keep their share of it.
    PlayedPicture(Screen screen, int level, double ratio = 1.0)
    {
        random.seed(3);
        parts(game).settings.NoiseLevel = level;
        parts(game).settings.RevealMode = 0;
        show(photoPicture(screen));
        if (ratio != 1.0) {
            parts(game).picture.PictureBitmap.setDevicePixelRatio(ratio);
            parts(game).picture.Image1.setSize(
                QSize(qCeil(screen.width / ratio), qCeil(screen.height / ratio)));
        }
        GameTestAccess::ResetReveal(game);
    }

    void show(const QImage& picture)
    {
        parts(game).picture.PictureBitmap = picture;
        parts(game).picture.PictureWidth = picture.width();
        parts(game).picture.PictureHeight = picture.height();
        parts(game).picture.Image1 = QRect(0, 0, picture.width(), picture.height());
    }
};

// Runs the handler once per iteration after an untimed preparation, and reports its time
// against a memcpy of the same picture measured in the same run.
template <typename Prepare, typename Handler>
void measureAgainstMemcpy(benchmark::State& state, const QImage& picture, Prepare prepare,
                          Handler handler)
{
    const double reference = memcpyMilliseconds(picture);
    RatioTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        timer.start();
        handler();
        timer.stop();
    }
    reportRatio(state, timer, "memcpy_of_the_picture", reference);
}

void sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);
}

// Reference alone, for the record: one copy of the picture.
void BM_MemcpyOfThePicture(benchmark::State& state)
{
    const QImage picture = photoPicture(screenOf(state));
    QImage target(picture.size(), picture.format());
    target.fill(0);
    for (auto _ : state) {
        std::memcpy(target.bits(), picture.constBits(), static_cast<size_t>(picture.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfThePicture)->Apply(sizes);

// A key right after a load at level 10, with (second argument 1) and without the journal
// written as the program plays: one record per key, synced to the disk by the journal's own
// thread, so the key's time (this thread's) stays as it was.
template <typename Key> void measureKeyAfterLoad(benchmark::State& state, Key key)
{
    PlayedPicture played(screenOf(state), 10);
    Game& game = played.game;
    QTemporaryDir folder;
    const bool journaled = state.range(1) == 1;
    if (journaled)
        game.beginJournal(folder.filePath(QStringLiteral("bench.journal")));
    measureAgainstMemcpy(
        state, parts(game).picture.PictureBitmap, [&] { GameTestAccess::ResetReveal(game); },
        [&] { key(game); });
    if (journaled)
        game.finishJournal();
}

void sizesPlainAndJournaled(benchmark::internal::Benchmark* bench)
{
    bench->ArgsProduct({{1080, 2160}, {0, 1}})->Unit(benchmark::kMillisecond);
}

// Space: 15 pieces stay covered, the box of the opened piece runs an inner composition,
// then the outer one finishes.
void BM_SpaceAtLevel10(benchmark::State& state)
{
    measureKeyAfterLoad(state, [](Game& game) { game.uncoverStep(); });
}
BENCHMARK(BM_SpaceAtLevel10)->Apply(sizesPlainAndJournaled);

// The same on a 4K screen at 200 %: the 4K picture, squares of twice the size with edges
// two pixels wide.
void BM_SpaceAtLevel10AtRatio2(benchmark::State& state)
{
    PlayedPicture played(Uhd, 10, 2.0);
    Game& game = played.game;
    measureAgainstMemcpy(
        state, parts(game).picture.PictureBitmap, [&] { GameTestAccess::ResetReveal(game); },
        [&] { game.uncoverStep(); });
}
BENCHMARK(BM_SpaceAtLevel10AtRatio2)->Unit(benchmark::kMillisecond);

// Enter: sixteen boxes change, sixteen inner compositions.
void BM_EnterAtLevel10(benchmark::State& state)
{
    measureKeyAfterLoad(state, [](Game& game) { game.fullView(); });
}
BENCHMARK(BM_EnterAtLevel10)->Apply(sizesPlainAndJournaled);

// An award with its journal record, the chord left out (the silent platform plays
// nothing): what the journal adds to an award's chord of a tenth of a second. "x_chord" is
// the award's time with the chord over the chord alone.
void BM_AwardJournaled(benchmark::State& state)
{
    PlayedPicture played(FullHd, 10);
    Game& game = played.game;
    QTemporaryDir folder;
    game.beginJournal(folder.filePath(QStringLiteral("bench.journal")));
    game.fullView();
    // An evening's hundred pictures awarded before this one.
    QString evening;
    for (int i = 0; i < 100; ++i)
        evening += QStringLiteral("/home/quiz/Bilder/Abend/Bild%1.jpg").arg(i);
    int picture = 100;
    RatioTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        // Another picture each time, so the award is never refused.
        parts(game).scoreboard.AwardedPictures = evening;
        game.changeSettings([&](GameSettings& s) {
            s.CurrentPicturePath =
                QStringLiteral("/home/quiz/Bilder/Abend/Bild%1.jpg").arg(++picture);
        });
        state.ResumeTiming();
        timer.start();
        game.award(1);
        timer.stop();
    }
    constexpr double ChordMs = 100.0;
    state.counters["x_chord"] = (timer.meanMilliseconds() + ChordMs) / ChordMs;
    state.counters["award_ms"] = timer.meanMilliseconds();
    game.finishJournal();
}
BENCHMARK(BM_AwardJournaled)->Unit(benchmark::kMicrosecond);

// The composition part of a load as played: the reset after a full view, sixteen boxes
// change back.
void BM_ResetAfterFullViewAtLevel10(benchmark::State& state)
{
    PlayedPicture played(screenOf(state), 10);
    Game& game = played.game;
    measureAgainstMemcpy(
        state, parts(game).picture.PictureBitmap, [&] { game.fullView(); },
        [&] { GameTestAccess::ResetReveal(game); });
}
BENCHMARK(BM_ResetAfterFullViewAtLevel10)->Apply(sizes);

// The same reset when the picture before had another size, each time a new one.
void BM_ResetAfterSizeChangeAtLevel10(benchmark::State& state)
{
    PlayedPicture played(screenOf(state), 10);
    Game& game = played.game;
    const QImage picture = parts(game).picture.PictureBitmap;
    int shrink = 0;
    measureAgainstMemcpy(
        state, picture,
        [&] {
            game.fullView();
            shrink = (shrink + 1) % 16;
            played.show(picture.copy(0, 0, picture.width() - shrink, picture.height() - shrink));
        },
        [&] { GameTestAccess::ResetReveal(game); });
}
BENCHMARK(BM_ResetAfterSizeChangeAtLevel10)->Apply(sizes);

// One composition at level 10 with sixteen pieces covered, no box changes.
void BM_OneCompositionAtLevel10(benchmark::State& state)
{
    PlayedPicture played(screenOf(state), 10);
    Game& game = played.game;
    parts(game).revealState.Covered[parts(game).revealState.LastUncovered] = 1;
    parts(game).revealState.Covered[1] = 0;
    measureAgainstMemcpy(
        state, parts(game).picture.PictureBitmap, [] {},
        [&] { GameTestAccess::ComposeScene(game, false); });
}
BENCHMARK(BM_OneCompositionAtLevel10)->Apply(sizes);

// Enter at 4K on a picture with a three-line caption: every composition runs the caption
// pass, the last two draw the caption.
void BM_EnterWithCaption(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "quiblet_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    QTemporaryDir dir;
    const QString picturePath = dir.path() + QStringLiteral("/Bild.jpg");
    QFile caption(dir.path() + QStringLiteral("/Bild.jp0"));
    if (!caption.open(QIODevice::WriteOnly))
        qFatal("cannot write the caption");
    caption.write("Ein Bild mit Unterschrift\r\nZweite Zeile\r\nDritte Zeile\r\n");
    caption.close();

    PlayedPicture played(screenOf(state), 10);
    Game& game = played.game;
    parts(game).settings.CurrentPicturePath = picturePath;
    measureAgainstMemcpy(
        state, parts(game).picture.PictureBitmap, [&] { GameTestAccess::ResetReveal(game); },
        [&] { game.fullView(); });
}
BENCHMARK(BM_EnterWithCaption)->Arg(2160)->Unit(benchmark::kMillisecond);

} // namespace
