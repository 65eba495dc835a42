// The image-type registry: extensions mapped to the five functions of a
// format, and the MyBitmap loaders that drive a decoder over a stream, whole
// or one scan line at a time.
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "base/pixel_memory.h"
#include "gui/gdi/image_codecs.h"

namespace {

// A null save entry marks a format that can only be read; SaveMyBitmapToFile answers
// IMAGE_ERR_NO_WRITER for it. Empty entries are free slots for RegisterBitmapFileType. The start
// values of ImageTypes name the filled entries one by one, so a new default has to be added there
// as well.
constexpr ImageTypeSlot kDefaultSlots[IMAGE_TYPE_SLOTS] = {
    {"bmp", BmpInit, BmpLoad, BmpCleanup, BmpSave, BmpCheck},
    {"gif", GifInit, GifLoad, GifCleanup, nullptr, GifCheck},
    {"jpg", JpegInit, JpegLoad, JpegCleanup, nullptr, JpegCheck},
    {"jpeg", JpegInit, JpegLoad, JpegCleanup, nullptr, JpegCheck},
    {"png", PngInit, PngLoad, PngCleanup, nullptr, PngCheck},
    {},
    {},
    {},
    {},
};

// Static and unlocked: registrations happen at start-up, before any loading.
ImageTypeSlot ImageTypes[IMAGE_TYPE_SLOTS] = {
    kDefaultSlots[0], kDefaultSlots[1], kDefaultSlots[2], kDefaultSlots[3], kDefaultSlots[4],
};

// The context that InitMyBitmapSL hands out as a void pointer and CleanupMyBitmapSL frees. The
// slot points into the live ImageTypes table, so replacing that type while a load is open changes
// the functions it calls.
struct ScanLineLoad {
    const ImageTypeSlot* slot;
    void* decoder;
};

// The text after the last dot of a path, or null.
const char* ExtensionOf(const char* path) {
    // The last dot of the whole path counts, even one in a directory name: "a.b/c" gives "b/c". A
    // path ending in a dot gives an empty text, which FindImageType turns down.
    const char* dot = path ? strrchr(path, '.') : nullptr;
    return dot ? dot + 1 : nullptr;
}

// Steps 1 to 4 of every load: the slot, a clean header, the depth hint and
// the decoder's start. Null when the type is unknown or the decoder refuses.
void* StartDecoder(int slot, RWStream* stream, MyBitmap* my, PaletteEntry* palette,
                   uint32_t flags) {
    // Flags go in before init runs because a decoder reads them there; the JPEG one, for instance,
    // tests IMAGE_LOAD_GRAY while it picks its output format.
    my->flags = flags;
    my->bits = nullptr;
    my->frames = 1;
    // On entry to init the depth is the screen's, which lets a decoder reduce colours to the
    // palette; the JPEG decoder then overwrites it with the depth of its rows.
    PresetImageDepth(my, palette);
    return ImageTypes[slot].init(stream, my, palette);
}

} // namespace

// Bytes per row, rounded up to a multiple of four. Zero means the width or depth is out of range,
// and ImageSizeFits refuses a zero pitch, so callers can pass the result straight on.
uint32_t ImagePitch(int depth, uint32_t width) {
    if (width == 0 || width > kMaxImageSide || depth < 1 || depth > 32) return 0;
    uint64_t row;
    if (depth == 1)
        row = (uint64_t(width) + 7) / 8;
    else if (depth <= 4)
        row = (4 * uint64_t(width) + 4) / 8;
    else if (depth <= 8)
        row = width;
    else if (depth <= 16)
        row = 2 * uint64_t(width);
    else if (depth <= 24)
        row = 3 * uint64_t(width);
    else
        return 4 * width;
    // Five pixels at 24 bits take 15 bytes: 15 + 3 = 18, and clearing the low two bits leaves 16.
    return static_cast<uint32_t>((row + 3) & ~uint64_t(3));
}

// The product is formed in 64 bits; in 32 bits a pitch and height of 65536 each would wrap to zero
// and pass the byte limit.
bool ImageSizeFits(uint32_t width, uint32_t height, uint32_t pitch) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           pitch > 0 && uint64_t(pitch) * height <= kMaxImageBytes;
}

// Gives the slot index, ignoring case, or IMAGE_ERR_NO_TYPE. Callers tell the two apart by sign,
// so the error code has to stay negative.
int FindImageType(const char* extension) {
    if (!extension || !*extension) return IMAGE_ERR_NO_TYPE;
    for (int i = 0; i < IMAGE_TYPE_SLOTS; ++i) {
        if (ImageTypes[i].extension[0] && strcasecmp(ImageTypes[i].extension, extension) == 0)
            return i;
    }
    return IMAGE_ERR_NO_TYPE;
}

// The pointer leads into the live table, and a free slot is returned too, recognisable by its
// empty extension.
const ImageTypeSlot* ImageTypeAt(int slot) {
    return slot >= 0 && slot < IMAGE_TYPE_SLOTS ? &ImageTypes[slot] : nullptr;
}

// Every slot is overwritten, so types registered since start-up disappear and replaced defaults
// come back.
void RestoreDefaultImageTypes() {
    for (int i = 0; i < IMAGE_TYPE_SLOTS; ++i)
        ImageTypes[i] = kDefaultSlots[i];
}

extern "C" {

// Returns 1 when the type is stored and 0 when the name is empty or the table is full. Registering
// a known extension again replaces its functions.
int RegisterBitmapFileType(const char* extension, ImageInitFn init, ImageLoadFn load,
                           ImageCleanupFn cleanup, ImageSaveFn save, ImageCheckFn check) {
    // An empty extension would leave its slot looking free.
    if (!extension || !*extension) return 0;
    for (ImageTypeSlot& slot : ImageTypes) {
        // Stops at the first slot that is free or has this name. Slots fill from the front and are
        // not freed singly, so a known name is met before a free slot.
        if (slot.extension[0] && strcasecmp(slot.extension, extension) != 0) continue;
        // strncpy writes no terminator when the name fills the field, hence the explicit zero
        // after it; longer names are cut.
        strncpy(slot.extension, extension, sizeof slot.extension - 1);
        slot.extension[sizeof slot.extension - 1] = '\0';
        slot.init = init;
        slot.load = load;
        slot.cleanup = cleanup;
        slot.save = save;
        slot.check = check;
        return 1;
    }
    return 0;
}

// The result points at the slot's own extension text. Slot order decides between formats sharing a
// test: with the defaults a JPEG stream is reported as "jpg", not "jpeg".
const char* CheckBitmapType(RWStream* stream) {
    if (!stream) return nullptr;
    const long start = stream->seek(stream, 0, SEEK_CUR);
    for (const ImageTypeSlot& slot : ImageTypes) {
        if (!slot.extension[0] || !slot.check) continue;
        const int found = slot.check(stream);
        // Rewinding to the saved position after each test, hit or miss, gives the next test the
        // same bytes and leaves the stream ready for a load. The picture need not begin at offset
        // zero.
        stream->seek(stream, start, SEEK_SET);
        if (found) return slot.extension;
    }
    return nullptr;
}

// On success the caller owns my->bits and releases it with UnloadMyBitmap. The same holds when the
// load step itself fails, because the pixels stay attached then.
int LoadMyBitmapEx(MyBitmap* my, PaletteEntry* palette, RWStream* stream, const char* extension) {
    const int slot = FindImageType(extension);
    if (slot < 0) return IMAGE_ERR_NO_TYPE;
    if (!my || !stream) return IMAGE_ERR_ARGS;
    void* decoder = StartDecoder(slot, stream, my, palette, 0);
    if (!decoder) return IMAGE_ERR_REFUSED;
    const ImageTypeSlot& type = ImageTypes[slot];
    // The decoder has checked the size against the limits; zeroed pixels keep
    // rows that a broken file never reaches defined.
    const size_t size = size_t(my->pitch) * size_t(my->height > 0 ? my->height : 0);
    my->frame_size = static_cast<int32_t>(size);
    my->bits = size ? static_cast<uint8_t*>(AllocatePixelMemory(size)) : nullptr;
    // A zero size also ends here, so a picture without rows is reported as a memory error.
    if (!my->bits) {
        type.cleanup(decoder);
        return IMAGE_ERR_MEMORY;
    }
    const int result = type.load(stream, decoder, my, nullptr, nullptr);
    type.cleanup(decoder);
    return result;
}

// A path without a dot fails before the file is opened. An unknown extension is noticed only after
// opening, so a file that cannot be opened gives IMAGE_ERR_OPEN first.
int LoadMyBitmapFromFile(MyBitmap* my, PaletteEntry* palette, const char* path) {
    const char* extension = ExtensionOf(path);
    if (!extension) return IMAGE_ERR_NO_TYPE;
    RWStream* stream = ORVL_RWFromFile(path, "rb");
    if (!stream) return IMAGE_ERR_OPEN;
    const int result = LoadMyBitmapEx(my, palette, stream, extension);
    stream->close(stream);
    return result;
}

int LoadMyBitmapFromMem(MyBitmap* my, PaletteEntry* palette, const void* memory, size_t size,
                        const char* extension) {
    RWStream* stream = ORVL_RWFromMem(const_cast<void*>(memory), size);
    if (!stream) return IMAGE_ERR_MEMORY;
    const int result = LoadMyBitmapEx(my, palette, stream, extension);
    stream->close(stream);
    return result;
}

// Frees the pixels but neither the structure nor its pointer, so call it once per load.
void UnloadMyBitmap(MyBitmap* my) {
    if (my) free(my->bits);
}

// First of three calls: this one, LoadMyBitmapSL with the same stream, then CleanupMyBitmapSL. On
// a null result everything allocated here has been released again.
void* InitMyBitmapSL(RWStream* stream, const char* extension, MyBitmap* my, PaletteEntry* palette) {
    const int slot = FindImageType(extension);
    if (slot < 0 || !stream || !my) return nullptr;
    auto* load = static_cast<ScanLineLoad*>(calloc(1, sizeof(ScanLineLoad)));
    if (!load) return nullptr;
    load->slot = &ImageTypes[slot];
    load->decoder = StartDecoder(slot, stream, my, palette, IMAGE_SCAN_LINES);
    if (!load->decoder) {
        free(load);
        return nullptr;
    }
    // One row, not the whole picture: the IMAGE_SCAN_LINES flag makes the decoder write each row
    // over the previous one.
    my->frame_size = static_cast<int32_t>(my->pitch);
    my->bits = my->pitch ? static_cast<uint8_t*>(calloc(my->pitch, 1)) : nullptr;
    if (!my->bits) {
        load->slot->cleanup(load->decoder);
        free(load);
        return nullptr;
    }
    return load;
}

// The row buffer is reused, so the callback must take what it needs before it returns.
int LoadMyBitmapSL(RWStream* stream, void* context, MyBitmap* my, ImageRowCallback callback,
                   void* data) {
    auto* load = static_cast<ScanLineLoad*>(context);
    if (!load || !load->slot) return -1;
    return load->slot->load(stream, load->decoder, my, callback, data);
}

// The context is invalid afterwards. The pointer to the pixels is cleared, so a later
// UnloadMyBitmap has nothing left to free.
int CleanupMyBitmapSL(MyBitmap* my, void* context) {
    auto* load = static_cast<ScanLineLoad*>(context);
    if (!load || !load->slot) return -1;
    if (my) {
        free(my->bits);
        my->bits = nullptr;
    }
    load->slot->cleanup(load->decoder);
    free(load);
    return 0;
}

// Type and writer are checked before the file is opened, because "wb+" empties an existing file; a
// format without a writer therefore leaves it untouched.
int SaveMyBitmapToFile(MyBitmap* my, PaletteEntry* palette, const char* path) {
    const int slot = FindImageType(ExtensionOf(path));
    if (slot < 0) return IMAGE_ERR_NO_TYPE;
    if (!ImageTypes[slot].save) return IMAGE_ERR_NO_WRITER;
    if (!my) return IMAGE_ERR_ARGS;
    RWStream* stream = ORVL_RWFromFile(path, "wb+");
    if (!stream) return IMAGE_ERR_OPEN;
    const int result = ImageTypes[slot].save(stream, my, palette);
    stream->close(stream);
    return result;
}

} // extern "C"
