#include "platform/SdlSound.h"

#include <QtEndian>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A WAV image of 16-bit stereo silence at 44100 Hz.
QByteArray silentWave(int frames)
{
    QByteArray wave(44 + frames * 4, '\0');
    char* bytes = wave.data();
    auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, bytes + at); };
    auto put16 = [&](int at, quint16 value) { qToLittleEndian(value, bytes + at); };
    std::memcpy(bytes, "RIFF", 4);
    put32(4, 36 + frames * 4);
    std::memcpy(bytes + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 2);
    put32(24, 44100);
    put32(28, 176400);
    put16(32, 4);
    put16(34, 16);
    std::memcpy(bytes + 36, "data", 4);
    put32(40, frames * 4);
    return wave;
}

class SdlSoundTest : public testing::Test {
protected:
    // No sound card on a build machine: SDL's dummy driver plays into nothing.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlSoundTest, PlaysACompleteWaveImage)
{
    SdlSound sound;
    EXPECT_TRUE(sound.playSynchronously(silentWave(441)));
    EXPECT_TRUE(sound.playSynchronously(silentWave(0)));
}

TEST_F(SdlSoundTest, PlayingLeavesTheSystemsSignalsAlone)
{
    SdlSound sound;
    ASSERT_TRUE(sound.playSynchronously(silentWave(441)));
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

TEST_F(SdlSoundTest, RejectsWhatIsNoWaveImage)
{
    SdlSound sound;
    EXPECT_FALSE(sound.playSynchronously(QByteArray("not a wave image at all")));
    QByteArray truncated = silentWave(441);
    truncated.truncate(30);
    EXPECT_FALSE(sound.playSynchronously(truncated));
}

} // namespace
