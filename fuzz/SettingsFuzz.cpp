#include "platform/TextFile.h"
#include "settings/SettingsFile.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

bool sameStored(const GameSettings& a, const GameSettings& b)
{
    return a.PictureSize == b.PictureSize && a.RevealMode == b.RevealMode &&
           a.ShowPoints == b.ShowPoints && a.NoiseLevel == b.NoiseLevel &&
           a.PictureOrder == b.PictureOrder && a.CaptionFontName == b.CaptionFontName &&
           a.CaptionFontSize == b.CaptionFontSize && a.CaptionFontColor == b.CaptionFontColor &&
           a.CaptionBackColor == b.CaptionBackColor && a.ShowTips == b.ShowTips;
}

} // namespace

// The settings file on any bytes: read, written and read again, every stored field but the
// path (whose trailing delimiter the reading removes once per reading) must come back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    GameSettings first;
    SettingsFile::apply(first, TextFile::decodeLines(bytes));
    if (first.PictureSize < -1 || first.PictureSize > 1 || first.RevealMode < -1 ||
        first.RevealMode > 1 || first.ShowPoints < -1 || first.ShowPoints > 1 ||
        first.PictureOrder < -1 || first.PictureOrder > 1 || first.CaptionFontName.size() > 31)
        __builtin_trap();

    GameSettings second;
    SettingsFile::apply(second,
                        TextFile::decodeLines(TextFile::encodeLines(SettingsFile::lines(first))));
    if (!sameStored(first, second))
        __builtin_trap();

    // The same bytes as a picture path, line breaks and all: whatever a name holds, the
    // file's first line gives it back whole (less the one trailing separator it drops).
    GameSettings named;
    named.CurrentPicturePath = QString::fromUtf8(bytes).remove(QChar(0));
    if (!named.CurrentPicturePath.endsWith(u'/')) {
        GameSettings read;
        SettingsFile::apply(
            read, TextFile::decodeLines(TextFile::encodeLines(SettingsFile::lines(named))));
        if (read.CurrentPicturePath != named.CurrentPicturePath)
            __builtin_trap();
    }
    return 0;
}
