#include "captions/CaptionFile.h"
#include "captions/CaptionFont.h"
#include "captions/CaptionPainter.h"
#include "platform/TextFile.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

qint32 takeInt(const uint8_t*& data, size_t& size)
{
    qint32 value = 0;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    return value;
}

} // namespace

// A caption file as the drawing and the editor read it: the first twelve bytes are the
// default style (any 32-bit values, as a settings file may give), the rest the file. Every
// line is parsed; a parsed style written back as a header and parsed again must be the same,
// and the conversions to pixels must hold for whatever the file says.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CaptionStyle defaults;
    defaults.FontSize = takeInt(data, size);
    defaults.FontColor = takeInt(data, size);
    defaults.BackColor = takeInt(data, size);
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const QStringList lines = TextFile::decodeLines(bytes);
    int i = 0;
    for (const QString& text : lines) {
        const CaptionLine line = ParseCaptionLine(text, defaults);
        const int pixels = captionFontPixels(line.Style.FontSize);
        if (pixels < 0 || pixels > MaxCaptionFontPixels)
            __builtin_trap();
        const int top = CaptionLineTop(line.Style.FontSize, i++);
        if (top < -(1 << 29) || top > (1 << 29))
            __builtin_trap();
        (void)VisibleCaptionText(line.Text);
        (void)IsTransparentCaptionLine(line);
        if (line.Text.isEmpty())
            continue;
        // The editor's header for this style, read back: fields taken from the file are small
        // enough to survive; defaults that are not may move the fields, but must not crash.
        const QString header = BuildStyleHeader(line.Style.FontSize, line.Style.FontColor,
                                                line.Style.BackColor, false);
        const CaptionLine again = ParseCaptionLine(header + u' ' + line.Text, defaults);
        const bool small = line.Style.FontSize >= 0 && line.Style.FontSize <= 255 &&
                           line.Style.FontColor >= 0 && line.Style.FontColor <= 0xFFFFFF &&
                           line.Style.BackColor >= 0 && line.Style.BackColor <= 0xFFFFFF;
        if (small && (again.Style != line.Style || again.Text != line.Text))
            __builtin_trap();
    }
    return 0;
}
