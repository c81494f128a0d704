#include "platform/SdlSound.h"
#include "scoring/Wavton.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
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

// How long starting a sound blocks the game through SDL's audio driver: "x_<sound>" is that
// time over the sound's length, "first_x_<sound>" the same for the first start, which also
// opens the device.
template <typename Start>
void measureBlocking(benchmark::State& state, const char* driver, Start start,
                     const QByteArray& wave, double lengthSeconds, const std::string& sound)
{
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    SdlSound output;
    const double first = secondsOf(start, output, wave);
    double total = 0;
    for (auto _ : state) {
        const double seconds = secondsOf(start, output, wave);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["x_" + sound] = total / static_cast<double>(state.iterations()) / lengthSeconds;
    state.counters["first_x_" + sound] = first / lengthSeconds;
}

// An award blocks the game while its chord plays.
void awardBlocking(benchmark::State& state, const char* driver)
{
    measureBlocking(state, driver, play, groupAChord(), ChordSeconds, "chord");
}
BENCHMARK_CAPTURE(awardBlocking, dummy, "dummy")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(awardBlocking, disk, "disk")->UseManualTime()->Unit(benchmark::kMillisecond);

// The buzz tone (a quarter second) only starts: the game does not wait for it.
void startBuzz(SdlSound& sound, const QByteArray& wave)
{
    if (!sound.playWithoutWaiting(wave))
        std::abort();
}

void buzzBlocking(benchmark::State& state, const char* driver)
{
    measureBlocking(state, driver, startBuzz, Wavton::BuzzImage(), Wavton::BuzzDuration / 100.0,
                    "buzz");
}
BENCHMARK_CAPTURE(buzzBlocking, dummy, "dummy")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buzzBlocking, disk, "disk")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
