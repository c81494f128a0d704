/*
 * Checks how picture files are recognised by name, how a path is cut to its folder, how a picture
 * is found in a list, and how a folder is scanned into a sorted list. The first three work on
 * plain strings. The scans run on real files in a scratch folder, most of them once per locale,
 * because neither the order nor the selection may depend on the user's language.
 */
#include "pictures/PictureFolder.h"

#include "ScratchFolder.h"

#include <QFile>
#include <QLocale>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace PictureFolder;

namespace {

// The name holds UTF-8 bytes, which the test converts before asking.
struct NameCase {
    const char* name;
    bool isPicture;
};

TEST(PictureFolderTest, IsPictureNameLooksForJpgOrBmpAnywhereOrAnotherFormatAtTheEnd)
{
    // Two rules meet here. ".jpg" and ".bmp" count anywhere, so "x.jpg.txt" and "a.jpgx" are
    // pictures; the other endings count only at the end, so "d.png.txt" and "d.pngx" are not.
    // "k.jpeg.txt" fails as well, since ".jpeg" does not contain ".jpg". The dot is required:
    // "jpg" alone is no picture.
    const NameCase cases[] = {
        {"a.jpg", true},
        {"A.JPG", true},
        {"b.BmP", true},
        {"x.jpg.txt", true},
        {"notes.bmp.old", true},
        {"c.jpeg", true},
        {"c.JPEG", true},
        {"d.png", true},
        {"d.PNG", true},
        {"e.webp", true},
        {"f.HEIC", true},
        {"f.heif", true},
        {"g.Avif", true},
        {"h.tif", true},
        {"h.TIFF", true},
        {"i.gif", true},
        {"d.png.txt", false},
        {"d.pngx", false},
        {"png", false},
        {"e.web", false},
        {"h.tiffany", false},
        {"jpg", false},
        {"a.jp", false},
        {"a.bm", false},
        {"a.jpgx", true},
        {"Ärger.JPG", true},
        {".jpg", true},
        {"a..bmp", true},
        {"a.j.pg", false},
        {"", false},
        // JPEG's other endings, at the end only, in any letter case.
        {"k.jpe", true},
        {"k.JPE", true},
        {"k.jfif", true},
        {"k.JfIf", true},
        {"k.jpeg.txt", false},
        {"k.jfi", false},
        {"k.jpegx", false},
        {"jfif", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPictureName(QString::fromUtf8(c.name)), c.isPicture);
    }
}

TEST(PictureFolderTest, FolderPartEndsWithTheLastSeparator)
{
    // The closing separator stays in the result, so a file name can be appended directly. Without
    // a separator the result is empty, not ".".
    EXPECT_EQ(FolderPart("/home/q/Bilder/a.jpg"), "/home/q/Bilder/");
    EXPECT_EQ(FolderPart("/home/q/Bilder/"), "/home/q/Bilder/");
    EXPECT_EQ(FolderPart("/a.jpg"), "/");
    EXPECT_EQ(FolderPart("a.jpg"), "");
    EXPECT_EQ(FolderPart(""), "");
}

TEST(PictureFolderTest, FindPictureIndexIsExactAndIgnoresThePlaceholder)
{
    // b.JPG stands at 1 and 3, and the first one must be found. The placeholder stands at 2 and
    // must still give -1, the same answer as for a path that is missing.
    const QStringList list{"/p/A.bmp", "/p/b.JPG", "/p/" + NoPicturePlaceholder, "/p/b.JPG"};
    EXPECT_EQ(FindPictureIndex("/p/A.bmp", list), 0);
    EXPECT_EQ(FindPictureIndex("/p/b.JPG", list), 1);
    EXPECT_EQ(FindPictureIndex("/p/a.bmp", list), -1);
    EXPECT_EQ(FindPictureIndex("/p/A.bmp ", list), -1);
    EXPECT_EQ(FindPictureIndex("/p/c.jpeg", list), -1);
    EXPECT_EQ(FindPictureIndex("/p/" + NoPicturePlaceholder, list), -1);
    EXPECT_EQ(FindPictureIndex("", list), -1);
}

TEST(PictureFolderTest, PlaceholderIsTheAgreedName)
{
    EXPECT_EQ(NoPicturePlaceholder, "zz__________zz________zz.jpg");
    // Guards against a miscounted underscore: 2 + 10 + 2 + 8 + 2 letters and underscores, plus 4
    // for ".jpg", make 28.
    EXPECT_EQ(NoPicturePlaceholder.size(), 28);
}

// The order must hold in the C locale (where the tests usually run) as in real ones.
class ScanTest : public testing::TestWithParam<const char*> {
protected:
    // The default locale belongs to the whole process, so TearDown has to put it back for the
    // tests that follow.
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()))); }
    void TearDown() override { QLocale::setDefault(m_saved); }

    // Strips the folder from each path. The folder's path ends with a separator, so what remains
    // is the bare name.
    QStringList namesIn(const QStringList& paths) const
    {
        QStringList names;
        for (const QString& path : paths) {
            EXPECT_TRUE(path.startsWith(folder.path())) << path.toStdString();
            names << path.mid(folder.path().size());
        }
        return names;
    }

    ScratchFolder folder;

private:
    // A default-constructed QLocale takes on the current default. This happens when the fixture is
    // built, before SetUp changes it.
    QLocale m_saved;
};

TEST_P(ScanTest, KeepsPictureNamesSortedWithoutRegardToCase)
{
    for (const char* name : {"b.JPG", "A.bmp", "c.jpeg", ".x.jpg", "notes.txt"})
        folder.addFile(name);
    EXPECT_EQ(namesIn(ScanPictureFolder(folder.path())), (QStringList{"A.bmp", "b.JPG", "c.jpeg"}));

    // The folder may be given without its closing separator.
    QString bare = folder.path();
    // Even then the paths in the result must have the separator between folder and name.
    bare.chop(1);
    EXPECT_EQ(ScanPictureFolder(bare), (QStringList{folder.pathOf("A.bmp"), folder.pathOf("b.JPG"),
                                                    folder.pathOf("c.jpeg")}));
}

TEST_P(ScanTest, ListsEveryFormatInOneSortedList)
{
    for (const char* name :
         {"f.GIF", "c.webp", "e.tif", "B.heic", "d.AVIF", "a.png", "g.heif", "h.Tiff", "b.jpg",
          "A.bmp", "x.png.txt", ".y.webp", "i.JPEG", "j.jpe", "k.jfif"})
        folder.addFile(name);
    EXPECT_EQ(namesIn(ScanPictureFolder(folder.path())),
              (QStringList{"A.bmp", "a.png", "B.heic", "b.jpg", "c.webp", "d.AVIF", "e.tif",
                           "f.GIF", "g.heif", "h.Tiff", "i.JPEG", "j.jpe", "k.jfif"}));
}

TEST_P(ScanTest, ComparesCharacterByCharacterAndInterleavesCases)
{
    // Digits are compared as characters, not as numbers: "Bild10" comes before "Bild2" because '1'
    // is less than '2'. "bild1.BMP" comes before "Bild10.jpg" because '.' is less than '0', while
    // the difference between 'b' and 'B' does not count.
    for (const char* name :
         {"Bild2.jpg", "Bild10.jpg", "bild1.BMP", "a2.jpg", "B1.jpg", "a1.JPG", "x.jpg.txt"})
        folder.addFile(name);
    EXPECT_EQ(namesIn(ScanPictureFolder(folder.path())),
              (QStringList{"a1.JPG", "a2.jpg", "B1.jpg", "bild1.BMP", "Bild10.jpg", "Bild2.jpg",
                           "x.jpg.txt"}));
}

TEST_P(ScanTest, ListsSubFoldersNamedLikePicturesButNoHiddenNames)
{
    // The scan goes by name alone, so a folder called like a picture is listed. "Alben" lacks an
    // ending, and ".cache.bmp" is hidden by its leading dot.
    folder.addFolder("Urlaub.jpg");
    folder.addFolder("Alben");
    folder.addFolder(".cache.bmp");
    folder.addFile("z.bmp");
    EXPECT_EQ(namesIn(ScanPictureFolder(folder.path())), (QStringList{"Urlaub.jpg", "z.bmp"}));
}

TEST_P(ScanTest, KeepsOnlyOneOfNamesThatDifferOnlyInCase)
{
    // These two are separate files only where the file system tells upper and lower case apart.
    folder.addFile("a.jpg");
    folder.addFile("A.JPG");
    folder.addFile("b.jpg");
    const QStringList names = namesIn(ScanPictureFolder(folder.path()));
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(names.size(), 2);
    // Which one stays depends on the order the folder lists them in.
    EXPECT_TRUE(names[0] == "a.jpg" || names[0] == "A.JPG") << names[0].toStdString();
    EXPECT_EQ(names[1], "b.jpg");
}

INSTANTIATE_TEST_SUITE_P(Locales, ScanTest, testing::Values("C", "de_DE", "en_US"));

TEST(PictureFolderTest, FolderThatCannotBeReadGivesAnEmptyList)
{
    // An empty folder, a missing one and a file in place of a folder give the same empty list, so
    // a caller cannot tell them apart by the result.
    ScratchFolder folder;
    EXPECT_TRUE(ScanPictureFolder(folder.path()).isEmpty());
    EXPECT_TRUE(ScanPictureFolder(folder.pathOf("missing/")).isEmpty());
    // A file is no folder.
    const QString file = folder.addFile("a.jpg");
    EXPECT_TRUE(ScanPictureFolder(file + "/").isEmpty());
}

} // namespace

namespace {

TEST(PictureFolderTest, NamesThatCannotBeOpenedAgainAfterDecodingAreLeftOut)
{
    ScratchFolder folder;
    // Serves twice: its bytes are copied into the badly named file, and it is the one entry that
    // the scan must still return.
    const QString valid = folder.addPicture(QStringLiteral("Zebra.jpg"), "JPG");
    // A valid picture under a Latin-1 name ("Bär.jpg"), which is no valid UTF-8.
    const QByteArray raw = QFile::encodeName(folder.path()) + "B\xE4r.jpg";
    {
        QFile source(valid);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        // Created through the system call with the raw bytes, since the name has no faithful
        // QString form that could be encoded back to them.
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
        ::close(fd);
    }
    // Makes sure that the file exists and is readable, so that only its name can be the reason for
    // its absence from the list.
    ASSERT_EQ(::access(raw.constData(), R_OK), 0);

    const QStringList list = PictureFolder::ScanPictureFolder(folder.path());

    EXPECT_EQ(list, QStringList{valid});
    for (const QString& path : list)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

} // namespace
