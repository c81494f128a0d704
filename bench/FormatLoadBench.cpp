#include "EncodedPictures.h"
#include "GameTestAccess.h"
#include "PeakMemory.h"
#include "PlayedGame.h"
#include "game/Game.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <time.h>
#include <vector>

#include <libheif/heif.h>
#include <png.h>
#include <webp/decode.h>

// Loading pictures of the formats beside JPEG as the quiz master meets them: a 24-megapixel
// WebP, a 12-megapixel HEIC turned like a phone's and a 24-megapixel PNG, each fitted to a
// 1080p and a 4K screen. Every load is measured against the library's own bare decode of
// the same file at its full size in the same iteration, in the CPU time of this thread
// (page faults included). Target: at most 1.15 x the bare decode + 2 ms.
namespace {

using namespace EncodedPictures;

double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A photo-like picture: smooth colour gradients with a little noise on top, so that it
// compresses like a camera picture rather than to almost nothing.
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 noise(42);
    std::uniform_int_distribution<int> jitter(-6, 6);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int base[3] = {255 * x / w, 255 * y / h, 255 - 255 * (x + y) / (w + h)};
            int c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = std::clamp(base[i] + jitter(noise), 0, 255);
            row[x] = qRgb(c[0], c[1], c[2]);
        }
    }
    return image;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString written(const char* name, const std::function<QByteArray()>& bytes)
{
    const QString path = folder().filePath(QLatin1String(name));
    QFile file(path);
    const QByteArray data = bytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write the benchmark picture");
    return path;
}

const QString& webpPicture()
{
    static const QString path = written("Kamera.webp", [] { return webp(photo({6000, 4000})); });
    return path;
}

// As a phone stores it: the sensor's picture, upright only with the file's rotation.
const QString& heicPicture()
{
    static const QString path = written("Telefon.heic", [] {
        HeifOptions options;
        options.orientation = 6;
        options.preset = "fast";
        return heif(storedFor(photo({4032, 3024}), 6), options);
    });
    return path;
}

const QString& pngPicture()
{
    static const QString path = written("Bild.png", [] { return png(photo({6000, 4000})); });
    return path;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the benchmark picture");
    return file.readAll();
}

// The bare decodes: each library's own decode of the whole file at its full size into a
// buffer of 4 bytes a pixel reused from one decode to the next (libheif allocates its own).
class BareWebP {
public:
    explicit BareWebP(const QString& path) : m_path(path) {}
    bool operator()()
    {
        const QByteArray data = contents(m_path);
        int width = 0, height = 0;
        if (!WebPGetInfo(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()),
                         &width, &height))
            return false;
        m_buffer.resize(size_t(width) * size_t(height) * 4);
        return WebPDecodeBGRAInto(reinterpret_cast<const uint8_t*>(data.constData()),
                                  size_t(data.size()), m_buffer.data(), m_buffer.size(),
                                  width * 4) != nullptr;
    }

private:
    QString m_path;
    std::vector<uint8_t> m_buffer;
};

bool bareHeif(const QString& path)
{
    const QByteArray data = contents(path);
    heif_context* context = heif_context_alloc();
    heif_context_set_max_decoding_threads(context, 0);
    heif_image_handle* handle = nullptr;
    heif_image* image = nullptr;
    bool ok =
        heif_context_read_from_memory_without_copy(context, data.constData(), size_t(data.size()),
                                                   nullptr)
                .code == heif_error_Ok &&
        heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok &&
        heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr)
                .code == heif_error_Ok;
    if (image) {
        int stride = 0;
        benchmark::DoNotOptimize(
            heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride));
        heif_image_release(image);
    }
    if (handle)
        heif_image_handle_release(handle);
    heif_context_free(context);
    return ok;
}

class BarePng {
public:
    explicit BarePng(const QString& path) : m_path(path) {}
    bool operator()()
    {
        const QByteArray data = contents(m_path);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, data.constData(), size_t(data.size())))
            return false;
        image.format = PNG_FORMAT_BGRA;
        m_buffer.resize(PNG_IMAGE_SIZE(image));
        const bool ok = png_image_finish_read(&image, nullptr, m_buffer.data(), 0, nullptr) != 0;
        png_image_free(&image);
        return ok;
    }

private:
    QString m_path;
    std::vector<uint8_t> m_buffer;
};

// One load in this thread's CPU time, from the state a player leaves a picture in: shown
// whole.
double timedLoad(PlayedGame& played, const QString& path)
{
    played.showInFull();
    const double start = threadMs();
    played.load(path);
    return threadMs() - start;
}

void loadAsPlayed(benchmark::State& state, const QString& path,
                  const std::function<bool()>& bareDecode, int windowWidth, int windowHeight)
{
    PlayedGame played(windowWidth, windowHeight);
    played.game.BildLadenNachGbmp(path);
    if (parts(played.game).picture.PictureBitmap.isNull()) {
        state.SkipWithError("no picture loaded");
        return;
    }
    double loadMs = 0, bareMs = 0;
    for (auto _ : state) {
        const double start = threadMs();
        if (!bareDecode())
            state.SkipWithError("bare decode failed");
        bareMs += threadMs() - start;
        const double loadOnce = timedLoad(played, path);
        state.SetIterationTime(loadOnce / 1000);
        loadMs += loadOnce;
    }
    const double n = std::max<double>(1, double(state.iterations()));
    state.counters["ms"] = loadMs / n;
    state.counters["bare_decode_ms"] = bareMs / n;
    state.counters["ratio"] = (loadMs / n - 2) / (bareMs / n);
    state.counters["target"] = 1.15;
    state.counters["width"] = parts(played.game).picture.PictureWidth;
    state.counters["height"] = parts(played.game).picture.PictureHeight;
    state.SetLabel("ratio = (ms - 2 ms) / bare_decode");
}

void BM_LoadWebP24MpFitted1080p(benchmark::State& state)
{
    loadAsPlayed(state, webpPicture(), BareWebP(webpPicture()), 1920, 1080);
}
BENCHMARK(BM_LoadWebP24MpFitted1080p)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LoadWebP24MpFitted4K(benchmark::State& state)
{
    loadAsPlayed(state, webpPicture(), BareWebP(webpPicture()), 3840, 2160);
}
BENCHMARK(BM_LoadWebP24MpFitted4K)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LoadHeic12MpTurnedFitted1080p(benchmark::State& state)
{
    loadAsPlayed(
        state, heicPicture(), [] { return bareHeif(heicPicture()); }, 1920, 1080);
}
BENCHMARK(BM_LoadHeic12MpTurnedFitted1080p)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LoadHeic12MpTurnedFitted4K(benchmark::State& state)
{
    loadAsPlayed(
        state, heicPicture(), [] { return bareHeif(heicPicture()); }, 3840, 2160);
}
BENCHMARK(BM_LoadHeic12MpTurnedFitted4K)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LoadPng24MpFitted1080p(benchmark::State& state)
{
    loadAsPlayed(state, pngPicture(), BarePng(pngPicture()), 1920, 1080);
}
BENCHMARK(BM_LoadPng24MpFitted1080p)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LoadPng24MpFitted4K(benchmark::State& state)
{
    loadAsPlayed(state, pngPicture(), BarePng(pngPicture()), 3840, 2160);
}
BENCHMARK(BM_LoadPng24MpFitted4K)->Unit(benchmark::kMillisecond)->UseManualTime();

// Memory of a fitted load at 1080p: how far the first load of a fresh game raises the
// resident memory, against the fitted picture plus the library's working memory (the peak
// of its bare decode, its output buffer excluded for WebP and PNG, where it is ours).
// Target: at most that plus 16 MB. Run on its own (--benchmark_filter=Memory): after other
// benchmarks the allocator hands out memory that is already resident.
void loadMemory(benchmark::State& state, const QString& path, const std::function<bool()>& bare,
                double bareOutputMb)
{
    double loadMb = 0, libraryMb = 0, fittedMb = 0;
    for (auto _ : state) {
        libraryMb = std::max(libraryMb, peakGrowthMb(bare) - bareOutputMb);
        PlayedGame played(1920, 1080);
        loadMb = std::max(loadMb, peakGrowthMb([&] { timedLoad(played, path); }));
        fittedMb = double(parts(played.game).picture.PictureBitmap.sizeInBytes()) / (1 << 20);
    }
    state.counters["load_peak_MB"] = loadMb;
    state.counters["fitted_picture_MB"] = fittedMb;
    state.counters["library_working_MB"] = libraryMb;
    state.counters["over_reference_MB"] = loadMb - fittedMb - libraryMb;
    state.counters["target_over_MB"] = 16;
    state.SetLabel("over_reference = load_peak - fitted_picture - library_working");
}

constexpr double k24MpOutputMb = 6000.0 * 4000 * 4 / (1 << 20);

void BM_LoadWebP24MpMemoryFitted1080p(benchmark::State& state)
{
    loadMemory(state, webpPicture(), BareWebP(webpPicture()), k24MpOutputMb);
}
BENCHMARK(BM_LoadWebP24MpMemoryFitted1080p)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LoadHeic12MpMemoryFitted1080p(benchmark::State& state)
{
    loadMemory(
        state, heicPicture(), [] { return bareHeif(heicPicture()); }, 0);
}
BENCHMARK(BM_LoadHeic12MpMemoryFitted1080p)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LoadPng24MpMemoryFitted1080p(benchmark::State& state)
{
    loadMemory(state, pngPicture(), BarePng(pngPicture()), k24MpOutputMb);
}
BENCHMARK(BM_LoadPng24MpMemoryFitted1080p)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
