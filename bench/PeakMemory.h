#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

// Resident and peak resident memory of this process in kB, from /proc/self/status.
struct Resident {
    long current = -1, peak = -1;
};

inline Resident residentMemory()
{
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            r.current = std::atol(line.c_str() + 6);
        else if (line.rfind("VmHWM:", 0) == 0)
            r.peak = std::atol(line.c_str() + 6);
    }
    return r;
}

// How far one call raises the resident memory above its level before the call, in MB,
// after resetting the peak to the current resident size; -1 when the peak cannot be reset.
template <typename Call> double peakGrowthMb(Call call)
{
    const Resident before = residentMemory();
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    if (!clear.flush())
        return -1;
    call();
    return double(residentMemory().peak - before.current) / 1024.0;
}
