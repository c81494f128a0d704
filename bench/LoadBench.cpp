#include "GameTestAccess.h"
#include "PeakMemory.h"
#include "PlayedGame.h"
#include "game/Game.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <random>
#include <string>
#include <time.h>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

// Loading a 24-megapixel camera picture as the quiz master meets it: after a full view, the
// next picture replaces the shown one. Every load is measured against the bare libjpeg
// decode of the same file in the same iteration, both in the CPU time of this thread (page
// faults included), so the ratio holds on a machine shared with other work too.
namespace {

// The CPU time of the calling thread, user and system.
struct Clock {
    using time_point = std::chrono::nanoseconds;
    static time_point now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
};

struct PictureSize {
    int width, height;
};
constexpr PictureSize Camera{6000, 4000};      // 24 MP, the picture measured
constexpr PictureSize OtherCamera{5472, 3648}; // 20 MP, the picture shown before a size change

struct JumpingErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1);
}

// Only trivial locals here, as a jump back from libjpeg skips every destructor.
bool encodeTo(std::FILE* file, const unsigned char* pixels, PictureSize size)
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
    info.image_width = static_cast<JDIMENSION>(size.width);
    info.image_height = static_cast<JDIMENSION>(size.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info); // 4:2:0 chroma, as cameras write it
    jpeg_set_quality(&info, 92, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<unsigned char*>(pixels) + size_t(info.next_scanline) * size.width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// A photo-like picture: smooth colour gradients with noise on top, so that it compresses
// like a camera picture rather than to almost nothing.
bool writePicture(const QString& path, PictureSize size)
{
    std::vector<unsigned char> pixels(size_t(size.width) * size.height * 3);
    std::mt19937 noise(42);
    std::uniform_int_distribution<int> jitter(-16, 16);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            unsigned char* p = &pixels[(size_t(y) * size.width + x) * 3];
            const int base[3] = {255 * x / size.width, 255 * y / size.height,
                                 255 - 255 * (x + y) / (size.width + size.height)};
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<unsigned char>(std::clamp(base[i] + jitter(noise), 0, 255));
        }
    }
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    const bool written = encodeTo(file, pixels.data(), size);
    return std::fclose(file) == 0 && written;
}

QTemporaryDir& pictureFolder()
{
    static QTemporaryDir dir;
    return dir;
}

const QString& cameraPicture()
{
    static const QString path = [] {
        const QString file = pictureFolder().filePath(QStringLiteral("Kamera.jpg"));
        if (!writePicture(file, Camera))
            qFatal("cannot write the benchmark picture");
        return file;
    }();
    return path;
}

const QString& otherCameraPicture()
{
    static const QString path = [] {
        const QString file = pictureFolder().filePath(QStringLiteral("Andere Kamera.jpg"));
        if (!writePicture(file, OtherCamera))
            qFatal("cannot write the benchmark picture");
        return file;
    }();
    return path;
}

// The reference: libjpeg's decode of the whole file with its default settings into a
// buffer of 4 bytes a pixel that is reused from one decode to the next.
class BareDecoder {
public:
    explicit BareDecoder(PictureSize size)
        : m_width(size.width), m_buffer(size_t(size.width) * size.height * 4), m_rows(size.height)
    {
        for (int y = 0; y < size.height; ++y)
            m_rows[y] = &m_buffer[size_t(y) * size.width * 4];
        std::fill(m_buffer.begin(), m_buffer.end(), 0);
    }

    bool decode(const QByteArray& path)
    {
        std::FILE* file = std::fopen(path.constData(), "rb");
        if (!file)
            return false;
        const bool ok = run(file);
        std::fclose(file);
        benchmark::DoNotOptimize(m_buffer.data());
        return ok;
    }

private:
    // Only trivial locals, for the jump back from libjpeg.
    bool run(std::FILE* file)
    {
        jpeg_decompress_struct info{};
        JumpingErrors errors{};
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = jumpBack;
        bool ok = false;
        if (!setjmp(errors.jump)) {
            jpeg_create_decompress(&info);
            jpeg_stdio_src(&info, file);
            jpeg_read_header(&info, TRUE);
            info.out_color_space = JCS_EXT_BGRA;
            jpeg_start_decompress(&info);
            ok = int(info.output_width) == m_width && info.output_height == m_rows.size();
            while (ok && info.output_scanline < info.output_height)
                jpeg_read_scanlines(&info, &m_rows[info.output_scanline],
                                    info.output_height - info.output_scanline);
            if (ok)
                jpeg_finish_decompress(&info);
        }
        jpeg_destroy_decompress(&info);
        return ok;
    }

    int m_width;
    std::vector<unsigned char> m_buffer;
    std::vector<JSAMPROW> m_rows;
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One load in wall time.
double timedLoad(PlayedGame& played, const QString& path)
{
    const Clock::time_point start = Clock::now();
    played.load(path);
    return millisecondsSince(start);
}

void reportRatio(benchmark::State& state, const char* reference, double measuredMs,
                 double referenceMs, double slackMs, double target)
{
    const double n = std::max<double>(1, double(state.iterations()));
    const double measured = measuredMs / n, ref = referenceMs / n;
    state.counters["ms"] = measured;
    state.counters[std::string(reference) + "_ms"] = ref;
    state.counters["ratio"] = (measured - slackMs) / ref;
    state.counters["target"] = target;
    state.SetLabel(std::string("ratio = (ms - ") + std::to_string(int(slackMs)) + " ms) / " +
                   reference);
}

using Size = PlayedGame::Size;

// A 24 MP load as played, against the bare decode of the same file timed in the same
// iteration. Target: at most 1.15 x the bare decode + 2 ms fitted, 1.5 x at original size.
void loadAsPlayed(benchmark::State& state, int windowWidth, int windowHeight, Size size)
{
    PlayedGame played(windowWidth, windowHeight, size);
    const bool fit = size == Size::Fitted;
    BareDecoder bare(Camera);
    const QString& path = cameraPicture();
    const QByteArray encodedPath = QFile::encodeName(path);
    played.game.BildLadenNachGbmp(path);
    double loadMs = 0, bareMs = 0, composeMs = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        if (!bare.decode(encodedPath))
            state.SkipWithError("bare decode failed");
        const double bareOnce = millisecondsSince(start);
        played.showInFull();
        const double loadOnce = timedLoad(played, path);
        state.SetIterationTime(loadOnce / 1000);
        loadMs += loadOnce;
        bareMs += bareOnce;
        // The composition part of the load (the fresh cover over the new picture after a
        // full view) once more on its own, so that the figure can be split into decoding
        // and composing.
        played.showInFull();
        start = Clock::now();
        GameTestAccess::ResetReveal(played.game);
        composeMs += millisecondsSince(start);
    }
    state.counters["compose_part_ms"] = composeMs / std::max<double>(1, double(state.iterations()));
    if (parts(played.game).picture.PictureBitmap.isNull())
        state.SkipWithError("no picture loaded");
    state.counters["width"] = parts(played.game).picture.PictureWidth;
    state.counters["height"] = parts(played.game).picture.PictureHeight;
    const double slack = fit ? 2 : 0;
    reportRatio(state, "bare_decode", loadMs, bareMs, slack, fit ? 1.15 : 1.5);
}

void BM_Load24MpAsPlayedFitted1080p(benchmark::State& state)
{
    loadAsPlayed(state, 1920, 1080, Size::Fitted);
}
BENCHMARK(BM_Load24MpAsPlayedFitted1080p)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Load24MpAsPlayedFitted4K(benchmark::State& state)
{
    loadAsPlayed(state, 3840, 2160, Size::Fitted);
}
BENCHMARK(BM_Load24MpAsPlayedFitted4K)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Load24MpAsPlayedOriginalSize(benchmark::State& state)
{
    loadAsPlayed(state, 1920, 1080, Size::Original);
}
BENCHMARK(BM_Load24MpAsPlayedOriginalSize)->Unit(benchmark::kMillisecond)->UseManualTime();

// The load right after a picture of another size, against the load of the same picture
// right after itself, both in the same iteration. Target: at most 1.2 x.
void loadAfterSizeChange(benchmark::State& state, int windowWidth, int windowHeight, Size size)
{
    PlayedGame played(windowWidth, windowHeight, size);
    const QString& path = cameraPicture();
    const QString& other = otherCameraPicture();
    double changeMs = 0, sameMs = 0;
    for (auto _ : state) {
        played.game.BildLadenNachGbmp(other);
        played.showInFull();
        const double changeOnce = timedLoad(played, path);
        played.showInFull();
        sameMs += timedLoad(played, path);
        state.SetIterationTime(changeOnce / 1000);
        changeMs += changeOnce;
    }
    reportRatio(state, "same_size_load", changeMs, sameMs, 0, 1.2);
}

void BM_Load24MpAfterSizeChangeFitted1080p(benchmark::State& state)
{
    loadAfterSizeChange(state, 1920, 1080, Size::Fitted);
}
BENCHMARK(BM_Load24MpAfterSizeChangeFitted1080p)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Load24MpAfterSizeChangeFitted4K(benchmark::State& state)
{
    loadAfterSizeChange(state, 3840, 2160, Size::Fitted);
}
BENCHMARK(BM_Load24MpAfterSizeChangeFitted4K)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Load24MpAfterSizeChangeOriginalSize(benchmark::State& state)
{
    loadAfterSizeChange(state, 1920, 1080, Size::Original);
}
BENCHMARK(BM_Load24MpAfterSizeChangeOriginalSize)->Unit(benchmark::kMillisecond)->UseManualTime();

// Memory of a fitted 24 MP load at 1080p: how far the first load of a fresh game raises
// the resident memory (the picture, the composed scene, whatever the load keeps), against
// the fitted picture plus the working memory of libjpeg's bare decode (its output buffer
// excluded). Target: at most that plus 16 MB. Run it on its own
// (--benchmark_filter=Memory): after the other benchmarks the allocator hands out memory
// that is already resident, and the growth reads as nothing.
void BM_Load24MpMemoryFitted1080p(benchmark::State& state)
{
    BareDecoder bare(Camera);
    const QString& path = cameraPicture();
    const QByteArray encodedPath = QFile::encodeName(path);
    double loadMb = 0, libjpegMb = 0, fittedMb = 0;
    for (auto _ : state) {
        libjpegMb = std::max(libjpegMb, peakGrowthMb([&] { bare.decode(encodedPath); }));
        PlayedGame played(1920, 1080);
        loadMb = std::max(loadMb, peakGrowthMb([&] { timedLoad(played, path); }));
        fittedMb = double(parts(played.game).picture.PictureBitmap.sizeInBytes()) / (1 << 20);
    }
    state.counters["load_peak_MB"] = loadMb;
    state.counters["fitted_picture_MB"] = fittedMb;
    state.counters["libjpeg_working_MB"] = libjpegMb;
    state.counters["over_reference_MB"] = loadMb - fittedMb - libjpegMb;
    state.counters["target_over_MB"] = 16;
    state.SetLabel("over_reference = load_peak - fitted_picture - libjpeg_working");
}
BENCHMARK(BM_Load24MpMemoryFitted1080p)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
