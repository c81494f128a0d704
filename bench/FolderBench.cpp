#include "BenchRatio.h"
#include "GameTestAccess.h"
#include "SilentPlatform.h"
#include "game/Game.h"
#include "pictures/PictureFolder.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <dirent.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int PictureCount = 10000;

QString pictureName(int i)
{
    // Mixed case and unpadded numbers, as cameras and people name files.
    return (i % 3 == 0 ? QStringLiteral("Urlaub %1.JPG") : QStringLiteral("urlaub %1.jpg")).arg(i);
}

// A folder of 10,000 empty picture files, made once per run and removed at its end.
const QString& benchFolder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString folder = dir.path() + u'/';
        for (int i = 0; i < PictureCount; ++i) {
            QFile file(folder + pictureName(i));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot create the benchmark folder");
        }
        return folder;
    }();
    return path;
}

// Reference: the bare directory listing with readdir, names copied out.
void BM_FolderListingReaddir(benchmark::State& state)
{
    const QByteArray folder = QFile::encodeName(benchFolder());
    for (auto _ : state) {
        std::vector<std::string> names;
        DIR* dir = opendir(folder.constData());
        while (const dirent* entry = readdir(dir))
            names.emplace_back(entry->d_name);
        closedir(dir);
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_FolderListingReaddir)->Unit(benchmark::kMillisecond);

// Second reference: the same listing through QDir, unsorted and unfiltered.
void BM_FolderListingQDir(benchmark::State& state)
{
    const QString folder = benchFolder();
    for (auto _ : state) {
        const QStringList names = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        benchmark::DoNotOptimize(names.constData());
    }
}
BENCHMARK(BM_FolderListingQDir)->Unit(benchmark::kMillisecond);

void BM_ScanPictureFolder(benchmark::State& state)
{
    const QString folder = benchFolder();
    for (auto _ : state) {
        const QStringList list = PictureFolder::ScanPictureFolder(folder);
        benchmark::DoNotOptimize(list.constData());
    }
}
BENCHMARK(BM_ScanPictureFolder)->Unit(benchmark::kMillisecond);

// One whole next-picture step in sequence order: scan, position, load (of an empty file)
// and the refresh of the group fields.
void BM_NextPictureStep(benchmark::State& state)
{
    SilentPlatform platform;
    Random random;
    random.seed(1);
    Game game{platform, random};
    parts(game).settings.PictureOrder = 1;
    parts(game).settings.CurrentPicturePath = benchFolder() + PictureFolder::NoPicturePlaceholder;
    for (auto _ : state) {
        game.nextPicture();
        parts(game).shownList.clear();
    }
}
BENCHMARK(BM_NextPictureStep)->Unit(benchmark::kMillisecond);

// The random choice late in a game: 10,000 shown paths (loaded in random order, one from
// another folder) and a folder list of 10,000 of which one is unshown; with the argument
// 2, half of the list shown instead.
struct ShownFolder {
    QStringList list;
    QString text;
    int unshown = 4711;

    explicit ShownFolder(int shownDivisor)
    {
        for (int i = 0; i < PictureCount; ++i)
            list << QStringLiteral("/home/quiz/Bilder/Urlaub/") + pictureName(i);
        std::vector<int> order(PictureCount);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(5));
        const int shownCount = shownDivisor == 1 ? PictureCount - 1 : PictureCount / shownDivisor;
        int added = 0;
        for (int i : order) {
            if (i != unshown && added < shownCount) {
                text += list[i];
                ++added;
            }
        }
        if (shownDivisor == 1)
            text += QStringLiteral("/home/quiz/Bilder/Zoo/Elefant.jpg");
    }
};

void BM_PickUnshownPicture(benchmark::State& state)
{
    const ShownFolder folder(static_cast<int>(state.range(0)));
    SilentPlatform platform;
    Random random;
    random.seed(1);
    Game game{platform, random};
    parts(game).shownList.append(folder.text);
    for (auto _ : state)
        benchmark::DoNotOptimize(GameTestAccess::navigator(game).PickUnshownPicture(folder.list));
}
BENCHMARK(BM_PickUnshownPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Reference: one plain std::string search per list entry in the same text.
void BM_ShownSearchPlainString(benchmark::State& state)
{
    const ShownFolder folder(static_cast<int>(state.range(0)));
    const std::string text = folder.text.toStdString();
    std::vector<std::string> paths;
    for (const QString& path : folder.list)
        paths.push_back(path.toStdString());
    for (auto _ : state) {
        int shown = 0;
        for (const std::string& path : paths)
            shown += text.find(path) != std::string::npos ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_ShownSearchPlainString)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Reference: one copy of the shown-list text, the least any look at all of it costs.
void BM_ShownTextMemcpy(benchmark::State& state)
{
    const ShownFolder folder(static_cast<int>(state.range(0)));
    const size_t bytes = static_cast<size_t>(folder.text.size()) * sizeof(QChar);
    std::vector<char> copy(bytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), folder.text.constData(), bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShownTextMemcpy)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The next-picture step in random order late in a game, in the C locale (argument 0) and
// in a German one (1): 9,999 of the folder's 10,000 pictures are shown, so the step scans
// the folder, finds the one unshown picture among them and loads it (an empty file, so the
// load itself fails at once). Reference: the bare listing (readdir) plus a locale-aware,
// case-insensitive sort of the picture names (collation sort keys, the quickest way).
void BM_NextPictureStepRandomLate(benchmark::State& state)
{
    const QLocale previous;
    QLocale::setDefault(state.range(0) == 1 ? QLocale(QLocale::German, QLocale::Germany)
                                            : QLocale::c());
    const QString folder = benchFolder();
    const QByteArray encoded = QFile::encodeName(folder);
    const double reference = medianMilliseconds(
        [&] {
            std::vector<QString> names;
            DIR* dir = opendir(encoded.constData());
            while (const dirent* entry = readdir(dir))
                names.push_back(QFile::decodeName(entry->d_name));
            closedir(dir);
            QCollator collator{QLocale()};
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            std::vector<std::pair<QCollatorSortKey, QString>> keyed;
            keyed.reserve(names.size());
            for (const QString& name : names)
                keyed.emplace_back(collator.sortKey(name), name);
            std::sort(keyed.begin(), keyed.end(),
                      [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
            benchmark::DoNotOptimize(keyed.data());
        },
        7);

    QString shown;
    const int unshown = 4711;
    std::vector<int> order(PictureCount);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    for (int i : order) {
        if (i != unshown)
            shown += folder + pictureName(i);
    }

    SilentPlatform platform;
    Random random;
    random.seed(1);
    Game game{platform, random};
    parts(game).settings.PictureOrder = 0;
    RatioTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        parts(game).settings.CurrentPicturePath = folder + pictureName(17);
        parts(game).shownList.clear();
        parts(game).shownList.append(shown);
        state.ResumeTiming();
        timer.start();
        game.nextPicture();
        timer.stop();
        if (parts(game).settings.CurrentPicturePath != folder + pictureName(unshown))
            state.SkipWithError("the step did not load the one unshown picture");
    }
    reportRatio(state, timer, "readdir_listing_plus_locale_sort", reference);
    QLocale::setDefault(previous);
}
BENCHMARK(BM_NextPictureStepRandomLate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
