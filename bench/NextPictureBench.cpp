#include "BenchRatio.h"
#include "GameTestAccess.h"
#include "SilentPlatform.h"
#include "game/Game.h"
#include "pictures/JpegEncoder.h"
#include "pictures/PictureFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

// The next-picture step after a full view on a 4K screen, with the next picture prepared in
// the background: the Space that brings up the next 24-megapixel camera picture.
namespace {

using WallClock = std::chrono::steady_clock;

double wallMillisecondsSince(WallClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

// A photo-like picture: smooth colour gradients with noise on top, so that it compresses
// like a camera picture rather than to almost nothing.
QImage cameraLikePicture(int width, int height, unsigned seed)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::mt19937 noise(seed);
    std::uniform_int_distribution<int> jitter(-16, 16);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int r = 255 * x / width + jitter(noise);
            const int g = 255 * y / height + jitter(noise);
            const int b = 255 - 255 * (x + y) / (width + height) + jitter(noise);
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return picture;
}

// Two 24 MP camera pictures (6000 x 4000), made once per run.
const QString& cameraFolder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString folder = dir.path() + u'/';
        for (int i = 0; i < 2; ++i) {
            const QString error =
                JpegEncoder::write(cameraLikePicture(6000, 4000, 42 + i),
                                   folder + QStringLiteral("Kamera %1.jpg").arg(i + 1), 92);
            if (!error.isEmpty())
                qFatal("cannot write the benchmark pictures");
        }
        return folder;
    }();
    return path;
}

class ScreenPlatform : public SilentPlatform {
public:
    Screen windowScreen() override
    {
        return {QRect(0, 0, 3840, 2160), QRect(0, 0, 3840, 2160), 1.0, QString()};
    }
};

// A game in sequence order through the camera pictures, in a window filling a 4K screen,
// with its first picture loaded.
struct CameraGame {
    ScreenPlatform platform;
    Random random;
    Game game{platform, random};

    explicit CameraGame(bool prepares)
    {
        random.seed(1);
        if (!prepares)
            GameTestAccess::stopPreparingAhead(game);
        GameSettings& settings = parts(game).settings;
        settings.PictureOrder = 1;
        settings.CurrentPicturePath = cameraFolder() + PictureFolder::NoPicturePlaceholder;
        MainWindowMetrics& window = parts(game).window;
        window.OuterWidth = window.ClientWidth = 3840;
        window.ClientHeight = 2160;
        game.nextPicture();
    }
    NextPicturePreparer& preparer() { return GameTestAccess::preparer(game); }
};

// The Space after a full view, the next picture prepared while the room looked at the
// whole picture, against one memcpy of the shown picture in the same run. Target: 2 x.
void BM_NextPictureStepPrepared4K(benchmark::State& state)
{
    CameraGame played(true);
    // The reference copy runs in every iteration beside the step, so both find the caches as
    // the game leaves them and share whatever load the machine has. (Copies run back to back
    // before the loop took about two thirds as long as the same copy between the steps.)
    const QImage& shown = parts(played.game).picture.PictureBitmap;
    QImage copy(shown.size(), shown.format());
    copy.fill(0);
    RatioTimer timer, reference;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reference.start();
        std::memcpy(copy.bits(), shown.constBits(), static_cast<size_t>(shown.sizeInBytes()));
        benchmark::ClobberMemory();
        reference.stop();
        played.game.fullView();
        played.preparer().waitUntilIdle();
        state.ResumeTiming();
        const WallClock::time_point start = WallClock::now();
        timer.start();
        played.game.uncoverStep();
        timer.stop();
        wall += wallMillisecondsSince(start);
    }
    if (played.preparer().handedOver() != int(state.iterations()))
        state.SkipWithError("a step did not use its prepared picture");
    // The fresh cover composed over the new picture, the step's largest part, on its own.
    RatioTimer compose;
    for (int i = 0; i < 20; ++i) {
        compose.start();
        GameTestAccess::ResetReveal(played.game);
        compose.stop();
    }
    state.counters["compose_part_ms"] = compose.meanMilliseconds();
    reportRatio(state, timer, "memcpy of the shown picture", reference.meanMilliseconds());
    state.counters["wall_ms"] = wall / std::max<double>(1, double(state.iterations()));
    state.counters["width"] = parts(played.game).picture.PictureWidth;
    state.counters["target"] = 2;
}
BENCHMARK(BM_NextPictureStepPrepared4K)->Unit(benchmark::kMillisecond);

// The Space at once after the full view: the step waits for the preparation under way.
// Against the same step of a game that prepares nothing, in the same iteration, both in
// wall time, since the waiting is what counts. Target: at most 1 x.
void BM_NextPictureStepKeyAtOnce4K(benchmark::State& state)
{
    CameraGame preparing(true);
    CameraGame plain(false);
    double preparedMs = 0, plainMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plain.game.fullView();
        state.ResumeTiming();
        WallClock::time_point start = WallClock::now();
        plain.game.uncoverStep();
        plainMs += wallMillisecondsSince(start);

        state.PauseTiming();
        preparing.game.fullView();
        state.ResumeTiming();
        start = WallClock::now();
        preparing.game.uncoverStep();
        preparedMs += wallMillisecondsSince(start);
    }
    const double n = std::max<double>(1, double(state.iterations()));
    state.counters["ms"] = preparedMs / n;
    state.counters["ref_ms"] = plainMs / n;
    state.counters["ratio"] = preparedMs / std::max(plainMs, 1e-9);
    state.counters["target"] = 1;
    state.SetLabel("ref: the step without preparation");
}
BENCHMARK(BM_NextPictureStepKeyAtOnce4K)->Unit(benchmark::kMillisecond);

// 20,000 pictures (empty files, so the load fails at once) and 1,000 other files, made once.
const QString& largeFolder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString folder = dir.path() + u'/';
        for (int i = 0; i < 21000; ++i) {
            const QString name = i < 20000 ? QStringLiteral("Urlaub %1.jpg").arg(i)
                                           : QStringLiteral("Notiz %1.txt").arg(i);
            QFile file(folder + name);
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot create the benchmark folder");
        }
        return folder;
    }();
    return path;
}

// The next-picture step in sequence order through a large folder, with (argument 1) and
// without (0) the quiz master's window showing the next picture, against a listing and sort
// of the same folder by the shell (ls -f | sort) in the same run, both in wall time.
// Target: 2 x.
void BM_NextPictureStepLargeFolder(benchmark::State& state)
{
    const QString folder = largeFolder();
    const std::string listing =
        "ls -f '" + QFile::encodeName(folder).toStdString() + "' | sort > /dev/null";
    SilentPlatform platform;
    Random random;
    random.seed(1);
    Game game{platform, random};
    parts(game).settings.PictureOrder = 1;
    parts(game).settings.CurrentPicturePath = folder + PictureFolder::NoPicturePlaceholder;
    if (state.range(0) == 1)
        game.showNextPictureAhead(true);
    game.nextPicture();
    double stepMs = 0, listingMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // As the quiz master plays: the next picture worked out while the room looks.
        game.fullView();
        GameTestAccess::preparer(game).waitUntilIdle();
        WallClock::time_point start = WallClock::now();
        if (std::system(listing.c_str()) != 0)
            state.SkipWithError("ls failed");
        listingMs += wallMillisecondsSince(start);
        state.ResumeTiming();
        start = WallClock::now();
        game.uncoverStep();
        stepMs += wallMillisecondsSince(start);
        parts(game).shownList.clear();
    }
    const double n = std::max<double>(1, double(state.iterations()));
    state.counters["ms"] = stepMs / n;
    state.counters["ref_ms"] = listingMs / n;
    state.counters["ratio"] = stepMs / std::max(listingMs, 1e-9);
    state.counters["target"] = 2;
    state.SetLabel("ref: ls -f | sort");
}
BENCHMARK(BM_NextPictureStepLargeFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
