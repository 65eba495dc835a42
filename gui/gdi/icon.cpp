// Icon records made from raw mask and colour rows, and their drawing: the
// screen box under the icon is read, combined word by word with the mask and
// the colour image, and put back through the DC's clip region.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "gui/gdi/bitmap_box.h"
#include "gui/gdi/bitmap_internal.h"
#include "gui/gdi/icon_internal.h"
#include "base/display_model.h"
#include "ov/icon.h"
#include "ov/rect.h"

namespace {

// Turns mask and colour rows into icons held in the pixel format of a DC, and draws them by
// merging both images with the screen. CreateIconEx expands the rows and enters the finished
// record in the set of live icons; the other calls look a handle up there before they touch the
// record. DrawIcon reads the box under the icon, combines it in memory and writes it back once for
// each clip rectangle. Each access to the set is made under LiveIconsLock.
constexpr uint32_t kAllBits = 0xFFFFFFFF;

// Handles are checked against the icons alive, so a stale or made-up handle
// draws nothing and is not freed twice.
std::mutex LiveIconsLock;
// Callers must hold LiveIconsLock for as long as they use the returned set.
std::unordered_set<const IconRecord*>& LiveIcons() {
    static std::unordered_set<const IconRecord*> icons;
    return icons;
}

// Also takes a half-built record: calloc left its image pointers null, and free ignores null.
void FreeIconRecord(IconRecord* icon) {
    if (!icon) return;
    free(icon->andImage);
    free(icon->xorImage);
    free(icon);
}

// A bitmap header over pixels in the surface format.
Bitmap BoxBitmap(const PixelFormat* f, int width, int height, uint32_t pitch, uint8_t* bits) {
    // The header only borrows `bits`; whoever allocated the pixels still frees them. Fields not
    // set here stay zero.
    Bitmap b{};
    b.bits_per_pixel = f->bits_per_pixel;
    b.bytes_per_pixel = f->bytes_per_pixel;
    b.width = uint32_t(width);
    b.height = uint32_t(height);
    b.pitch = pitch;
    b.bits = bits;
    return b;
}

// Both images of the icon at W x H in the drawing format: the icon's own, or
// scaled copies that the holder frees.
class IconImages {
  public:
    // At the icon's own size the images are borrowed and nothing is allocated. Otherwise both are
    // scaled into new buffers of `size` bytes. If either allocation fails, andImage_ and xorImage_
    // stay null, the object tests false, and the destructor frees whatever was obtained.
    IconImages(const IconRecord* icon, const PixelFormat* f, int w, int h, uint32_t pitch,
               uint32_t size) {
        if (w == icon->width && h == icon->height) {
            andImage_ = icon->andImage;
            xorImage_ = icon->xorImage;
            return;
        }
        scaledAnd_ = static_cast<uint8_t*>(calloc(size, 1));
        scaledXor_ = static_cast<uint8_t*>(calloc(size, 1));
        if (!scaledAnd_ || !scaledXor_) return;
        Scale(icon, f, icon->andImage, w, h, pitch, scaledAnd_);
        Scale(icon, f, icon->xorImage, w, h, pitch, scaledXor_);
        andImage_ = scaledAnd_;
        xorImage_ = scaledXor_;
    }
    ~IconImages() {
        free(scaledAnd_);
        free(scaledXor_);
    }
    IconImages(const IconImages&) = delete;
    IconImages& operator=(const IconImages&) = delete;

    explicit operator bool() const { return andImage_ && xorImage_; }
    const uint8_t* andImage() const { return andImage_; }
    const uint8_t* xorImage() const { return xorImage_; }

  private:
    static void Scale(const IconRecord* icon, const PixelFormat* f, uint8_t* source, int w, int h,
                      uint32_t pitch, uint8_t* target) {
        const Bitmap from = BoxBitmap(f, icon->width, icon->height, icon->pitch, source);
        Bitmap to = BoxBitmap(f, w, h, pitch, target);
        ScaleBitmap(&to, &from);
    }

    const uint8_t* andImage_ = nullptr;
    const uint8_t* xorImage_ = nullptr;
    uint8_t* scaledAnd_ = nullptr;
    uint8_t* scaledXor_ = nullptr;
};

// screen = (screen AND mask) XOR image, 32 bits at a time (rows are padded
// to 4 bytes, so the box is whole words).
void CombineWords(uint8_t* screen, const uint8_t* mask, const uint8_t* image, size_t bytes) {
    // Where the mask is all ones and the image 0 the screen stays; where the mask is 0 the image
    // replaces it; where the mask is all ones and the image is not 0, the image's set bits invert
    // the screen's. Bytes are paired by position, so all three buffers need the same pitch. memcpy
    // avoids any demand on alignment.
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        uint32_t s, m, x;
        memcpy(&s, screen + i, 4);
        memcpy(&m, mask + i, 4);
        memcpy(&x, image + i, 4);
        s = (s & m) ^ x;
        memcpy(screen + i, &s, 4);
    }
}

} // namespace

// The handle is only compared as a pointer value, so even a made-up one is never dereferenced
// here.
IconRecord* FindIcon(HICON handle) {
    auto* icon = reinterpret_cast<IconRecord*>(handle);
    std::lock_guard guard(LiveIconsLock);
    return LiveIcons().count(icon) ? icon : nullptr;
}

extern "C" {

// The DC only supplies the pixel format and row layout; the icon keeps no link to it. Both sides
// must be positive multiples of 16. Returns 0 on any failure, with nothing left allocated.
HICON CreateIconEx(HDC dc, int width, int height, const uint8_t* andBits, const uint8_t* xorBits,
                   int bitCount, const PaletteEntry* palette) {
    if (width <= 0 || height <= 0 || width % 16 || height % 16) return 0;
    if (!andBits || !xorBits || (bitCount != 1 && bitCount != 4 && bitCount != 8)) return 0;
    const DeviceContext* d = DCFromHandle(dc);
    if (!d || !d->surface || !d->surface->format) return 0;
    const PixelFormat* f = d->surface->format;
    auto* icon = static_cast<IconRecord*>(calloc(1, sizeof(IconRecord)));
    if (!icon) return 0;
    uint32_t pitch = 0;
    const uint32_t size = ComputeBoxSize(d->surface, width, height, &pitch);
    // A size of 0 gives null rather than calloc(0), which might return a pointer, so it takes the
    // failure path below.
    icon->andImage = size ? static_cast<uint8_t*>(calloc(size, 1)) : nullptr;
    icon->xorImage = size ? static_cast<uint8_t*>(calloc(size, 1)) : nullptr;
    if (!icon->andImage || !icon->xorImage) {
        FreeIconRecord(icon);
        return 0;
    }
    icon->width = width;
    icon->height = height;
    icon->pitch = pitch;
    icon->bitsPerPixel = f->bits_per_pixel;
    icon->bytesPerPixel = f->bytes_per_pixel;

    const int p = int(pitch);
    // A mask bit of 1 becomes a pixel with all bits set, which keeps the screen in CombineWords,
    // and 0 becomes 0. Stored rows are padded to 4 bytes: a width of 48 needs 6 bytes and takes 8.
    ExpandOneBitImage(dc, icon->andImage, p, andBits, int(IconAndRowBytes(width)), width, height,
                      IMAGE_BOTTOM_UP, 0, kAllBits);
    const int xorRow = int(IconXorRowBytes(width, bitCount));
    switch (bitCount) {
        case 1: {
            // One-bit images without a palette come out black for 0 and white for 1.
            const uint32_t clear = palette
                                       ? MapRGBColor(f, palette[0].r, palette[0].g, palette[0].b)
                                       : MapRGBColor(f, 0, 0, 0);
            const uint32_t set = palette ? MapRGBColor(f, palette[1].r, palette[1].g, palette[1].b)
                                         : MapRGBColor(f, 255, 255, 255);
            ExpandOneBitImage(dc, icon->xorImage, p, xorBits, xorRow, width, height,
                              IMAGE_BOTTOM_UP, clear, set);
            break;
        }
        case 4:
            ExpandFourBitImage(dc, icon->xorImage, p, xorBits, xorRow, width, height,
                               IMAGE_BOTTOM_UP, palette);
            break;
        default:
            ExpandEightBitImage(dc, icon->xorImage, p, xorBits, xorRow, width, height,
                                IMAGE_BOTTOM_UP, palette);
            break;
    }
    // Entering the icon comes last, so no other thread can find it half built. The insertion may
    // throw, and the exception must not leave a function with C linkage, so it ends as a plain 0.
    try {
        std::lock_guard guard(LiveIconsLock);
        LiveIcons().insert(icon);
    } catch (const std::bad_alloc&) {
        FreeIconRecord(icon);
        return 0;
    }
    return reinterpret_cast<HICON>(icon);
}

int DestroyIcon(HICON handle) {
    auto* icon = reinterpret_cast<IconRecord*>(handle);
    {
        std::lock_guard guard(LiveIconsLock);
        // The erase decides who frees: if two threads destroy the same handle, only one finds it
        // in the set and the other returns 0.
        if (!icon || !LiveIcons().erase(icon)) return 0;
    }
    FreeIconRecord(icon);
    return 1;
}

int GetIconSize(HICON handle, int* width, int* height) {
    const IconRecord* icon = FindIcon(handle);
    if (!icon) return 0;
    if (width) *width = icon->width;
    if (height) *height = icon->height;
    return 1;
}

// A width or height of 0 or less stands for the icon's own, each taken separately. Nothing is
// drawn if a check or an allocation fails.
void DrawIcon(HDC handle, int x, int y, int width, int height, HICON iconHandle) {
    const IconRecord* icon = FindIcon(iconHandle);
    if (!icon) return;
    DCClipScope scope(handle);
    DeviceContext* dc = scope.get();
    if (!dc) return;
    Surface* surface = dc->surface;
    const PixelFormat* f = surface->format;
    // Images made for another pixel format cannot be combined with this one;
    // packed 1- and 4-bit boxes are neither read nor scaled whole.
    if (f->bits_per_pixel != icon->bitsPerPixel || f->bytes_per_pixel != icon->bytesPerPixel ||
        f->bits_per_pixel < 8)
        return;
    if (width <= 0) width = icon->width;
    if (height <= 0) height = icon->height;
    const RECT box = DeviceBoxOf(dc, x, y, width, height);
    // Buffers and scaling follow the size of the device box, which need not equal the width and
    // height passed in.
    const int w = RectWidth(&box), h = RectHeight(&box);
    if (w <= 0 || h <= 0) return;
    uint32_t pitch = 0;
    const uint32_t size = ComputeBoxSize(surface, w, h, &pitch);
    uint8_t* pixels = size ? static_cast<uint8_t*>(calloc(size, 1)) : nullptr;
    if (!pixels) return;
    {
        const IconImages images(icon, f, w, h, pitch, size);
        if (images) {
            dc->outputRect = box;
            DCDrawScope draw(dc);
            if (draw) {
                Bitmap screen = BoxBitmap(f, w, h, pitch, pixels);
                const SurfaceRect at = ToSurfaceRect(box);
                // The whole box is read and combined once, without clipping. Doing this per clip
                // rectangle would combine pixels already drawn a second time.
                CopySurfaceBox(surface, &at, &screen);
                CombineWords(pixels, images.andImage(), images.xorImage(), size);
                SurfaceClipScope keep(surface);
                for (const ClipRect* n = dc->effClip.head; n; n = n->next) {
                    RECT r;
                    if (!IntersectRect(&r, &n->rc, &box)) continue;
                    // `at` and `screen` always describe the full box, and only the surface's clip
                    // rectangle narrows the write: a box from 10 to 42 and a clip from 0 to 20
                    // write columns 10 to 19.
                    surface->clip_rect = ToSurfaceRect(r);
                    PutBitmapToSurface(surface, &at, &screen, CurrentDisplayIndex, 0);
                }
            }
        }
    }
    free(pixels);
}

} // extern "C"
