#pragma once

#include <atomic>

// A decode on the preparer's thread can be called off while it runs: the thread names its
// flag for the time of the decode, and the JPEG and PNG decoders ask it as they go, so that a
// picture no longer wanted stops taking time and memory within a few rows. Decodes on any
// other thread have no flag and are never called off.
namespace DecodeCancel {

inline thread_local const std::atomic<bool>* flag = nullptr;

inline bool Requested()
{
    return flag && flag->load(std::memory_order_relaxed);
}

// Names the flag for this thread's decodes while it lives.
class Scope {
public:
    explicit Scope(const std::atomic<bool>& callOff) { flag = &callOff; }
    ~Scope() { flag = nullptr; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace DecodeCancel
