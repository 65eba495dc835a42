// The PNG decoder on libpng: every image comes out as 8-bit RGB or RGBA rows.
// Library errors return to the decoder through setjmp, in init and in load
// alike, and end the call with a failure.
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "gui/gdi/image_codecs.h"

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr double kScreenGamma = 2.2;
// About 1 / 2.2, so with the screen gamma the product is about 1 and files without a usable gamma
// keep their samples practically unchanged.
constexpr double kDefaultFileGamma = 0.45455;
constexpr uint32_t kAlphaFlags = IMAGE_ALPHA_CHANNEL | IMAGE_TOP_DOWN | IMAGE_RGBA;
constexpr uint32_t kOpaqueFlags = IMAGE_TOP_DOWN | IMAGE_RGB;

// The context that PngInit returns, PngLoad uses and PngCleanup frees. passes is 1 for a plain
// picture and 7 for an interlaced one.
struct PngDecoder {
    png_structp png;
    png_infop info;
    int passes;
};

void ReadFromStream(png_structp png, png_bytep data, png_size_t length) {
    auto* s = static_cast<RWStream*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp of the call in progress, so a short read
    // ends that call.
    if (s->read(s, data, 1, length) != length) png_error(png, "Read Error");
}

// Also serves a decoder whose info struct could not be created.
void Destroy(PngDecoder* d) {
    png_destroy_read_struct(&d->png, d->info ? &d->info : nullptr, nullptr);
    free(d);
}

// The header chunks and the transformations; false when the picture is
// outside the limits or not one of 8-bit RGB or RGBA after them.
bool SetUpTransforms(PngDecoder* d, MyBitmap* my) {
    png_structp png = d->png;
    png_infop info = d->info;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;

    if (bitDepth == 16) png_set_strip_16(png);
    if (bitDepth < 8) png_set_packing(png);
    // Expanding scales the samples as well: a 1-bit gray value of 1 becomes 255, not 1.
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
        // The local colour type only steers the flags below; the alpha channel itself comes from
        // the transformation.
        colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    }
    const bool alpha =
        colorType == PNG_COLOR_TYPE_GRAY_ALPHA || colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    // Flags are added, not assigned, so those already set by the caller, such as IMAGE_SCAN_LINES,
    // survive until PngLoad reads them.
    my->flags |= alpha ? kAlphaFlags : kOpaqueFlags;

    double fileGamma = kDefaultFileGamma;
    // An sRGB chunk takes precedence over gAMA, and a gamma of zero or less is replaced by the
    // default.
    if (png_get_valid(png, info, PNG_INFO_sRGB) || !png_get_gAMA(png, info, &fileGamma) ||
        fileGamma <= 0)
        fileGamma = kDefaultFileGamma;
    png_set_gamma(png, kScreenGamma, fileGamma);

    d->passes = interlace != PNG_INTERLACE_NONE ? png_set_interlace_handling(png) : 1;
    // From here on the info struct describes the transformed rows. The checks below rely on that,
    // and the transformations must all be requested before it.
    png_read_update_info(png, info);

    // Three channels of 8 bits give 24, four give 32. A row 100 pixels wide at depth 24 must have
    // at least 300 bytes.
    const int depth = png_get_channels(png, info) * png_get_bit_depth(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if ((depth != 24 && depth != 32) || rowBytes < size_t(width) * (depth / 8) ||
        !ImageSizeFits(width, height, uint32_t(rowBytes)))
        return false;
    my->depth = uint8_t(depth);
    my->flags |= depth == 24 ? IMAGE_3_BYTE_PIXELS : IMAGE_4_BYTE_PIXELS;
    my->width = width;
    my->height = int32_t(height);
    my->frames = 1;
    my->pitch = uint32_t(rowBytes);
    return true;
}

} // namespace

// On success the caller owns the context and must end with PngCleanup. The stream has to stay
// usable until PngLoad is done, because libpng keeps reading from it.
void* PngInit(RWStream* s, MyBitmap* my, PaletteEntry*) {
    png_byte signature[kSignatureBytes];
    if (s->read(s, signature, 1, kSignatureBytes) != kSignatureBytes ||
        png_sig_cmp(signature, 0, kSignatureBytes) != 0)
        return nullptr;
    auto* d = static_cast<PngDecoder*>(calloc(1, sizeof(PngDecoder)));
    if (!d) return nullptr;
    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!d->png) {
        free(d);
        return nullptr;
    }
    d->info = png_create_info_struct(d->png);
    if (!d->info) {
        Destroy(d);
        return nullptr;
    }
    // Only plain data lives in this frame, so returning through the jump
    // target skips nothing that needs destroying.
    if (setjmp(png_jmpbuf(d->png))) {
        Destroy(d);
        return nullptr;
    }
    png_set_read_fn(d->png, s, ReadFromStream);
    // The stream already stands past the signature, so libpng must be told not to expect it.
    png_set_sig_bytes(d->png, int(kSignatureBytes));
    if (!SetUpTransforms(d, my)) {
        Destroy(d);
        return nullptr;
    }
    return d;
}

// The context is not freed here, not even on failure; that is left to PngCleanup.
int PngLoad(RWStream*, void* context, MyBitmap* my, ImageRowCallback callback, void* data) {
    auto* d = static_cast<PngDecoder*>(context);
    if (!d || !my || !my->bits) return IMAGE_ERR_ARGS;
    const bool scan = my->flags & IMAGE_SCAN_LINES;
    const bool interlaced = d->passes > 1;
    const size_t pitch = my->pitch;
    const int height = my->height;
    // Set after the jump target is made, so it must be read back from memory.
    uint8_t* volatile whole = nullptr;
    if (setjmp(png_jmpbuf(d->png))) {
        free(whole);
        return IMAGE_ERR_BROKEN;
    }
    // Step 0 decodes each row into the same one-row buffer, which the callback must use up before
    // the next row overwrites it.
    size_t step = scan ? 0 : pitch;
    uint8_t* base = my->bits;
    if (interlaced) {
        // Each pass fills in only some pixels and needs those of earlier passes kept, so an
        // interlaced picture is gathered whole. The nonzero step also holds back the callback
        // until all passes are done.
        whole = static_cast<uint8_t*>(calloc(size_t(height), pitch));
        if (!whole) return IMAGE_ERR_BROKEN;
        base = whole;
        step = pitch;
    }
    for (int pass = 0; pass < d->passes; ++pass) {
        for (int j = 0; j < height; ++j) {
            png_read_row(d->png, base + size_t(j) * step, nullptr);
            if (callback && step == 0) callback(data, my, j);
        }
    }
    png_read_end(d->png, nullptr);
    if (interlaced) {
        if (scan) {
            uint8_t* row = my->bits;
            for (int j = 0; j < height && callback; ++j) {
                // The callback finds its row through my->bits, so the pointer is lent to each row
                // in turn and put back after the loop.
                my->bits = whole + size_t(j) * pitch;
                callback(data, my, j);
            }
            my->bits = row;
        } else {
            memcpy(my->bits, whole, size_t(height) * pitch);
        }
        free(whole);
    }
    return 0;
}

void PngCleanup(void* context) {
    if (context) Destroy(static_cast<PngDecoder*>(context));
}

// Consumes the 8 bytes without seeking back. PngInit reads the signature again, so the stream must
// be repositioned in between.
int PngCheck(RWStream* s) {
    png_byte signature[kSignatureBytes];
    return s->read(s, signature, 1, kSignatureBytes) == kSignatureBytes &&
           png_sig_cmp(signature, 0, kSignatureBytes) == 0;
}
