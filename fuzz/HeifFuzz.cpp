#include "DecoderFuzz.h"
#include "pictures/decoders/HeifDecoder.h"

// HEIC, HEIF and AVIF files: libheif's boxes, its rotation and mirroring, high bit depths
// brought to 8 bits, sampling into the shown size and the budget checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzDecoder(data, size, HeifDecoder::decode);
    return 0;
}
