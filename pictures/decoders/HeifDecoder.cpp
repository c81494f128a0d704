/*
 * Decodes the primary picture of a HEIF or AVIF file held in memory and samples it into a 32-bit
 * target. The sizes come from the image handle, so the limits on stored size, shown size and
 * memory are all tested before libheif decodes a pixel. The decoded image is then wrapped rather
 * than copied, and sampled while its owner still lives. Bad input and exceeded limits come back as
 * a Result, whereas a failed allocation of the context, the options or the target throws
 * std::bad_alloc.
 */
#include "pictures/decoders/HeifDecoder.h"

#include "pictures/PictureLimits.h"
#include "pictures/decoders/UprightSampling.h"

#include <memory>
#include <new>

#include <libheif/heif.h>

namespace HeifDecoder {
namespace {

using PictureDecoding::Result;

// libheif wants to be set up before use and released after; one reference for the run,
// taken at first use.
class Library {
public:
    Library() { heif_init(nullptr); }
    ~Library() { heif_deinit(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The local static is built by the first call and destroyed at program exit, so further calls
    // cost nothing and the set-up and release stay paired.
    static void use() { static const Library library; }
};

// Owners of libheif's handles, each freed on every path.
struct ContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsDeleter {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;
using Image = std::unique_ptr<heif_image, ImageDeleter>;
using Options = std::unique_ptr<heif_decoding_options, OptionsDeleter>;

bool failed(const heif_error& error)
{
    return error.code != heif_error_Ok;
}

} // namespace

bool canDecode(PictureFormat format)
{
    // The answer is kept in a static, and the library is set up inside the initializer because the
    // query must not come before it.
    static const bool hevc = [] {
        Library::use();
        return heif_have_decoder_for_format(heif_compression_HEVC) != 0;
    }();
    static const bool av1 = [] {
        Library::use();
        return heif_have_decoder_for_format(heif_compression_AV1) != 0;
    }();
    // A format other than these two yields false.
    return format == PictureFormat::Avif ? av1 : format == PictureFormat::Heif && hevc;
}

Result decode(const QByteArray& data, QImage& target, const PictureDecoding::ShownSize& shownSize,
              qint64 loadBytes)
{
    Library::use();
    const Context context(heif_context_alloc());
    if (!context)
        throw std::bad_alloc();
    // The game does all its work on its one thread: tiles are decoded there too.
    heif_context_set_max_decoding_threads(context.get(), 0);
    // The context keeps pointing into data's bytes, so they must stay unchanged and alive until
    // the context is freed at the end of this function.
    if (failed(heif_context_read_from_memory_without_copy(context.get(), data.constData(),
                                                          size_t(data.size()), nullptr)))
        return Result::Unreadable;
    heif_image_handle* primary = nullptr;
    if (failed(heif_context_get_primary_image_handle(context.get(), &primary)))
        return Result::Unreadable;
    // Declared after the context, as the image is after the handle, so they are released in
    // reverse order.
    const Handle handle(primary);

    // The size after rotation, the one libheif decodes to.
    const QSize upright(heif_image_handle_get_width(handle.get()),
                        heif_image_handle_get_height(handle.get()));
    if (upright.isEmpty())
        return Result::Unreadable;
    if (!PictureLimits::fits(upright.width(), upright.height(), PictureLimits::MaxStoredBytes))
        return Result::TooLarge;
    const std::optional<QSize> shown = PictureLimits::shownWithin(shownSize, upright);
    if (!shown)
        return Result::TooLarge;
    // libheif holds the decoded planes (up to 16 bits a sample) and the interleaved colour
    // at the stored size at once.
    const qint64 shownBytes = qint64(shown->width()) * shown->height() * 4;
    // Ten bytes a pixel: a stored picture of 4000 by 3000 counts as 120,000,000 bytes, and shown
    // at 1000 by 750 it adds 3,000,000 for the target.
    const qint64 workingBytes = qint64(upright.width()) * upright.height() * 10;
    // A shown picture larger than loadBytes makes the right side negative, so it is refused here
    // too.
    if (workingBytes > loadBytes - shownBytes)
        return Result::TooLarge;

    const Options options(heif_decoding_options_alloc());
    if (!options)
        throw std::bad_alloc();
    // The sampling below reads one byte a channel, so deeper pictures are reduced here and the bit
    // depth is checked after decoding.
    options->convert_hdr_to_8bit = 1;
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    heif_image* decoded = nullptr;
    if (failed(heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
                                 alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                 options.get())))
        return Result::Unreadable;
    const Image image(decoded);
    int stride = 0;
    const uint8_t* plane =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // Measured on the decoded image, not the handle, so that the view below matches the plane it
    // covers.
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0 ||
        heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved) != 8)
        return Result::Unreadable;

    // A view of libheif's pixels, without a copy.
    const QImage stored(plane, width, height, stride,
                        alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // A target that already has the right size and format keeps its buffer.
    if (target.size() != *shown || target.format() != QImage::Format_RGB32) {
        target = QImage(*shown, QImage::Format_RGB32);
        if (target.isNull())
            throw std::bad_alloc();
    }
    // Orientation 1 means upright: libheif has already applied the file's rotation and mirroring,
    // and passing another value would turn the picture twice.
    sampleUpright(stored, 1, target);
    return Result::Ok;
}

} // namespace HeifDecoder
