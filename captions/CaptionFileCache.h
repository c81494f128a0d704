#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The lines of the caption file read last. Each scene composition draws the caption, and one
// key press may compose up to 18 times; a caption file that is not changed in between is
// read only once. Whether it changed is judged from the file's identity, size and times, so
// a caption edited in the game (a new file) or outside it is read anew at once. File times
// tick coarsely, so a file changed within the last second is not trusted to show a later
// change by its times and is read every time.
class CaptionFileCache {
public:
    // The file's lines, or nothing when it is missing, unreadable or no regular file.
    std::optional<QStringList> lines(const QString& path);

private:
    struct Stamp {
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0;  // nanoseconds
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    QString m_path;
    // Set only for a file whose last change was over a second before it was read.
    std::optional<Stamp> m_stamp;
    std::optional<QStringList> m_lines;
};
