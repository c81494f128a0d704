/*
 * Computes sound images in memory and hands them to the platform to play. BuildToneImage writes
 * the header, then takes each frame's value from ChordSample, which adds up what VoiceSample gives
 * per voice. PlayTone builds a new image per call, while the buzz image is built once and kept.
 */
#include "scoring/Wavton.h"

#include "platform/Platform.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace {

// Shifting picks the bytes by value, so the machine's own byte order does not matter: 44100
// (0xAC44) in four bytes becomes 44 AC 00 00.
void putLittleEndian(char* target, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        target[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

void Wavton::PlayChord(int duration, double f1, double f2, double f3, double f4)
{
    // Equal neighbours let ChordSample compute each pitch once; a frequency of 0 also silences
    // those after it.
    PlayTone(duration, {f1, f1, f2, f2, f3, f3, f4, f4});
}

void Wavton::PlayTone(int duration, const Voices& frequencies)
{
    // The image belongs to this call alone; playback is synchronous, so it may go after.
    const QByteArray image = BuildToneImage(duration, frequencies);
    m_platform.playWave(image);
}

QByteArray Wavton::BuildToneImage(int duration, const Voices& frequencies)
{
    // The test must precede the multiplications: at 1217394 the data takes 2147483016 bytes, and
    // one hundredth more adds 1764, which passes the int limit of 2147483647.
    if (duration > MaxDuration)
        throw std::overflow_error("Integer-Überlauf: die Tondauer ist zu groß");
    // Zero or a negative duration yields a bare header without frames.
    const int frames = duration > 0 ? duration * FramesPerHundredth : 0;
    const int dataSize = frames * 4;

    QByteArray image(HeaderSize + dataSize, '\0');
    char* bytes = image.data();
    InitWaveHeader(bytes);
    // The outer size leaves out the first 8 of the 44 header bytes, hence 36. Both sizes must go
    // in after InitWaveHeader, which sets them to 0.
    putLittleEndian(bytes + 4, static_cast<std::uint32_t>(dataSize + 36), 4);
    putLittleEndian(bytes + 40, static_cast<std::uint32_t>(dataSize), 4);

    char* frame = bytes + HeaderSize;
    for (int i = 0; i < frames; ++i) {
        Voices phases;
        for (std::size_t k = 0; k < phases.size(); ++k)
            phases[k] = i * frequencies[k];
        const auto sample = static_cast<std::uint16_t>(ChordSample(phases));
        putLittleEndian(frame, sample, 2);
        putLittleEndian(frame + 2, sample, 2);
        frame += 4;
    }
    return image;
}

std::int16_t Wavton::ChordSample(const Voices& phases)
{
    // Also true in frame 0, where every phase is 0, so a tone starts at silence.
    if (phases[0] == 0)
        return 0;
    int previous = VoiceSample(phases[0]);
    int sum = previous;
    for (std::size_t k = 1; k < phases.size(); ++k) {
        if (phases[k] == 0)
            break;
        // Each frequency comes twice in adjacent slots; the second reuses the first's value.
        if (phases[k] != phases[k - 1])
            previous = VoiceSample(phases[k]);
        sum += previous;
    }
    // Eight voices of at most 1600 + 800 + 533 = 2933 make 23464, so the sum fits 16 bits.
    return static_cast<std::int16_t>(sum);
}

std::int16_t Wavton::VoiceSample(double x)
{
    static constexpr int Divisors[3] = {2, 4, 6};
    int sum = 0;
    for (int k = 1; k <= 3; ++k) {
        // A frame lasts 1/44100 second, so the angle 2 pi f i / 44100 shortens to x pi / 22050.
        const double phase = k * x * std::numbers::pi / 22050.0;
        // The program never changes the rounding mode, so this rounds half to even.
        const int rounded = static_cast<int>(std::nearbyint(std::sin(phase) * ToneAmplitude));
        sum += rounded / Divisors[k - 1];
    }
    return static_cast<std::int16_t>(sum);
}

void Wavton::InitWaveHeader(char* header)
{
    std::memcpy(header, "RIFF", 4);
    putLittleEndian(header + 4, 0, 4);
    std::memcpy(header + 8, "WAVE", 4);
    std::memcpy(header + 12, "fmt ", 4);
    putLittleEndian(header + 16, 16, 4);
    putLittleEndian(header + 20, 1, 2);
    putLittleEndian(header + 22, 2, 2);
    putLittleEndian(header + 24, 44100, 4);
    putLittleEndian(header + 28, 176400, 4);
    putLittleEndian(header + 32, 4, 2);
    putLittleEndian(header + 34, 16, 2);
    std::memcpy(header + 36, "data", 4);
    putLittleEndian(header + 40, 0, 4);
}

// Two voices close together per partial of a low note beat against each other: a buzzer's
// rasp.
const Wavton::Voices Wavton::BuzzVoices = {147.0, 156.0, 294.0, 311.0, 441.0, 467.0, 588.0, 622.0};

const QByteArray& Wavton::BuzzImage()
{
    // Built at the first call and kept to the program's end, so the bytes outlast PlayBuzz, which
    // does not wait for the sound.
    static const QByteArray image = BuildToneImage(BuzzDuration, BuzzVoices);
    return image;
}

void Wavton::PlayBuzz()
{
    m_platform.playWaveWithoutWaiting(BuzzImage());
}

Wavton::Chord Wavton::GroupChord(int group)
{
    // Root, major third, fifth and octave (4 : 5 : 6 : 8) for each group.
    static const Chord Chords[10] = {
        {440.0, 550.0, 660.0, 880.0},
        {880.0 / 3, 1100.0 / 3, 440.0, 1760.0 / 3},
        {330.0, 412.5, 495.0, 660.0},
        {880.0, 1100.0, 1320.0, 1760.0},
        {1760.0 / 3, 2200.0 / 3, 880.0, 3520.0 / 3},
        {660.0, 825.0, 990.0, 1320.0},
        {220.0, 275.0, 330.0, 440.0},
        {440.0 / 3, 550.0 / 3, 220.0, 880.0 / 3},
        {165.0, 619.0 / 3, 247.5, 330.0},
        {82.5, 103.125, 123.75, 165.0},
    };
    if (group < 1 || group > 10)
        throw std::out_of_range("Gruppe außerhalb von A bis J");
    return Chords[group - 1];
}
