#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

class Platform;

// The award chord: a short sound of up to eight voices, each the first three partials of
// a sawtooth, built as a complete RIFF/WAVE image in memory (16-bit PCM, stereo, 44100
// frames per second) and played synchronously through the platform.
class Wavton {
public:
    static constexpr int HeaderSize = 44;
    static constexpr int ToneAmplitude = 3200;
    static constexpr int FramesPerHundredth = 441;
    // The longest duration (in hundredths of a second) whose sizes fit 32 bits.
    static constexpr int MaxDuration = 1217394;

    using Voices = std::array<double, 8>;
    using Chord = std::array<double, 4>;

    explicit Wavton(Platform& platform) : m_platform(platform) {}

    // Plays four frequencies, each with the weight of two voices; returns when played.
    void PlayChord(int duration, double f1, double f2, double f3, double f4);
    // Builds the image for eight voice frequencies and plays it; returns when played.
    void PlayTone(int duration, const Voices& frequencies);

    // The whole image: header and duration x 441 frames. Throws std::overflow_error when
    // the sizes do not fit 32 bits, before anything is built.
    static QByteArray BuildToneImage(int duration, const Voices& frequencies);
    // One frame's sample from the eight phase values; a zero ends the voices.
    static std::int16_t ChordSample(const Voices& phases);
    // One voice's contribution for x = frame index x frequency.
    static std::int16_t VoiceSample(double x);
    // The 44-byte header with both size fields 0.
    static void InitWaveHeader(char* header);
    // The chord of group 1 (A) to 10 (J).
    static Chord GroupChord(int group);

    // The buzz tone: a low, rough sound of a quarter second, unlike any group's chord, so the
    // room hears that someone buzzed and not that someone scored.
    static constexpr int BuzzDuration = 25;
    static const Voices BuzzVoices;
    static const QByteArray& BuzzImage();
    // Starts the buzz tone and returns at once.
    void PlayBuzz();

private:
    Platform& m_platform;
};
