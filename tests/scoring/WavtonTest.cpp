/*
 * Checks generated sound by decoding the bytes of the finished image and comparing header fields
 * and single samples with known numbers. The small readers at the top turn the image back into
 * integers, and chordVoices builds the eight-voice input from a group's four frequencies. Tests of
 * PlayChord go through FakePlatform, whose list of waves shows what was handed over for playing,
 * or that nothing was.
 */
#include "scoring/Wavton.h"
#include "FakePlatform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

std::uint32_t readU32(const QByteArray& image, int offset)
{
    // Starts at the highest address, so the byte at offset ends up lowest: 24 00 00 00 in
    // hexadecimal reads as 36. Without the cast to unsigned, a byte from 0x80 up could be
    // sign-extended and set all higher bits.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(image[offset + i]);
    return value;
}

std::uint16_t readU16(const QByteArray& image, int offset)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(image[offset]) |
                                      (static_cast<std::uint8_t>(image[offset + 1]) << 8));
}

std::int16_t sample(const QByteArray& image, int frame, int channel)
{
    // A frame takes four bytes, two for each channel, so frame 3 on channel 1 starts 14 bytes past
    // the header. The cast restores the sign of the lower half of the wave.
    return static_cast<std::int16_t>(readU16(image, Wavton::HeaderSize + frame * 4 + channel * 2));
}

Wavton::Voices chordVoices(int group)
{
    // Each frequency fills two neighbouring voices, the same layout the tests expect from
    // PlayChord.
    const Wavton::Chord f = Wavton::GroupChord(group);
    return {f[0], f[0], f[1], f[1], f[2], f[2], f[3], f[3]};
}

struct HeaderCase {
    const char* name;
    int duration;
    // Duration times 1764, that is 441 frames of 4 bytes per unit: 10 gives 17640 bytes, a tenth
    // of a second at 44100 frames per second.
    std::uint32_t dataSize;
};

void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

class WavtonHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(WavtonHeaderTest, HeaderFieldsAndSizes)
{
    const HeaderCase& c = GetParam();
    const QByteArray image = Wavton::BuildToneImage(c.duration, chordVoices(1));
    // Fatal on purpose: with a shorter image the reads below would run past its end.
    ASSERT_EQ(image.size(), static_cast<qsizetype>(44 + c.dataSize));
    EXPECT_EQ(image.mid(0, 4), QByteArray("RIFF"));
    // The RIFF size leaves out its own field and the four bytes before it: 44 + data - 8 = data +
    // 36.
    EXPECT_EQ(readU32(image, 4), c.dataSize + 36);
    EXPECT_EQ(image.mid(8, 4), QByteArray("WAVE"));
    EXPECT_EQ(image.mid(12, 4), QByteArray("fmt "));
    EXPECT_EQ(readU32(image, 16), 16u);
    EXPECT_EQ(readU16(image, 20), 1u);
    EXPECT_EQ(readU16(image, 22), 2u);
    EXPECT_EQ(readU32(image, 24), 44100u);
    EXPECT_EQ(readU32(image, 28), 176400u);
    EXPECT_EQ(readU16(image, 32), 4u);
    EXPECT_EQ(readU16(image, 34), 16u);
    EXPECT_EQ(image.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(readU32(image, 40), c.dataSize);
}

INSTANTIATE_TEST_SUITE_P(Durations, WavtonHeaderTest,
                         testing::Values(HeaderCase{"TenthOfASecond", 10, 17640},
                                         HeaderCase{"One", 1, 1764}, HeaderCase{"Zero", 0, 0},
                                         HeaderCase{"Negative", -5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavtonTest, InitWaveHeaderLeavesBothSizesZero)
{
    char header[Wavton::HeaderSize];
    // Filled with a non-zero pattern so that a header byte left unwritten shows up in the
    // comparison below.
    std::memset(header, 0x55, sizeof header);
    Wavton::InitWaveHeader(header);
    const QByteArray bytes(header, sizeof header);
    EXPECT_EQ(readU32(bytes, 4), 0u);
    EXPECT_EQ(readU32(bytes, 40), 0u);
    // Apart from the sizes, every image starts with these bytes.
    QByteArray image = Wavton::BuildToneImage(3, chordVoices(5));
    // The sizes depend on the duration, here 3 * 1764 = 5292 and 5328, so they are blanked before
    // comparing.
    image.replace(4, 4, QByteArray(4, '\0'));
    image.replace(40, 4, QByteArray(4, '\0'));
    EXPECT_EQ(image.left(Wavton::HeaderSize), bytes);
}

TEST(WavtonTest, VoiceSamplesOfTheFirstFrame)
{
    const std::pair<double, int> cases[] = {{440, 299}, {550, 373}, {660, 447}, {880, 593}};
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Wavton::VoiceSample(x), expected);
    }
    EXPECT_EQ(Wavton::VoiceSample(0), 0);
    EXPECT_EQ(Wavton::VoiceSample(-440), -299) << "sine is odd and rounding symmetric";
}

TEST(WavtonTest, GroupAFirstFramesOnBothChannels)
{
    const QByteArray image = Wavton::BuildToneImage(10, chordVoices(1));
    // Frame 0 is silent because sine starts at 0. Frame 1 is the eight voices added up: 2 * (299 +
    // 373 + 447 + 593) = 3424.
    const int expected[] = {0, 3424, 6702, 9684};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(sample(image, frame, 0), expected[frame]);
        EXPECT_EQ(sample(image, frame, 1), expected[frame]);
    }
}

TEST(WavtonTest, ChordSampleStopsAtTheFirstZero)
{
    // Voices are added in order up to the first 0, so a leading 0 silences the seven behind it.
    EXPECT_EQ(Wavton::ChordSample({0, 440, 440, 550, 550, 660, 660, 880}), 0);
    EXPECT_EQ(Wavton::ChordSample({440, 0, 550, 550, 660, 660, 880, 880}), 299);
    EXPECT_EQ(Wavton::ChordSample({440, 440, 550, 0, 660, 660, 880, 880}), 299 * 2 + 373);
    EXPECT_EQ(Wavton::ChordSample({440, 550, 440, 550, 660, 880, 660, 880}),
              2 * (299 + 373 + 447 + 593));
}

TEST(WavtonTest, ChordWithAZeroInTheSecondFrequencySoundsTheRootAlone)
{
    FakePlatform platform;
    Wavton tone(platform);
    tone.PlayChord(10, 440, 0, 660, 880);
    tone.PlayChord(10, 440, 440, 440, 440);
    ASSERT_EQ(platform.waves.size(), 2u);
    // The voices become 440, 440, 0, 0, 660 and so on; the sum ends at the third, and 660 and 880
    // are not heard.
    const QByteArray alone = Wavton::BuildToneImage(10, {440, 440, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(platform.waves[0], alone);
    EXPECT_NE(platform.waves[1], alone);
}

TEST(WavtonTest, LoudestSampleOfAllGroupChordsStaysFarInsideSixteenBits)
{
    int loudest = 0;
    for (int group = 1; group <= 10; ++group) {
        const QByteArray image = Wavton::BuildToneImage(10, chordVoices(group));
        // 4410 frames are the whole image of duration 10.
        for (int frame = 0; frame < 4410; ++frame)
            loudest = std::max(loudest, std::abs(static_cast<int>(sample(image, frame, 0))));
    }
    EXPECT_GT(loudest, 17000);
    EXPECT_LT(loudest, 17500);
}

// Every group's chord, root, third, fifth and octave, as the table of chords gives them
// (a fraction stands for the double nearest to it); group I's third is 619/3, not 206.25.
TEST(WavtonTest, EveryGroupsFourVoices)
{
    // Compared for exact equality, so each fraction must round to the very same double as the one
    // GroupChord returns.
    const Wavton::Chord table[10] = {
        {440, 550, 660, 880},
        {880.0 / 3, 1100.0 / 3, 440, 1760.0 / 3},
        {330, 412.5, 495, 660},
        {880, 1100, 1320, 1760},
        {1760.0 / 3, 2200.0 / 3, 880, 3520.0 / 3},
        {660, 825, 990, 1320},
        {220, 275, 330, 440},
        {440.0 / 3, 550.0 / 3, 220, 880.0 / 3},
        {165, 619.0 / 3, 247.5, 330},
        {82.5, 103.125, 123.75, 165},
    };
    for (int group = 1; group <= 10; ++group) {
        SCOPED_TRACE(testing::Message() << "group " << char('A' + group - 1));
        const Wavton::Chord& f = table[group - 1];
        EXPECT_EQ(Wavton::GroupChord(group), f);
        // The sound of that chord is the image of the four voices, each twice.
        FakePlatform platform;
        const Wavton::Chord chord = Wavton::GroupChord(group);
        Wavton(platform).PlayChord(10, chord[0], chord[1], chord[2], chord[3]);
        ASSERT_EQ(platform.waves.size(), 1u);
        EXPECT_EQ(platform.waves[0],
                  Wavton::BuildToneImage(10, {f[0], f[0], f[1], f[1], f[2], f[2], f[3], f[3]}));
    }
    EXPECT_NE(Wavton::GroupChord(9)[1], 165 * 5.0 / 4);
    EXPECT_THROW(Wavton::GroupChord(0), std::out_of_range);
    EXPECT_THROW(Wavton::GroupChord(11), std::out_of_range);
}

TEST(WavtonTest, DurationBeyondThirtyTwoBitSizesFailsBeforePlaying)
{
    FakePlatform platform;
    Wavton tone(platform);
    EXPECT_THROW(tone.PlayChord(Wavton::MaxDuration + 1, 440, 550, 660, 880), std::overflow_error);
    // The byte count for this duration is far beyond 32 bits, so the limit has to be noticed
    // before a wrapped product is used as a size.
    EXPECT_THROW(tone.PlayChord(std::numeric_limits<int>::max(), 440, 550, 660, 880),
                 std::overflow_error);
    EXPECT_TRUE(platform.waves.empty());
    // The largest duration that fits: its RIFF size is the last value below 2^31.
    EXPECT_LE(static_cast<long long>(Wavton::MaxDuration) * 1764 + 36,
              std::numeric_limits<int>::max());
}

TEST(WavtonTest, EmptyImageIsStillPlayed)
{
    FakePlatform platform;
    Wavton(platform).PlayChord(0, 440, 550, 660, 880);
    // Duration 0 takes no short cut: the platform still gets one wave, made of the header alone.
    ASSERT_EQ(platform.waves.size(), 1u);
    EXPECT_EQ(platform.waves[0].size(), 44);
}

} // namespace
