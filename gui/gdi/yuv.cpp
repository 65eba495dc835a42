// Bitmaps in the screen's pixel format turned into YUV 4:2:0 pictures, with
// colour-keyed pixels as the transparent sample 0.
#include "ov/yuv.h"

#include <cstring>

#include "gui/gdi/yuv_internal.h"
#include "base/display_model.h"
#include "ov/video.h"

namespace {

// Full-range colour to the studio range 16..235.
int Studio(uint8_t c) {
    // 0 gives 16 and 255 gives 235; 128 gives 28032 / 255 + 16 = 125, as the division truncates.
    return c * 219 / 255 + 16;
}

// Assembles the pixel byte by byte, lowest byte first, so the address needs no alignment: 0x34
// 0x12 reads as 0x1234.
uint32_t ReadPixel(const uint8_t* p, int bytes, bool oneByteReadsZero) {
    switch (bytes) {
        case 1:
            return oneByteReadsZero ? 0 : p[0];
        case 2:
            return uint32_t(p[0] | p[1] << 8);
        case 3:
            return uint32_t(p[0] | p[1] << 8 | p[2] << 16);
        case 4:
            // The casts come before the shifts because a top byte of 128 or more shifted by 24
            // would overflow a signed int.
            return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                   uint32_t(p[3]) << 24;
        default:
            return 0;
    }
}

} // namespace

uint64_t YuvPictureSize(uint32_t width, uint32_t height) {
    // Computed in 64 bits so that large sizes do not wrap. Odd sizes lose their last column or row
    // of chroma: 5 x 3 gives 15 + 2 * 2 * 1 = 19.
    return uint64_t(width) * height + 2 * uint64_t(width / 2) * (height / 2);
}

// The buffer must hold YuvPictureSize bytes. Luma is packed at w bytes a row whatever the bitmap's
// pitch is; the chroma follows it directly.
void ConvertBitmapToYuv(const Bitmap* bitmap, const PixelFormat* format, uint8_t* buffer,
                        const YuvOptions& options) {
    const uint32_t w = bitmap->width, h = bitmap->height;
    const int bytes = bitmap->bytes_per_pixel;
    const bool keyed = bitmap->type & BITMAP_COLOR_KEY;
    uint8_t* luma = buffer;
    uint8_t* chroma = buffer + size_t(w) * h;
    uint8_t* vPlane = chroma + size_t(w / 2) * (h / 2);
    // k counts luma samples and c chroma bytes, both running on across rows without padding.
    size_t k = 0, c = 0;
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* row = bitmap->bits + size_t(y) * bitmap->pitch;
        for (uint32_t x = 0; x < w; ++x, ++k) {
            const uint32_t v = ReadPixel(row + size_t(x) * bytes, bytes, options.oneByteReadsZero);
            const bool transparent =
                keyed ? v == bitmap->color_key : options.systemKey && v == options.systemKeyPixel;
            int r = 0, g = 0, b = 0;
            if (!transparent) {
                uint8_t r8, g8, b8;
                GetRGBFromPixel(v, format, &r8, &g8, &b8);
                r = Studio(r8);
                g = Studio(g8);
                b = Studio(b8);
                // Adding 5000 rounds to nearest. Opaque luma runs from 16 for black to 235 for
                // white, so it never meets the transparent 0.
                luma[k] = uint8_t((2991 * r + 5849 * g + 1159 * b + 5000) / 10000);
            } else {
                luma[k] = 0;
            }
            // The last column and row are excluded so that an odd size yields exactly w / 2 by h /
            // 2 samples; with w = 5 only x = 0 and 2 are taken.
            const bool sampled = x % 2 == 0 && y % 2 == 0 && x != w - 1 && y != h - 1;
            if (!sampled) continue;
            uint8_t u = 0, vv = 0;
            if (!transparent) {
                // 1285000 is the neutral 128 plus a half for rounding, scaled by 10000. Black and
                // white both come out as 128, and pure blue gives u = 240.
                u = uint8_t((5097 * b - 3373 * g - 1725 * r + 1285000) / 10000);
                vv = uint8_t((5097 * r - 4254 * g - 843 * b + 1285000) / 10000);
            }
            // vPlane is unused in this layout: the pairs fill the same bytes that the two planes
            // would.
            if (options.interleaved) {
                chroma[c] = u;
                chroma[c + 1] = vv;
                c += 2;
            } else {
                chroma[c] = u;
                vPlane[c] = vv;
                ++c;
            }
        }
    }
}

extern "C" {

void GetYUVFromBitmap(const Bitmap* bitmap, uint8_t* buffer) {
    if (!bitmap || !bitmap->bits || !buffer || !ScreenSurface || !ScreenSurface->format) return;
    // No system key here, so a bitmap without a colour key converts as fully opaque.
    const YuvOptions options{GetPlatformKind() == kPlatformInterleavedChroma, false, 0, false};
    ConvertBitmapToYuv(bitmap, ScreenSurface->format, buffer, options);
}

void LoadGetYUVFromBitmap(Bitmap* bitmap) {
    if (!bitmap || !bitmap->bits || !bitmap->yuv_buffer) return;
    const int kind = GetPlatformKind();
    if (kind < kPlatformYuvCompanions || !ScreenSurface || !ScreenSurface->format) return;
    const uint32_t w = bitmap->width, h = bitmap->height;
    const size_t luma = size_t(w) * h;
    const size_t half = size_t(w / 2) * (h / 2);
    // The companion holds w * h + 2 * ((w / 2 * h) / 2) bytes.
    memset(bitmap->yuv_buffer, 0, luma + 2 * ((size_t(w / 2) * h) / 2));
    const bool interleaved = kind == kPlatformInterleavedChroma;
    const YuvOptions options{interleaved, true, SysPixelIndex[0], true};
    ConvertBitmapToYuv(bitmap, ScreenSurface->format, bitmap->yuv_buffer, options);
    bitmap->u_plane = bitmap->yuv_buffer + luma;
    // With interleaved chroma u_plane points at the U, V pairs and v_plane is left as it was.
    if (!interleaved) bitmap->v_plane = bitmap->yuv_buffer + luma + half;
}

} // extern "C"
