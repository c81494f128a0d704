/*
 * Checks how a picture format is derived from a path alone, without opening the file, and how a
 * format is named in messages.
 */
#include "pictures/PictureFormat.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    PictureFormat format;
};

TEST(PictureFormatTest, OtherFormatsByTheirEndingJpegAndBmpAnywhereAsBefore)
{
    // An ending of the newer formats or of JPEG's ".jfif" wins over what stands before it.
    // Otherwise ".jp" and then ".bm" are looked for in the whole path, folders included:
    // "/b.jp/a.bmp" is JPEG because of its folder, and "/b/a.bmp.txt" is still a bitmap.
    const PathCase cases[] = {
        {"/b/a.png", PictureFormat::Png},
        {"/b/a.PNG", PictureFormat::Png},
        {"/b/a.webp", PictureFormat::WebP},
        {"/b/a.Heic", PictureFormat::Heif},
        {"/b/a.heif", PictureFormat::Heif},
        {"/b/a.avif", PictureFormat::Avif},
        {"/b/a.tif", PictureFormat::Tiff},
        {"/b/a.TIFF", PictureFormat::Tiff},
        {"/b/a.gif", PictureFormat::Gif},
        {"/b/a.JFIF", PictureFormat::Jpeg},
        {"/b/a.jpe", PictureFormat::Jpeg},
        {"/b.bmp/a.jfif", PictureFormat::Jpeg},
        // A file that ends in another format's extension is of that format, wherever ".jp"
        // or ".bm" stands before.
        {"/fotos.jpg/a.png", PictureFormat::Png},
        {"/b/a.jpg.webp", PictureFormat::WebP},
        {"/b/a.bmp.gif", PictureFormat::Gif},
        // JPEG and BMP as they have always been decided.
        {"/b/a.jpg", PictureFormat::Jpeg},
        {"/b/a.jpeg", PictureFormat::Jpeg},
        {"/b/a.jp0", PictureFormat::Jpeg},
        {"/b/a.png.jpg", PictureFormat::Jpeg},
        {"/b.jp/a.bmp", PictureFormat::Jpeg},
        {"/b/a.png.txt", PictureFormat::None},
        {"/b/a.bmp.txt", PictureFormat::Bitmap},
        {"/b/a.BMP", PictureFormat::Bitmap},
        {"/b/a.pngx", PictureFormat::None},
        {"/b/a.tiffx", PictureFormat::None},
        {"/b/png", PictureFormat::None},
        {"", PictureFormat::None},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PictureFormats::FromPath(QString::fromUtf8(c.path)), c.format);
    }
}

TEST(PictureFormatTest, MessagesNameHeifFilesByTheirExtension)
{
    // HEIC and HEIF share one format value, so the path is needed to choose the name. The ending
    // is matched without regard to case, and the name comes out in its own spelling.
    EXPECT_EQ(PictureFormats::DisplayName(PictureFormat::Heif, "/b/a.HEIC"), "HEIC");
    EXPECT_EQ(PictureFormats::DisplayName(PictureFormat::Heif, "/b/a.heif"), "HEIF");
    EXPECT_EQ(PictureFormats::DisplayName(PictureFormat::WebP, "/b/a.webp"), "WebP");
}

} // namespace
