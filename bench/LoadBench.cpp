#include "SilentPlatform.h"
#include "game/Game.h"
#include "pictures/JpegDecoder.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace {

constexpr int Width = 1920;
constexpr int Height = 1280;

struct JumpingErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1);
}

// Only trivial locals here, as a jump back from libjpeg skips every destructor.
bool encodeTo(std::FILE* file, const unsigned char* pixels)
{
    jpeg_compress_struct info{};
    JumpingErrors errors{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpBack;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = Width;
    info.image_height = Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(pixels) + size_t(info.next_scanline) * Width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// A camera-like picture: a smooth colour gradient with noise on top, so that it does not
// compress to almost nothing. Written once per run at quality 90 with libjpeg's defaults.
bool writePicture(const char* path)
{
    std::vector<unsigned char> pixels(size_t(Width) * Height * 3);
    std::mt19937 noise(42);
    std::uniform_int_distribution<int> jitter(-12, 12);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            unsigned char* p = &pixels[(size_t(y) * Width + x) * 3];
            const int base[3] = {255 * x / Width, 255 * y / Height,
                                 255 - 255 * (x + y) / (Width + Height)};
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<unsigned char>(std::clamp(base[i] + jitter(noise), 0, 255));
        }
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    const bool written = encodeTo(file, pixels.data());
    return std::fclose(file) == 0 && written;
}

const QString& picturePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("Verlauf.jpg"));
        if (!writePicture(QFile::encodeName(file).constData()))
            qFatal("cannot write the benchmark picture");
        return file;
    }();
    return path;
}

// Reference: the bare libjpeg decode of the file, with default settings, into a buffer of
// 4 bytes a pixel that is reused from one round to the next.
void BM_LoadBareLibjpeg(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(picturePath());
    std::vector<unsigned char> buffer(size_t(Width) * Height * 4);
    std::vector<JSAMPROW> rows(Height);
    for (int y = 0; y < Height; ++y)
        rows[y] = &buffer[size_t(y) * Width * 4];
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.constData(), "rb");
        jpeg_decompress_struct info{};
        JumpingErrors errors{};
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = jumpBack;
        if (!setjmp(errors.jump)) {
            jpeg_create_decompress(&info);
            jpeg_stdio_src(&info, file);
            jpeg_read_header(&info, TRUE);
            info.out_color_space = JCS_EXT_BGRA;
            jpeg_start_decompress(&info);
            while (info.output_scanline < info.output_height)
                jpeg_read_scanlines(&info, &rows[info.output_scanline],
                                    info.output_height - info.output_scanline);
            jpeg_finish_decompress(&info);
        } else {
            state.SkipWithError("libjpeg failed");
        }
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_LoadBareLibjpeg)->Unit(benchmark::kMillisecond);

// The game's decoder alone, into a reused picture.
void BM_LoadJpegDecoder(benchmark::State& state)
{
    const QString& path = picturePath();
    QImage target;
    for (auto _ : state) {
        if (JpegDecoder::decode(path, target) != JpegDecoder::Result::Ok)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_LoadJpegDecoder)->Unit(benchmark::kMillisecond);

// The decode and the fitting alone, without the round, the cover and the scene: the
// picture fitted into a 1600 x 900 window.
void BM_LoadDecodeAndFit(benchmark::State& state)
{
    SilentPlatform platform;
    Random random;
    Game game(platform, random);
    game.window.OuterWidth = 1600;
    game.window.ClientHeight = 900;
    const QString& path = picturePath();
    QImage working;
    for (auto _ : state) {
        if (JpegDecoder::decode(path, working) != JpegDecoder::Result::Ok)
            state.SkipWithError("decode failed");
        game.loader.ScalePicture(working, PictureLoader::FitFactor(working.size(), game.window));
        benchmark::DoNotOptimize(game.picture.PictureBitmap.constBits());
    }
}
BENCHMARK(BM_LoadDecodeAndFit)->Unit(benchmark::kMillisecond);

// The whole load of one round: decode, scale, centre, fresh cover and the composed scene
// (covers and the 800 interference squares of a new picture).
void loadRounds(benchmark::State& state, bool fit)
{
    SilentPlatform platform;
    Random random;
    random.seed(1);
    Game game(platform, random);
    game.settings.PictureSize = fit ? 0 : 1;
    game.window.OuterWidth = 1600;
    game.window.ClientHeight = 900;
    const QString& path = picturePath();
    for (auto _ : state) {
        game.loader.BildLadenNachGbmp(path);
        benchmark::DoNotOptimize(game.picture.PictureBitmap.constBits());
    }
    state.counters["width"] = game.picture.PictureWidth;
    state.counters["height"] = game.picture.PictureHeight;
}

void BM_LoadOriginalSize(benchmark::State& state)
{
    loadRounds(state, false);
}
BENCHMARK(BM_LoadOriginalSize)->Unit(benchmark::kMillisecond);

void BM_LoadFitted(benchmark::State& state)
{
    loadRounds(state, true);
}
BENCHMARK(BM_LoadFitted)->Unit(benchmark::kMillisecond);

} // namespace
