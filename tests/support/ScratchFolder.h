#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

// The file's inode number, 0 when it is not there: a file replaced through another one gets
// a new number, one written where it is keeps its own.
inline ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A temporary folder, removed with its content at the end of the test, into which a test
// puts the files the game is to find.
class ScratchFolder {
public:
    ScratchFolder() { EXPECT_TRUE(m_dir.isValid()) << "no temporary folder"; }

    // The folder's path, ending in "/".
    QString path() const { return m_dir.path() + u'/'; }
    QString pathOf(const QString& name) const { return path() + name; }

    // A file with the given content (empty by default); returns its full path.
    QString addFile(const QString& name, const QByteArray& content = {}) const
    {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(content);
        return file.fileName();
    }

    // A tiny real picture in one colour, in the format the name asks for ("BMP", "JPG").
    QString addPicture(const QString& name, const char* format = "BMP",
                       QColor colour = QColor(90, 160, 30)) const
    {
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(pathOf(name), format)) << name.toStdString();
        return pathOf(name);
    }

    QString addFolder(const QString& name) const
    {
        EXPECT_TRUE(QDir(m_dir.path()).mkdir(name)) << name.toStdString();
        return pathOf(name);
    }

private:
    QTemporaryDir m_dir;
};
