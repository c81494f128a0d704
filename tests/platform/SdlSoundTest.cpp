#include "platform/SdlSound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A WAV image of 16-bit stereo at 44100 Hz whose every sample is the given value.
QByteArray constantWave(int frames, qint16 value)
{
    QByteArray wave(44 + frames * 4, '\0');
    char* bytes = wave.data();
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bytes + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bytes + at); };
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
    for (int i = 0; i < frames * 2; ++i)
        put16(44 + i * 2, static_cast<quint16>(value));
    return wave;
}

QByteArray silentWave(int frames)
{
    return constantWave(frames, 0);
}

class SdlSoundTest : public testing::Test {
protected:
    // No sound card on a build machine: SDL's dummy driver plays into nothing.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// SDL's disk driver writes what the device plays into a file, opened with the device.
class SdlSoundToFileTest : public SdlSoundTest {
protected:
    SdlSoundToFileTest()
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_played.toLocal8Bit().constData(), 1);
    }
    ~SdlSoundToFileTest() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    QByteArray played() const
    {
        QFile file(m_played);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_played = m_dir.filePath(QStringLiteral("played.raw"));
};

// Each sound has been played out in full when the call returns: closing the device right
// after it loses none of it. Both sounds went through one device, opened once, so the
// file (which every opening starts afresh) holds both, in order.
TEST_F(SdlSoundToFileTest, PlaysEverySampleBeforeReturningThroughOneDevice)
{
    const QByteArray first = constantWave(4410, 1234);
    const QByteArray second = constantWave(2205, -4321);
    {
        SdlSound sound;
        ASSERT_TRUE(sound.playSynchronously(first));
        ASSERT_TRUE(sound.playSynchronously(second));
    }
    const QByteArray output = played();
    const qsizetype firstAt = output.indexOf(first.mid(44));
    const qsizetype secondAt = output.indexOf(second.mid(44));
    EXPECT_GE(firstAt, 0) << "the first sound, complete";
    EXPECT_GT(secondAt, firstAt) << "the second sound, complete and after the first";
}

TEST_F(SdlSoundTest, PlaysAnEmptyImage)
{
    SdlSound sound;
    EXPECT_TRUE(sound.playSynchronously(silentWave(0)));
    EXPECT_TRUE(sound.playSynchronously(silentWave(441)));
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
