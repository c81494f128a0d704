#pragma once

#include "pictures/decoders/PictureDecoding.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <functional>

// One input through a picture decoder as the load sequence uses
// it: at the picture's own size and scaled as a fitted load scales (a third of the size,
// and squeezed), each result checked for the shape the game relies on.
//
// The load bound is 64 MB rather than the game's: inputs of a few bytes may claim pictures
// of hundreds of megapixels, and decoding those in full, three times an input under the
// sanitizers, would leave little time for anything else. The bound's checks run all the
// same.
using FuzzedDecoder = std::function<PictureDecoding::Result(
    const QByteArray&, QImage&, const PictureDecoding::ShownSize&, qint64)>;

inline void fuzzDecoder(const uint8_t* data, size_t size, const FuzzedDecoder& decode)
{
    constexpr qint64 loadBytes = qint64(64) << 20;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QImage picture;
    if (decode(bytes, picture, {}, loadBytes) == PictureDecoding::Result::Ok &&
        (picture.isNull() || picture.format() != QImage::Format_RGB32))
        __builtin_trap();
    for (const bool squeeze : {false, true}) {
        QSize shown;
        const auto choose = [&](QSize upright) {
            shown = squeeze ? QSize(upright.width() / 5 + 1, upright.height() * 2)
                            : QSize(upright.width() / 3 + 1, upright.height() / 3 + 1);
            return shown;
        };
        if (decode(bytes, picture, choose, loadBytes) != PictureDecoding::Result::Ok)
            continue;
        if (picture.size() != shown || picture.format() != QImage::Format_RGB32)
            __builtin_trap();
        // Every pixel of the shown picture is opaque: transparent areas are over black.
        for (int y = 0; y < picture.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(row[x]) != 255)
                    __builtin_trap();
            }
        }
    }
}
