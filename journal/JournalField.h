#pragma once

#include "game/GameState.h"
#include "platform/Random.h"

#include <QString>
#include <QStringList>

#include <functional>

// What a journal's fields are read from and written into: the game's state and the
// position of its generator.
struct JournalState;

// One row of the journal's field table: a key of the journal, where its value lives in the
// game's state, and how it is written and read. Writing a journal record and restoring a
// game are two loops over the table (JournalFields).
struct JournalField {
    enum class Numbering {
        // One field under the key itself.
        None,
        // The fields "key.0", "key.1", ... up to the first one missing (the record's rows).
        FromZero
    };
    QString key;
    Numbering numbering = Numbering::None;
    // The field's values: none when the state has nothing to keep (no award to take back),
    // else one, or one per numbered field.
    std::function<QStringList(const JournalState&)> write;
    // The values found in the journal, as write() gives them: empty when the field is
    // missing. A value that cannot be read leaves its part as it is.
    std::function<void(const QStringList& values, const JournalState&)> read;
};
