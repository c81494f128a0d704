#include "SilentPlatform.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1280;

QImage gradientPicture()
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < Width; ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
    return picture;
}

struct PlayedPicture {
    SilentPlatform platform;
    Random random;
    Game game{platform, random};

    explicit PlayedPicture(int revealMode)
    {
        game.settings.RevealMode = revealMode;
        game.picture.PictureBitmap = gradientPicture();
        game.picture.PictureWidth = Width;
        game.picture.PictureHeight = Height;
        game.picture.Image1 = QRect(0, 24, Width, Height);
        game.reveal.ResetReveal();
    }
};

// The reference: copying the picture once, as every composition must.
void BM_CopyPictureReference(benchmark::State& state)
{
    const QImage picture = gradientPicture();
    QImage target(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        std::memcpy(target.bits(), picture.constBits(), static_cast<size_t>(picture.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPictureReference)->Unit(benchmark::kMillisecond);

// One uncover step with 15 pieces still covered: the inner composition run by the box of
// the opened piece plus the outer one, 750 squares of 16 pixels each.
void BM_UncoverStep(benchmark::State& state)
{
    PlayedPicture played(1);
    for (auto _ : state) {
        state.PauseTiming();
        played.game.reveal.ResetReveal();
        state.ResumeTiming();
        played.game.reveal.uncoverStep();
    }
}
BENCHMARK(BM_UncoverStep)->Unit(benchmark::kMillisecond);

// The full view from a fresh cover: sixteen boxes change, so sixteen inner compositions.
void BM_FullViewAfterLoad(benchmark::State& state)
{
    PlayedPicture played(0);
    for (auto _ : state) {
        state.PauseTiming();
        played.game.reveal.ResetReveal();
        state.ResumeTiming();
        played.game.reveal.fullView();
    }
}
BENCHMARK(BM_FullViewAfterLoad)->Unit(benchmark::kMillisecond);

// Ten times the default interference: 1,600 squares of 17 pixels on a fresh cover.
void BM_ComposeAtLevelTen(benchmark::State& state)
{
    PlayedPicture played(0);
    played.game.settings.NoiseLevel = 10;
    for (auto _ : state)
        played.game.scene.ComposeScene(false);
}
BENCHMARK(BM_ComposeAtLevelTen)->Unit(benchmark::kMillisecond);

} // namespace
