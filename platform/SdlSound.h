#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>

// Plays complete in-memory WAV images through SDL's audio subsystem, one at a time and
// synchronously. The subsystem and one output device are opened at the first playback and
// kept until this object goes: opening and closing a device for every sound would block
// the caller several times as long as a short sound lasts.
class SdlSound {
public:
    SdlSound();
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Plays the image and returns once it has been played out. Returns false when it could
    // not be played (no audio device, not a WAV image).
    bool playSynchronously(const QByteArray& wave);
    // Starts playing the image and returns at once; the next sound cuts it short. Returns
    // false when it could not be played.
    bool playWithoutWaiting(const QByteArray& wave);

private:
    struct Output;
    bool open();
    // The image converted for the device and queued, the device running; the bytes queued,
    // or nothing on failure.
    std::optional<std::uint32_t> start(const QByteArray& wave);

    std::unique_ptr<Output> m_output;
    bool m_unavailable = false;
};
