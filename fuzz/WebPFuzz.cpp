#include "DecoderFuzz.h"
#include "pictures/decoders/WebPDecoder.h"

// WebP files: libwebp's header and features, the EXIF chunk's orientation, an animation's
// first frame, scaling while decoding, transparency over black and the budget checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzDecoder(data, size, WebPDecoder::decode);
    return 0;
}
