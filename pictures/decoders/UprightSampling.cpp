/*
 * Turns and scales a decoded picture in one pass. placementFor works out, for each axis, which
 * stored position every shown column and row samples. sampleUpright picks the pixel reader for the
 * stored format, and sample then copies one stored pixel per shown pixel, so the copying grows
 * with the shown size, not the stored one. target must come in with its final size and a 32-bit
 * format, because its size decides the scaling.
 */
#include "pictures/decoders/UprightSampling.h"

#include "pictures/decoders/NearestSampling.h"

#include <new>

namespace {

// A picture's pixel as 0xffRRGGBB over black, read straight from its row.
template <QImage::Format format> QRgb opaquePixel(const uchar* row, int x)
{
    if constexpr (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) {
        return reinterpret_cast<const QRgb*>(row)[x] | 0xff000000u;
    } else if constexpr (format == QImage::Format_ARGB32) {
        // Multiplying by alpha is the same as blending over black: white at alpha 128 becomes
        // 0x80808080, and the OR then makes it 0xff808080.
        return qPremultiply(reinterpret_cast<const QRgb*>(row)[x]) | 0xff000000u;
    } else if constexpr (format == QImage::Format_RGB888) {
        const uchar* p = row + 3 * x;
        return qRgb(p[0], p[1], p[2]);
    } else {
        // A format without a branch of its own fails to compile here instead of being read with
        // the wrong layout.
        static_assert(format == QImage::Format_RGBA8888);
        const uchar* p = row + 4 * x;
        return qPremultiply(qRgba(p[0], p[1], p[2], p[3])) | 0xff000000u;
    }
}

template <QImage::Format format>
void sample(const QImage& stored, const Placement& placement, QImage& target)
{
    const int width = target.width(), height = target.height();
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        if (placement.transposed) {
            // A shown row runs down one stored column.
            const int column = placement.acrossY[size_t(y)];
            // acrossX holds stored rows in this case, so the row has to be looked up anew for each
            // pixel.
            for (int x = 0; x < width; ++x)
                out[x] =
                    opaquePixel<format>(stored.constScanLine(placement.acrossX[size_t(x)]), column);
        } else {
            const uchar* row = stored.constScanLine(placement.acrossY[size_t(y)]);
            for (int x = 0; x < width; ++x)
                out[x] = opaquePixel<format>(row, placement.acrossX[size_t(x)]);
        }
    }
}

} // namespace

Placement placementFor(int orientation, QSize upright, QSize shown)
{
    const bool mirrorX =
        orientation == 2 || orientation == 3 || orientation == 6 || orientation == 7;
    const bool mirrorY =
        orientation == 3 || orientation == 4 || orientation == 7 || orientation == 8;
    Placement placement;
    placement.transposed = orientation >= 5;
    // The mirror is applied to the sampled position, not to t, so the result equals turning first
    // and scaling after: 4 source positions shown as 2 give 1 and 3, mirrored 2 and 0.
    auto axis = [](int count, int sourceCount, bool mirror) {
        std::vector<int> positions(static_cast<size_t>(count));
        for (int t = 0; t < count; ++t) {
            const int s = static_cast<int>(nearestSource(t, count, sourceCount));
            positions[t] = mirror ? sourceCount - 1 - s : s;
        }
        return positions;
    };
    placement.acrossX = axis(shown.width(), upright.width(), mirrorX);
    placement.acrossY = axis(shown.height(), upright.height(), mirrorY);
    return placement;
}

void sampleUpright(const QImage& stored, int orientation, QImage& target)
{
    // placementFor counts along the upright axes, so a stored picture of 40 x 30 with orientation
    // 6 goes in as 30 x 40.
    const QSize upright = orientation >= 5 ? stored.size().transposed() : stored.size();
    const Placement placement = placementFor(orientation, upright, target.size());
    switch (stored.format()) {
    case QImage::Format_RGB32:
        return sample<QImage::Format_RGB32>(stored, placement, target);
    case QImage::Format_ARGB32_Premultiplied:
        return sample<QImage::Format_ARGB32_Premultiplied>(stored, placement, target);
    case QImage::Format_ARGB32:
        return sample<QImage::Format_ARGB32>(stored, placement, target);
    case QImage::Format_RGB888:
        return sample<QImage::Format_RGB888>(stored, placement, target);
    case QImage::Format_RGBA8888:
        return sample<QImage::Format_RGBA8888>(stored, placement, target);
    default:
        break;
    }
    // Grey, palette and 16-bit pictures are converted first: a rare case, and the
    // conversion keeps the premultiplied colours that show over black.
    const QImage converted = stored.convertToFormat(
        stored.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (converted.isNull())
        throw std::bad_alloc();
    // A conversion to RGB32 can be read this way too, since opaquePixel treats both formats alike.
    sample<QImage::Format_ARGB32_Premultiplied>(converted, placement, target);
}

void flattenOverBlack(QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] |= 0xff000000u;
    }
}
