/*
 * Tests the file name proposed for a cut-out and the JPEG written for it. The name tests fill a
 * temporary folder with real entries, ask for a proposal and compare it. The JPEG tests write a
 * scene through JpegEncoder and read it back with libjpeg itself: readBack loads the bytes,
 * Decompressor owns the libjpeg state and decode fills a ReadBack. An error inside libjpeg jumps
 * back into decode, which returns with ok still false and the message in error.
 */
#include "pictures/CutOutName.h"
#include "pictures/JpegEncoder.h"
#include "pictures/PictureFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <ostream>

namespace {

bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// ---- The proposed name ----

struct NameCase {
    // Also becomes the test's name in gtest, so it may hold only letters, digits and underscores
    // and must be unique in the list.
    const char* name;
    QStringList existing; // entries of the picture's folder
    QString pictureFile;  // relative to the folder
    int openPieces;
    QString expected;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.name;
}

class CutOutNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(CutOutNameTest, ProposesAFreeJpgNameInThePicturesFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    for (const QString& entry : GetParam().existing) {
        const QString path = folder + entry;
        ASSERT_TRUE(entry.endsWith(QLatin1Char('/')) ? QDir().mkpath(path) : touch(path));
    }
    const QString picture = folder + GetParam().pictureFile;
    EXPECT_EQ(CutOutName::CutOutFileName(picture, GetParam().openPieces), GetParam().expected);
    EXPECT_EQ(PictureFolder::FolderPart(picture), QFileInfo(picture).path() + QLatin1Char('/'));
}

// The count is padded to two digits, and while a name is taken, in whatever case, an a is added to
// it. In TakenTwice, hund_05.JPG blocks Hund_05.jpg and HUND_05A.jpg blocks Hund_05a.jpg, which
// leaves Hund_05aa.jpg. Umlauts checks that the comparison also folds letters outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutOutNameTest,
    testing::Values(
        NameCase{"FiveOpen", {"Hund.JPG"}, "Hund.JPG", 5, "Hund_05.jpg"},
        NameCase{"NothingOpen", {}, "Hund.JPG", 0, "Hund_00.jpg"},
        NameCase{"FullView", {}, "Hund.JPG", 17, "Hund_17.jpg"},
        NameCase{"TakenInOtherCase", {"hund_05.JPG"}, "Hund.JPG", 5, "Hund_05a.jpg"},
        NameCase{"TakenTwice", {"hund_05.JPG", "HUND_05A.jpg"}, "Hund.JPG", 5, "Hund_05aa.jpg"},
        NameCase{"OnlyTheSameNameCounts",
                 {"Hund_05.png", "Hund_05.jpg.bak", "Hund_5.jpg", "Hund_05aa.jpg"},
                 "Hund.JPG",
                 5,
                 "Hund_05.jpg"},
        NameCase{"SubfolderOfThatNameCounts", {"Hund_05.jpg/"}, "Hund.JPG", 5, "Hund_05a.jpg"},
        NameCase{"Placeholder",
                 {},
                 "zz__________zz________zz.jpg",
                 3,
                 "zz__________zz________zz_03.jpg"},
        NameCase{"Bitmap", {"Katze.bmp"}, "Katze.bmp", 12, "Katze_12.jpg"},
        NameCase{"LastDotOnly", {}, "a.b.c.jpeg", 9, "a.b.c_09.jpg"},
        NameCase{"NoExtension", {}, "Bild", 10, "Bild_10.jpg"},
        NameCase{"DotInTheFolderOnly", {"Ordner.alt/"}, "Ordner.alt/Bild", 1, "Bild_01.jpg"},
        NameCase{"Umlauts", {"ärger_02.jpg"}, "Ärger.jpg", 2, "Ärger_02a.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutOutName, EmptyPathGivesTheCountAloneAndNoFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString proposal = CutOutName::CutOutFileName(QString(), 4);
    ASSERT_TRUE(touch(QStringLiteral("_04.JPG")));
    const QString second = CutOutName::CutOutFileName(QString(), 4);
    // The current directory belongs to the whole process and the temporary folder goes away with
    // the test, so the old directory is set back before the results are compared.
    QDir::setCurrent(previous);

    EXPECT_EQ(proposal, QStringLiteral("_04.jpg"));
    // Without a folder the dialog starts in the current directory, so that is where a
    // name is taken.
    EXPECT_EQ(second, QStringLiteral("_04a.jpg"));
    EXPECT_EQ(PictureFolder::FolderPart(QString()), QString());
}

// Capitals in the folder part must survive, because on a case-sensitive file system another
// spelling is another folder: ÄÖÜ stays while Große ÄRGER_01 becomes große ärger_01.
TEST(CutOutName, LowerCasesOnlyTheFileName)
{
    EXPECT_EQ(CutOutName::LowerCaseFileName(QStringLiteral("/Bilder/Tiere/Hund_05.JPG")),
              QStringLiteral("/Bilder/Tiere/hund_05.jpg"));
    EXPECT_EQ(CutOutName::LowerCaseFileName(QStringLiteral("/Bilder/ÄÖÜ/Große ÄRGER_01.jpg")),
              QStringLiteral("/Bilder/ÄÖÜ/große ärger_01.jpg"));
    EXPECT_EQ(CutOutName::LowerCaseFileName(QStringLiteral("Hund.JPG")),
              QStringLiteral("hund.jpg"));
}

// ---- The written JPEG, read back with libjpeg ----

struct ReadBack {
    bool ok = false;
    char error[JMSG_LENGTH_MAX] = {};
    int width = 0, height = 0, components = 0;
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
    // These start as true so that the test's checks for false cannot pass unless the header was
    // really read.
    bool progressive = true, arithmetic = true;
    std::array<std::array<int, DCTSIZE2>, NUM_QUANT_TBLS> tables{};
    std::array<bool, NUM_QUANT_TBLS> tablePresent{};
    std::array<int, 3> componentTable{};
    QImage pixels;
};

// pub has to stay the first member: libjpeg knows only a pointer to it, and jumpOut casts that
// pointer back to the whole struct. message points into the caller's ReadBack and is not owned.
struct TestErrors {
    jpeg_error_mgr pub{};
    std::jmp_buf jump{};
    char* message = nullptr;
};

// libjpeg requires that error_exit does not return. The text is formatted first, because the jump
// leads straight to the setjmp in decode.
void jumpOut(j_common_ptr info)
{
    auto* errors = reinterpret_cast<TestErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Keeps the libjpeg state outside decode, so that its destructor runs in readBack whether decoding
// ended normally or by a jump. info.err points into errors of the same object, so an instance must
// not be copied or moved.
struct Decompressor {
    explicit Decompressor(char* message)
    {
        // The error manager must be in place before jpeg_create_decompress, which already reports
        // errors through it.
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = jumpOut;
        errors.message = message;
        jpeg_create_decompress(&info);
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    TestErrors errors;
    jpeg_decompress_struct info{};
};

// Only trivially destructible locals: a libjpeg error leaves by longjmp.
void decode(Decompressor& d, const QByteArray& bytes, ReadBack& out)
{
    jpeg_decompress_struct& info = d.info;
    // Returns 0 on the first pass. After an error longjmp makes it return 1, and out keeps
    // whatever was filled in until then.
    if (setjmp(d.errors.jump))
        return;
    // libjpeg reads from this memory without copying it, so bytes has to live until decoding ends;
    // readBack holds it.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    out.width = static_cast<int>(info.image_width);
    out.height = static_cast<int>(info.image_height);
    out.components = info.num_components;
    out.colourSpace = info.jpeg_color_space;
    out.progressive = info.progressive_mode;
    out.arithmetic = info.arith_code;
    for (int t = 0; t < NUM_QUANT_TBLS; ++t) {
        out.tablePresent[t] = info.quant_tbl_ptrs[t] != nullptr;
        for (int i = 0; out.tablePresent[t] && i < DCTSIZE2; ++i)
            out.tables[t][i] = info.quant_tbl_ptrs[t]->quantval[i];
    }
    for (int c = 0; c < 3 && c < info.num_components; ++c)
        out.componentTable[c] = info.comp_info[c].quant_tbl_no;

    // jpeg_read_header sets a default here and jpeg_start_decompress acts on it, so the choice
    // belongs between the two.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The temporary image is gone before the next libjpeg call, so a jump skips no destructor.
    // RGB888 holds three bytes per pixel in the order JCS_RGB delivers.
    out.pixels = QImage(out.width, out.height, QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.pixels.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    out.ok = true;
}

void readBack(const QString& path, ReadBack& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    Decompressor decompressor(out.error);
    decode(decompressor, bytes, out);
}

// The first start-of-frame marker of a JPEG stream, or 0.
int frameMarker(const QByteArray& bytes)
{
    qsizetype pos = 2;
    while (pos + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) != 0xFF)
            return 0;
        const int marker = static_cast<unsigned char>(bytes[pos + 1]);
        // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) lie in the same
        // range but start no frame.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        const int length = (static_cast<unsigned char>(bytes[pos + 2]) << 8) |
                           static_cast<unsigned char>(bytes[pos + 3]);
        // The length counts its own two bytes but not the marker. An APP0 segment of length 16 at
        // position 2 leads to position 2 + 2 + 16 = 20.
        pos += 2 + length;
    }
    return 0;
}

// The tables libjpeg itself builds for a colour picture at the given quality.
std::array<std::array<int, DCTSIZE2>, 2> referenceTables(int quality)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    info.in_color_space = JCS_RGB;
    info.input_components = 3;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    std::array<std::array<int, DCTSIZE2>, 2> tables{};
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < DCTSIZE2; ++i)
            tables[t][i] = info.quant_tbl_ptrs[t]->quantval[i];
    jpeg_destroy_compress(&info);
    return tables;
}

struct Block {
    QRect area;
    QColor colour;
};

// A scene of distinctive blocks of colour, each a whole number of the 16-pixel squares
// that the colour subsampling works on.
const Block blocks[] = {
    {QRect(0, 0, 32, 32), QColor(220, 30, 30)},     {QRect(32, 0, 32, 32), QColor(30, 200, 60)},
    {QRect(64, 0, 32, 32), QColor(40, 60, 210)},    {QRect(0, 32, 32, 32), QColor(240, 220, 40)},
    {QRect(32, 32, 32, 32), QColor(255, 255, 255)}, {QRect(64, 32, 32, 32), QColor(0, 0, 0)},
};

QImage blockScene()
{
    QImage scene(96, 64, QImage::Format_RGB32);
    // bottom() and right() are inclusive: a block from 32 with height 32 ends at 63. The six
    // blocks cover all 96 x 64 pixels, so none stays uninitialised.
    for (const Block& block : blocks)
        for (int y = block.area.top(); y <= block.area.bottom(); ++y)
            for (int x = block.area.left(); x <= block.area.right(); ++x)
                scene.setPixel(x, y, block.colour.rgb());
    return scene;
}

TEST(CutOutJpeg, IsABaselineColourJpegAtQuality89WithTheScenesPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hund_05.jpg"));
    const QImage scene = blockScene();
    ASSERT_EQ(JpegEncoder::write(scene, path, 89), QString());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(frameMarker(file.readAll()), 0xC0);

    ReadBack back;
    readBack(path, back);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_FALSE(back.progressive);
    EXPECT_FALSE(back.arithmetic);
    EXPECT_EQ(back.components, 3);
    EXPECT_EQ(back.colourSpace, JCS_YCbCr);
    EXPECT_EQ(QSize(back.width, back.height), scene.size());

    const auto expected = referenceTables(89);
    ASSERT_TRUE(back.tablePresent[0] && back.tablePresent[1]);
    EXPECT_EQ(back.tables[0], expected[0]);
    EXPECT_EQ(back.tables[1], expected[1]);
    // Shows that the comparison can tell qualities apart at all.
    EXPECT_NE(expected[0], referenceTables(75)[0]);
    // Y uses table 0, while Cb and Cr share table 1.
    EXPECT_EQ(back.componentTable, (std::array<int, 3>{0, 1, 1}));

    for (const Block& block : blocks) {
        // For the first block this is (15, 15), far enough from the edges that neighbouring
        // colours do not bleed in.
        const QPoint centre = block.area.center();
        SCOPED_TRACE(testing::Message() << "block at " << centre.x() << "," << centre.y());
        const QColor got = back.pixels.pixelColor(centre);
        EXPECT_NEAR(got.red(), block.colour.red(), 6);
        EXPECT_NEAR(got.green(), block.colour.green(), 6);
        EXPECT_NEAR(got.blue(), block.colour.blue(), 6);
    }
}

TEST(CutOutJpeg, ReplacesAnExistingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("alt.jpg"));
    {
        // The inner block closes the file, and so flushes it, before the encoder writes to the
        // same path. The old bytes are no JPEG, so a good read-back can come only from the new
        // content.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    ASSERT_EQ(JpegEncoder::write(blockScene(), path, 89), QString());
    ReadBack back;
    readBack(path, back);
    EXPECT_TRUE(back.ok) << back.error;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt.jpg")});
}

TEST(CutOutJpeg, AFailedWriteLeavesNothingBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(touch(dir.filePath(QStringLiteral("datei"))));
    const struct {
        const char* name;
        QString target;
        QImage image;
    } cases[] = {
        {"MissingFolder", dir.filePath(QStringLiteral("fehlt/bild.jpg")), blockScene()},
        {"FolderIsAFile", dir.filePath(QStringLiteral("datei/bild.jpg")), blockScene()},
        {"NoScene", dir.filePath(QStringLiteral("bild.jpg")), QImage()},
        // Beyond libjpeg's largest picture size: the encoder itself reports the error.
        {"TooWide", dir.filePath(QStringLiteral("breit.jpg")),
         QImage(70000, 1, QImage::Format_RGB32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(JpegEncoder::write(c.image, c.target, 89).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(c.target));
        // Hidden entries and folders are listed too, so a leftover temporary file or a newly made
        // fehlt folder would show up.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("datei")});
    }
}

} // namespace
