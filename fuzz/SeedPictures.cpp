/*
 * Builds small variants of one 16 by 8 picture in memory, each using a feature such as an
 * orientation, alpha or a higher bit depth, and saves the encoded bytes in a folder per format.
 * The variants go through one chain of && terms in main, so the first failed write stops the rest
 * and turns the exit code to 1. Files written before that failure stay on disk.
 */
#include "EncodedPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace EncodedPictures;

// Writes the seed corpora of the picture decoders' fuzz targets: small real files of each
// format, made by each format's own library, covering the features the decoders handle.
// Usage: quiblet_fuzz_seeds <folder>; the corpora go to <folder>/<png|tiff|gif|webp|heif>.
namespace {

bool write(const QString& folder, const char* kind, const char* name, const QByteArray& bytes)
{
    const QString path = folder + u'/' + QLatin1String(kind);
    // mkpath also succeeds when the folder is already there, so each file can ask for its own
    // folder and no order of calls is needed.
    if (!QDir().mkpath(path))
        return false;
    QFile file(path + u'/' + QLatin1String(name));
    // WriteOnly empties an existing file, so a second run replaces the seeds. A short write, or
    // the -1 of a failed one, differs from the size and counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage halfTransparent()
{
    // setPixel keeps an alpha value only in a format with an alpha channel, hence the conversion
    // before the loop.
    QImage image = quarters({16, 8}).convertToFormat(QImage::Format_ARGB32);
    // Row 0 alone becomes white at alpha 128 of 255; the seven rows below keep their pixels.
    for (int x = 0; x < 16; ++x)
        image.setPixel(x, 0, qRgba(255, 255, 255, 128));
    return image;
}

HeifOptions heifWith(HeifCodec codec, int orientation, int bitDepth)
{
    HeifOptions options;
    options.codec = codec;
    options.orientation = orientation;
    options.bitDepth = bitDepth;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);
    const QImage picture = quarters({16, 8});
    // These pixels belong to orientation 6: each file made from them must be tagged 6 as well, or
    // picture and tag no longer fit together.
    const QImage sensor = storedFor(picture, 6);
    WebPOptions lossless;
    lossless.lossless = true;
    // Starts as a copy, so this variant is lossless too.
    WebPOptions flaggedOpaque = lossless;
    flaggedOpaque.flaggedOpaque = true;
    WebPOptions turned;
    // Must stay equal to the 8 given to storedFor for turned.webp below.
    turned.orientation = 8;
    const bool written =
        write(folder, "png", "quarters.png", png(picture)) &&
        write(folder, "png", "grey.png", png(picture.convertToFormat(QImage::Format_Grayscale8))) &&
        write(folder, "png", "palette.png",
              png(picture.convertToFormat(QImage::Format_Indexed8))) &&
        write(folder, "png", "alpha.png", png(halfTransparent())) &&
        write(folder, "png", "deep.png", png(picture.convertToFormat(QImage::Format_RGBA64))) &&
        write(folder, "png", "turned.png", png(sensor, 6)) &&
        write(folder, "tiff", "quarters.tif", tiff(picture)) &&
        write(folder, "tiff", "turned.tif", tiff(sensor, 6)) &&
        write(folder, "tiff", "alpha.tif", tiff(halfTransparent())) &&
        write(folder, "gif", "still.gif", animatedGif({picture})) &&
        write(folder, "gif", "animated.gif",
              animatedGif({picture, picture.mirrored(true, true)})) &&
        write(folder, "webp", "lossy.webp", webp(picture)) &&
        write(folder, "webp", "lossless.webp", webp(halfTransparent(), lossless)) &&
        write(folder, "webp", "turned.webp", webp(storedFor(picture, 8), turned)) &&
        write(folder, "webp", "flagged-opaque.webp", webp(halfTransparent(), flaggedOpaque)) &&
        write(folder, "webp", "animated.webp",
              animatedWebp({picture, picture.mirrored(true, true)})) &&
        write(folder, "heif", "plain.heic", heif(picture)) &&
        write(folder, "heif", "turned.heic", heif(sensor, heifWith(HeifCodec::Hevc, 6, 8))) &&
        write(folder, "heif", "plain.avif", heif(picture, heifWith(HeifCodec::Av1, 1, 8))) &&
        write(folder, "heif", "deep.avif",
              heif(storedFor(picture, 7), heifWith(HeifCodec::Av1, 7, 10)));
    return written ? 0 : 1;
}
