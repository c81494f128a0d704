#include "buzzers/BuzzerAssignmentFile.h"
#include "platform/TextFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The buzzer assignment file on any bytes: read, written and read again, the same
// assignment must come back, and a button's group must be one of A to J.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const BuzzerAssignment first = BuzzerAssignmentFile::fromLines(TextFile::decodeLines(bytes));
    const BuzzerAssignment second = BuzzerAssignmentFile::fromLines(
        TextFile::decodeLines(TextFile::encodeLines(BuzzerAssignmentFile::lines(first))));
    if (!(first == second))
        __builtin_trap();
    for (int group = 0; group < Groups::Count; ++group) {
        if (const auto& button = first.button(group)) {
            const int found = first.groupOf(*button, -1);
            if (found != group)
                __builtin_trap();
        }
    }
    return 0;
}
