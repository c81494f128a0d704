#include "journal/JournalFields.h"
#include "journal/JournalReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The journal on any bytes (damaged, cut off, reordered, huge records): the reading stops
// at the first bad record and gives the same state from its good part alone; that state,
// put into a game's parts and taken out again, comes back unchanged through one record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const JournalReading reading = JournalReader::read(bytes);
    if (reading.goodBytes > bytes.size() || reading.records < 0)
        __builtin_trap();
    const JournalReading good = JournalReader::read(bytes.left(reading.goodBytes));
    if (good.fields != reading.fields || good.records != reading.records ||
        good.ended != reading.ended)
        __builtin_trap();

    GameState game;
    Random random;
    const JournalState state{game, random};
    JournalLine::Fields fields = reading.fields;
    // A damaged generator count may ask for billions of draws: slow, not wrong.
    fields.erase(QStringLiteral("random"));
    fields.erase(QStringLiteral("c.random"));
    state.restore(fields);
    static_cast<void>(summarize(fields));

    const JournalLine::Fields taken = state.fields(QDateTime());
    JournalLine::Record whole;
    whole.number = 1;
    whole.changes = JournalLine::changesBetween({}, taken);
    const JournalReading again =
        JournalReader::read(QByteArray::fromStdString(JournalLine::format(whole)));
    if (again.records != 1 || again.fields != taken)
        __builtin_trap();
    return 0;
}
