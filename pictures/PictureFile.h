#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// A picture file opened for reading, but only when it is a regular file: a FIFO named like
// a picture would block the game in open, a device or directory is no picture. The file is
// opened without waiting and checked before anything is read.
class PictureFile {
public:
    explicit PictureFile(const QString& path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    bool isOpen() const { return m_descriptor >= 0 || m_stream; }
    // The file's size when opened.
    qint64 size() const { return m_size; }
    // The open descriptor, still owned by this object.
    int descriptor() const { return m_descriptor; }
    // A C stream on the file (for libjpeg); this object owns it and its descriptor from then
    // on. Null when the file is not open.
    std::FILE* stream();
    // The whole file, read from its start; false when it cannot be read or holds more than
    // maxBytes.
    bool readAll(QByteArray& contents, qint64 maxBytes);

private:
    int m_descriptor = -1;
    std::FILE* m_stream = nullptr;
    qint64 m_size = 0;
};
