#pragma once

#include <QString>

#include <optional>

// Which file a path names and how it stood: the same identity later means the same content,
// as far as the file system tells (a file rewritten in place gets a new change time, even
// when its modification time is set back, as "cp -p" and unzip do; one replaced by another
// a new inode).
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long long changedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;

    // The identity of the file at path now; nothing when it cannot be examined.
    static std::optional<FileIdentity> Of(const QString& path);
};
