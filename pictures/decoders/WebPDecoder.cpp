#include "pictures/decoders/WebPDecoder.h"

#include "pictures/PictureLimits.h"
#include "pictures/decoders/ExifOrientation.h"
#include "pictures/decoders/UprightSampling.h"

#include <new>
#include <utility>

#include <webp/decode.h>
#include <webp/demux.h>

namespace WebPDecoder {
namespace {

using PictureDecoding::Result;

// Owns libwebp's parse of the file's chunks: its EXIF block and an animation's frames.
class Demuxer {
public:
    explicit Demuxer(const WebPData& data) : m_demux(WebPDemux(&data)) {}
    ~Demuxer() { WebPDemuxDelete(m_demux); }
    Demuxer(const Demuxer&) = delete;
    Demuxer& operator=(const Demuxer&) = delete;

    // The orientation of the EXIF chunk, 1 without a valid one.
    int orientation() const
    {
        WebPChunkIterator chunk{};
        int orientation = 0;
        if (m_demux && WebPDemuxGetChunk(m_demux, "EXIF", 1, &chunk)) {
            orientation = ExifOrientation::fromTiffBlock(chunk.chunk.bytes, chunk.chunk.size);
            WebPDemuxReleaseChunkIterator(&chunk);
        }
        return orientation ? orientation : 1;
    }

    // The bitstream of the first frame of an animation; empty when there is none.
    WebPData firstFrame() const
    {
        WebPIterator frame{};
        WebPData fragment{};
        if (m_demux && WebPDemuxGetFrame(m_demux, 1, &frame)) {
            fragment = frame.fragment;
            WebPDemuxReleaseIterator(&frame);
        }
        return fragment;
    }

private:
    WebPDemuxer* m_demux;
};

// Owns libwebp's decoding settings and its output buffer, freed on every path.
class DecoderConfig {
public:
    DecoderConfig() { m_ok = WebPInitDecoderConfig(&config); }
    ~DecoderConfig() { WebPFreeDecBuffer(&config.output); }
    DecoderConfig(const DecoderConfig&) = delete;
    DecoderConfig& operator=(const DecoderConfig&) = delete;
    bool ok() const { return m_ok; }

    WebPDecoderConfig config{};

private:
    bool m_ok = false;
};

// Format_RGB32 is 0xAARRGGBB in native byte order; premultiplied colours, once made
// opaque, are the picture over black.
constexpr WEBP_CSP_MODE kPremultipliedNative =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? MODE_bgrA : MODE_Argb;

} // namespace

Result decode(const QByteArray& data, QImage& target, const PictureDecoding::ShownSize& shownSize,
              qint64 loadBytes)
{
    WebPData file{reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size())};
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(file.bytes, file.size, &features) != VP8_STATUS_OK)
        return Result::Unreadable;
    if (!PictureLimits::fits(features.width, features.height, PictureLimits::MaxStoredBytes))
        return Result::TooLarge;

    const Demuxer demuxer(file);
    WebPData bitstream = file;
    if (features.has_animation) {
        bitstream = demuxer.firstFrame();
        if (!bitstream.bytes ||
            WebPGetFeatures(bitstream.bytes, bitstream.size, &features) != VP8_STATUS_OK)
            return Result::Unreadable;
    }
    const int orientation = demuxer.orientation();
    const QSize stored(features.width, features.height);
    if (stored.isEmpty())
        return Result::Unreadable;
    const QSize upright = orientation >= 5 ? stored.transposed() : stored;
    const std::optional<QSize> shown = PictureLimits::shownWithin(shownSize, upright);
    if (!shown)
        return Result::TooLarge;
    // A lossy picture is decoded a few rows at a time; a lossless one, and the alpha plane
    // of a lossy one, exist whole at the stored size while they are decoded.
    const qint64 shownBytes = qint64(shown->width()) * shown->height() * 4;
    const qint64 workingBytes = qint64(stored.width()) * stored.height() * 4;
    if (workingBytes > loadBytes - 2 * shownBytes)
        return Result::TooLarge;

    // libwebp scales the stored picture; turning it upright afterwards touches only the
    // shown pixels.
    const QSize scaled = orientation >= 5 ? shown->transposed() : *shown;
    QImage direct;
    QImage& output = orientation == 1 ? target : direct;
    if (output.size() != scaled || output.format() != QImage::Format_RGB32) {
        output = QImage(scaled, QImage::Format_RGB32);
        if (output.isNull())
            throw std::bad_alloc();
    }

    DecoderConfig decoder;
    if (!decoder.ok())
        return Result::Unreadable;
    WebPDecoderConfig& config = decoder.config;
    config.options.use_scaling = scaled != stored;
    config.options.scaled_width = scaled.width();
    config.options.scaled_height = scaled.height();
    config.output.colorspace = kPremultipliedNative;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = output.bits();
    config.output.u.RGBA.stride = int(output.bytesPerLine());
    config.output.u.RGBA.size = size_t(output.sizeInBytes());
    if (WebPDecode(bitstream.bytes, bitstream.size, &config) != VP8_STATUS_OK)
        return Result::Unreadable;
    // A lossy picture without an alpha plane comes out opaque; the alpha flag of a lossless
    // bitstream is only a hint, and a frame flagged opaque may still carry transparent pixels.
    if (features.has_alpha || features.format != 1)
        flattenOverBlack(output);

    if (orientation != 1) {
        if (target.size() != *shown || target.format() != QImage::Format_RGB32) {
            target = QImage(*shown, QImage::Format_RGB32);
            if (target.isNull())
                throw std::bad_alloc();
        }
        sampleUpright(output, orientation, target);
    }
    return Result::Ok;
}

} // namespace WebPDecoder
