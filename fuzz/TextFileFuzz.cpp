#include "platform/TextFile.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The text-file reader on any bytes: Windows-1252, every kind of line end, zero bytes. What
// is read, written and read again must be the same lines, and no line may hold a line end or
// a zero byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = TextFile::decodeLines(bytes);
    for (const QString& line : lines)
        for (const QChar c : line)
            if (c == u'\r' || c == u'\n' || c == u'\0')
                __builtin_trap();
    const QByteArray written = TextFile::encodeLines(lines);
    if (TextFile::decodeLines(written) != lines)
        __builtin_trap();
    // Writing the lines read from a written file gives the same bytes.
    if (TextFile::encodeLines(TextFile::decodeLines(written)) != written)
        __builtin_trap();
    return 0;
}
