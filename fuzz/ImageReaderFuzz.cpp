#include "DecoderFuzz.h"
#include "pictures/decoders/ImageReaderDecoder.h"

// TIFF or GIF files (the reader is named by QUIBLET_FUZZ_READER when built): Qt's reader,
// the header's size against the budget, TIFF's orientation tag, a GIF's first frame,
// sampling into the shown size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzDecoder(data, size,
                [](const QByteArray& bytes, QImage& picture,
                   const PictureDecoding::ShownSize& shownSize, qint64 loadBytes) {
                    return ImageReaderDecoder::decode(bytes, QUIBLET_FUZZ_READER, picture,
                                                      shownSize, loadBytes);
                });
    return 0;
}
