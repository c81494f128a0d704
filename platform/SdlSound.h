#pragma once

#include <QByteArray>

// Plays complete in-memory WAV images through SDL's audio subsystem, one at a time and
// synchronously. The subsystem is opened at the first playback and closed with this object.
class SdlSound {
public:
    SdlSound() = default;
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Returns false when the image could not be played (no audio device, not a WAV image).
    bool playSynchronously(const QByteArray& wave);

private:
    bool m_initialised = false;
    bool m_unavailable = false;
};
