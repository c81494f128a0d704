#include "platform/SdlSound.h"

#include <SDL.h>

namespace {

// Owns a sample buffer returned by SDL_LoadWAV_RW.
struct WavSamples {
    Uint8* data = nullptr;
    Uint32 length = 0;
    ~WavSamples()
    {
        if (data)
            SDL_FreeWAV(data);
    }
};

// Owns an opened audio device.
struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    ~AudioDevice()
    {
        if (id)
            SDL_CloseAudioDevice(id);
    }
};

} // namespace

SdlSound::~SdlSound()
{
    if (m_initialised)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::playSynchronously(const QByteArray& wave)
{
    if (m_unavailable)
        return false;
    if (!m_initialised) {
        // SDL would otherwise turn SIGINT and SIGTERM into quit events that nobody reads,
        // and the game could no longer be ended by the system.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            m_unavailable = true;
            return false;
        }
        m_initialised = true;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(wave.constData(), static_cast<int>(wave.size()));
    if (!stream)
        return false;
    SDL_AudioSpec format{};
    WavSamples samples;
    if (!SDL_LoadWAV_RW(stream, 1, &format, &samples.data, &samples.length))
        return false;
    AudioDevice device;
    device.id = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (!device.id)
        return false;
    if (SDL_QueueAudio(device.id, samples.data, samples.length) != 0)
        return false;
    SDL_PauseAudioDevice(device.id, 0);
    while (SDL_GetQueuedAudioSize(device.id) > 0)
        SDL_Delay(2);
    // The queue is empty once the device has taken the last samples; let it play them.
    const Uint32 deviceBufferMs = format.freq > 0 ? 1000u * format.samples / format.freq : 0u;
    SDL_Delay(deviceBufferMs + 5);
    return true;
}
