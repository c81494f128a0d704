/*
 * Checks that a failed save leaves the previous file as it was, on a 256 KiB tmpfs filled until
 * writes report no space. The fixture mounts the device before the test and detaches it
 * afterwards. The test saves settings and captions, fills the device, tries to replace both and to
 * add a JPEG, then compares contents and folder listing with the earlier state. The old files must
 * be written before the filler, and removing the filler shows that settings and JPEG can be saved
 * again.
 */
#include "ScratchFolder.h"
#include "captions/CaptionFile.h"
#include "pictures/JpegEncoder.h"
#include "platform/SafeWriter.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// An unreadable file gives a marker text, so a file that vanished does not compare equal to an
// empty one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A small tmpfs mounted over a scratch folder, for a device that really runs full. Mounting
// needs privileges the test may not have; then it is skipped.
class FullDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_mountPoint = m_scratch.addFolder(QStringLiteral("stick"));
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint).constData(), "tmpfs", 0,
                    "size=256k") != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << ")";
        // Reached only after a successful mount, as GTEST_SKIP returns from SetUp. TearDown still
        // runs after a skip and must not unmount then.
        m_mounted = true;
    }

    void TearDown() override
    {
        // MNT_DETACH takes the mount out of the tree even while a file on it is open.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
    }

    QString pathOf(const QString& name) const { return m_mountPoint + u'/' + name; }

    // Writes a filler file until the device has no room left.
    void fillUp()
    {
        const int fd = ::open(QFile::encodeName(pathOf(QStringLiteral("Füller"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        // Kept before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        ASSERT_EQ(error, ENOSPC);
    }

    void makeRoom() { ASSERT_TRUE(QFile::remove(pathOf(QStringLiteral("Füller")))); }

    // Every entry but the filler: nothing may be left behind by a failed write.
    QStringList entries() const
    {
        // Hidden entries are included so that a leftover temporary file with a leading dot would
        // show up too.
        QStringList names =
            QDir(m_mountPoint)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("Füller"));
        return names;
    }

private:
    ScratchFolder m_scratch;
    QString m_mountPoint;
    bool m_mounted = false;
};

TEST_F(FullDeviceTest, WritesOnAFullDeviceFailAndKeepEveryOldFile)
{
    const QString settingsPath = pathOf(QStringLiteral("Quiblet.ini"));
    const QString captionPath = pathOf(QStringLiteral("Bild.jp0"));
    GameSettings old;
    old.CurrentPicturePath = QStringLiteral("/alt/Bild.jpg");
    ASSERT_TRUE(SettingsFile::save(old, settingsPath));
    const QString header = BuildStyleHeader(24, 255, 0, false);
    ASSERT_EQ(WriteCaptionFile(captionPath, {QStringLiteral("alt")}, header), 0);
    const QByteArray oldSettings = contentOf(settingsPath);
    const QByteArray oldCaption = contentOf(captionPath);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    fillUp();

    GameSettings changed;
    changed.CurrentPicturePath = QStringLiteral("/neu/ein/viel/längerer/Pfad/Bild.jpg");
    EXPECT_FALSE(SettingsFile::save(changed, settingsPath));
    EXPECT_EQ(WriteCaptionFile(captionPath, QStringList(50, QStringLiteral("neu")), header),
              ENOSPC);
    EXPECT_EQ(JpegEncoder::write(picture, pathOf(QStringLiteral("bild_05.jpg")), 89),
              QStringLiteral("Der Datenträger ist voll."));

    EXPECT_EQ(contentOf(settingsPath), oldSettings);
    EXPECT_EQ(contentOf(captionPath), oldCaption);
    // bild_05.jpg must be absent: the failed JPEG write may not leave a partial picture. The order
    // is QDir's default, by name.
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Bild.jp0"), QStringLiteral("Quiblet.ini")}));

    makeRoom();
    EXPECT_TRUE(SettingsFile::save(changed, settingsPath));
    EXPECT_EQ(JpegEncoder::write(picture, pathOf(QStringLiteral("bild_05.jpg")), 89), QString());
}

} // namespace
