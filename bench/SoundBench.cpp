#include "platform/SdlSound.h"
#include "scoring/Wavton.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// An award chord lasts a tenth of a second.
constexpr double ChordSeconds = 0.1;

QByteArray groupAChord()
{
    const Wavton::Chord f = Wavton::GroupChord(1);
    return Wavton::BuildToneImage(10, {f[0], f[0], f[1], f[1], f[2], f[2], f[3], f[3]});
}

double secondsOf(void (*work)(SdlSound&, const QByteArray&), SdlSound& sound,
                 const QByteArray& wave)
{
    const auto start = std::chrono::steady_clock::now();
    work(sound, wave);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void play(SdlSound& sound, const QByteArray& wave)
{
    if (!sound.playSynchronously(wave))
        std::abort();
}

// The reference: a bare wait as long as the chord, what the award cannot do without.
void BM_ChordLengthWaitReference(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(ChordSeconds));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["x_chord"] = total / static_cast<double>(state.iterations()) / ChordSeconds;
}
BENCHMARK(BM_ChordLengthWaitReference)->UseManualTime()->Unit(benchmark::kMillisecond);

// How long one award blocks the game while its chord plays, through SDL's audio driver
// named by the argument; "x_chord" is that time over the chord's length. The first award
// also opens the device: "first_x_chord".
void awardBlocking(benchmark::State& state, const char* driver)
{
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    const QByteArray wave = groupAChord();
    SdlSound sound;
    const double first = secondsOf(play, sound, wave);
    double total = 0;
    for (auto _ : state) {
        const double seconds = secondsOf(play, sound, wave);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["x_chord"] = total / static_cast<double>(state.iterations()) / ChordSeconds;
    state.counters["first_x_chord"] = first / ChordSeconds;
}
BENCHMARK_CAPTURE(awardBlocking, dummy, "dummy")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(awardBlocking, disk, "disk")->UseManualTime()->Unit(benchmark::kMillisecond);

// How long starting the buzz tone blocks the game, through SDL's audio driver named by the
// argument; "x_buzz" is that time over the tone's length (a quarter second), which the game
// does not wait for. The first start also opens the device: "first_x_buzz".
void startBuzz(SdlSound& sound, const QByteArray& wave)
{
    if (!sound.playWithoutWaiting(wave))
        std::abort();
}

void buzzBlocking(benchmark::State& state, const char* driver)
{
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    constexpr double BuzzSeconds = Wavton::BuzzDuration / 100.0;
    const QByteArray& wave = Wavton::BuzzImage();
    SdlSound sound;
    const double first = secondsOf(startBuzz, sound, wave);
    double total = 0;
    for (auto _ : state) {
        const double seconds = secondsOf(startBuzz, sound, wave);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["x_buzz"] = total / static_cast<double>(state.iterations()) / BuzzSeconds;
    state.counters["first_x_buzz"] = first / BuzzSeconds;
}
BENCHMARK_CAPTURE(buzzBlocking, dummy, "dummy")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buzzBlocking, disk, "disk")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
