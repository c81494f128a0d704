#include "scoring/Wavton.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

namespace {

constexpr int Frames = 4410;

// The reference: the sines an award chord cannot do without, four voices of three partials
// for each of the 4410 frames of a tenth of a second, summed and nothing else.
void BM_ChordSinesReference(benchmark::State& state)
{
    const Wavton::Chord f = Wavton::GroupChord(1);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < Frames; ++i) {
            for (double frequency : f) {
                for (int k = 1; k <= 3; ++k)
                    sum += std::sin(k * (i * frequency) * std::numbers::pi / 22050.0);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ChordSinesReference)->Unit(benchmark::kMicrosecond);

// The whole image of group A's chord. Each frequency comes twice, and the second slot
// reuses the first one's value, so this stays close to the reference; computing all
// eight voices would double it.
void BM_BuildGroupChord(benchmark::State& state)
{
    const Wavton::Chord f = Wavton::GroupChord(1);
    const Wavton::Voices voices{f[0], f[0], f[1], f[1], f[2], f[2], f[3], f[3]};
    for (auto _ : state)
        benchmark::DoNotOptimize(Wavton::BuildToneImage(10, voices));
}
BENCHMARK(BM_BuildGroupChord)->Unit(benchmark::kMicrosecond);

} // namespace
