#include "platform/SdlSound.h"

#include <SDL.h>
#include <vector>

namespace {

// Frames per device buffer: about 6 ms at 44100 per second. A sound ends at most one such
// buffer after its last sample was taken from the queue, so a small buffer keeps the wait
// close to the sound's own length.
constexpr Uint16 BufferFrames = 256;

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

} // namespace

// The audio subsystem and the one output device, open for the lifetime of SdlSound.
struct SdlSound::Output {
    bool subsystem = false;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec obtained{};

    ~Output()
    {
        if (device)
            SDL_CloseAudioDevice(device);
        if (subsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

SdlSound::SdlSound() = default;

SdlSound::~SdlSound() = default;

bool SdlSound::open()
{
    // SDL would otherwise turn SIGINT and SIGTERM into quit events that nobody reads, and
    // the game could no longer be ended by the system.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto output = std::make_unique<Output>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    output->subsystem = true;
    // The format of every award chord; SDL converts for a device that wants another one.
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = BufferFrames;
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &output->obtained, 0);
    if (!output->device)
        return false;
    m_output = std::move(output);
    return true;
}

std::optional<std::uint32_t> SdlSound::start(const QByteArray& wave)
{
    if (m_unavailable)
        return std::nullopt;
    if (!m_output && !open()) {
        m_unavailable = true;
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(wave.constData(), static_cast<int>(wave.size()));
    if (!stream)
        return std::nullopt;
    SDL_AudioSpec format{};
    WavSamples samples;
    if (!SDL_LoadWAV_RW(stream, 1, &format, &samples.data, &samples.length))
        return std::nullopt;

    const SDL_AudioSpec& device = m_output->obtained;
    const Uint8* data = samples.data;
    Uint32 length = samples.length;
    SDL_AudioCVT conversion{};
    std::vector<Uint8> converted;
    const int needed = SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq,
                                         device.format, device.channels, device.freq);
    if (needed < 0)
        return std::nullopt;
    if (needed > 0 && length > 0) {
        converted.resize(static_cast<size_t>(length) * static_cast<size_t>(conversion.len_mult));
        std::copy(data, data + length, converted.begin());
        conversion.buf = converted.data();
        conversion.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&conversion) != 0)
            return std::nullopt;
        data = converted.data();
        length = static_cast<Uint32>(conversion.len_cvt);
    }

    const SDL_AudioDeviceID id = m_output->device;
    SDL_ClearQueuedAudio(id);
    if (SDL_QueueAudio(id, data, length) != 0)
        return std::nullopt;
    SDL_PauseAudioDevice(id, 0);
    return length;
}

bool SdlSound::playWithoutWaiting(const QByteArray& wave)
{
    // The device keeps running after the sound, playing silence, until a sound played
    // synchronously pauses it again.
    return start(wave).has_value();
}

bool SdlSound::playSynchronously(const QByteArray& wave)
{
    const std::optional<std::uint32_t> length = start(wave);
    if (!length)
        return false;
    const SDL_AudioDeviceID id = m_output->device;
    const SDL_AudioSpec& device = m_output->obtained;
    while (SDL_GetQueuedAudioSize(id) > 0)
        SDL_Delay(1);
    // The queue is empty once the device has taken the last samples into its buffer; wait
    // for that one buffer to play.
    if (*length > 0 && device.freq > 0)
        SDL_Delay(1000u * device.samples / static_cast<Uint32>(device.freq) + 1);
    SDL_PauseAudioDevice(id, 1);
    return true;
}
