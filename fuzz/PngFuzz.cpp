#include "DecoderFuzz.h"
#include "pictures/decoders/PngDecoder.h"

// PNG files: libpng a row at a time with every colour type expanded, the header's size
// against the budget, the EXIF chunk's orientation, transparency over black, and the way
// through Qt's reader for interlaced and quarter-turned pictures.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzDecoder(data, size, PngDecoder::decode);
    return 0;
}
