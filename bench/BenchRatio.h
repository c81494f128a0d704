#pragma once

#include <QImage>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

// The processor time of this thread in milliseconds. The machine is shared, so wall time
// would count the time other processes take; the thread's own time (page faults included)
// stays comparable between the measured path and its reference.
inline double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times the measured part of each iteration, so that its mean can be set against a
// reference measured in the same run.
class RatioTimer {
public:
    void start() { m_started = threadMilliseconds(); }
    void stop()
    {
        m_total += threadMilliseconds() - m_started;
        ++m_count;
    }
    double meanMilliseconds() const { return m_count == 0 ? 0.0 : m_total / m_count; }

private:
    double m_started = 0;
    double m_total = 0;
    long m_count = 0;
};

// The median of some runs of a reference.
template <typename Reference> double medianMilliseconds(Reference reference, int runs = 31)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = threadMilliseconds();
        reference();
        times.push_back(threadMilliseconds() - start);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<size_t>(runs / 2)];
}

// One copy of the picture into a buffer of the same size that is already paged in.
inline double memcpyMilliseconds(const QImage& picture)
{
    QImage target(picture.size(), picture.format());
    target.fill(0);
    const size_t bytes = static_cast<size_t>(picture.sizeInBytes());
    return medianMilliseconds([&] {
        std::memcpy(target.bits(), picture.constBits(), bytes);
        benchmark::ClobberMemory();
    });
}

// Prints the measured mean, the reference and their ratio beside the benchmark's own times.
inline void reportRatio(benchmark::State& state, const RatioTimer& timer,
                        const std::string& referenceName, double referenceMilliseconds)
{
    const double measured = timer.meanMilliseconds();
    state.counters["ms"] = measured;
    state.counters["ref_ms"] = referenceMilliseconds;
    state.counters["ratio"] = referenceMilliseconds > 0 ? measured / referenceMilliseconds : 0.0;
    state.SetLabel("ref: " + referenceName);
}
