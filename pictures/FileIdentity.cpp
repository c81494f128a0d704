/*
 * Takes a file's identity from a single stat call, which follows symbolic links, so a link gets
 * the identity of the file it points to.
 */
#include "pictures/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileIdentity> FileIdentity::Of(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // The values must keep the order of the struct's members; all are plain integers, so a swap
    // would compile unnoticed.
    return FileIdentity{static_cast<unsigned long long>(status.st_dev),
                        static_cast<unsigned long long>(status.st_ino),
                        static_cast<long long>(status.st_size),
                        static_cast<long long>(status.st_mtim.tv_sec),
                        static_cast<long long>(status.st_mtim.tv_nsec),
                        static_cast<long long>(status.st_ctim.tv_sec),
                        static_cast<long long>(status.st_ctim.tv_nsec)};
}
