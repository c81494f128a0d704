#include "pictures/decoders/WebPDecoder.h"

#include "EncodedPictures.h"

#include <QColor>
#include <gtest/gtest.h>

#include <webp/decode.h>

using PictureDecoding::Result;

namespace {

// The left half fully transparent (a red that must not show), the upper right quarter white
// at half opacity, the lower right quarter opaque blue.
QImage partlyTransparent()
{
    QImage image(32, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            image.setPixel(x, y,
                           x < 16  ? qRgba(255, 0, 0, 0)
                           : y < 8 ? qRgba(255, 255, 255, 128)
                                   : qRgba(0, 0, 255, 255));
        }
    }
    return image;
}

struct Case {
    const char* name;
    bool flaggedOpaque;
    QSize shown;
};

// Transparent pixels show over black and the shown picture is opaque in every stored word,
// also when a lossless file's header says it has no alpha while its pixels hold some (the
// WebP fuzz target's find): the flag is a hint, not a promise.
TEST(WebPDecoder, LosslessPixelsShowOverBlackWhateverTheAlphaFlagSays)
{
    const Case cases[] = {
        {"flagged with alpha", false, {32, 16}},
        {"flagged opaque", true, {32, 16}},
        {"flagged opaque, scaled down", true, {16, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncodedPictures::WebPOptions options;
        options.lossless = true;
        options.flaggedOpaque = c.flaggedOpaque;
        const QByteArray file = EncodedPictures::webp(partlyTransparent(), options);
        WebPBitstreamFeatures features{};
        ASSERT_EQ(WebPGetFeatures(reinterpret_cast<const uint8_t*>(file.constData()),
                                  size_t(file.size()), &features),
                  VP8_STATUS_OK);
        ASSERT_EQ(features.has_alpha != 0, !c.flaggedOpaque);

        QImage shown;
        ASSERT_EQ(WebPDecoder::decode(file, shown, [&c](QSize) { return c.shown; }), Result::Ok);
        ASSERT_EQ(shown.size(), c.shown);
        ASSERT_EQ(shown.format(), QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(qAlpha(row[x]), 255) << x << ", " << y;
        }
        const int w = c.shown.width(), h = c.shown.height();
        const auto colourAt = [&shown](int x, int y) {
            return QColor(reinterpret_cast<const QRgb*>(shown.constScanLine(y))[x]);
        };
        EXPECT_EQ(colourAt(w / 4, h / 2), QColor(Qt::black));
        EXPECT_NEAR(colourAt(3 * w / 4, h / 4).red(), 128, 2);
        EXPECT_NEAR(colourAt(3 * w / 4, h / 4).blue(), 128, 2);
        EXPECT_EQ(colourAt(3 * w / 4, 3 * h / 4), QColor(Qt::blue));
    }
}

} // namespace
