// Image files painted straight into a DC while they are decoded, one scan
// line at a time, at their own size or stretched into a box: the whole
// picture is never held.
#include <cstdlib>
#include <cstring>

#include "gui/gdi/bitmap_box.h"
#include "gui/gdi/bitmap_internal.h"
#include "gui/gdi/image_codecs.h"

namespace {

const char* ExtensionOf(const char* path) {
    const char* dot = path ? strrchr(path, '.') : nullptr;
    return dot ? dot + 1 : nullptr;
}

// What the row callback needs: the box being drawn, the one-row bitmap the
// rows are expanded into and, for stretching, the column and row scaling.
struct RowPainter {
    HDC dc;
    BitmapBox* box;
    Bitmap* row;
    const PaletteEntry* palette;
    // Column scaling: a decoded row at the image's width, sampled with a
    // 16.16 step into the target row; null when the widths agree.
    uint8_t* sourceRow;
    uint32_t step;
    // Row scaling: target rows map[s] .. map[s + 1] - 1 show source row s;
    // null when the heights agree.
    const int* rowMap;
};

// Target row t of the box, through the DC's clip region.
void PutBoxRow(RowPainter* p, int t) {
    const RECT& b = p->box->box;
    if (t < 0 || t >= b.bottom - b.top) return;
    const RECT line{b.left, b.top + t, b.right, b.top + t + 1};
    PutBitmapThroughClip(p->box->dc, line, p->row, 0);
}

// Expands decoded row `my->bits` into dst, a row `width` pixels wide.
void ExpandRow(RowPainter* p, const MyBitmap* my, uint8_t* dst) {
    MyBitmap one = *my;
    one.flags &= ~uint32_t(IMAGE_BOTTOM_UP);
    ExpandMyBitmapRows(p->dc, p->row, dst, &one, my->bits, 1, p->palette);
}

void PaintRow(void* data, MyBitmap* my, int r) {
    auto* p = static_cast<RowPainter*>(data);
    if (r < 0 || r >= my->height) return;
    ExpandRow(p, my, p->row->bits);
    PutBoxRow(p, r);
}

void StretchRow(void* data, MyBitmap* my, int s) {
    auto* p = static_cast<RowPainter*>(data);
    if (s < 0 || s >= my->height) return;
    int first = s, end = s + 1;
    if (p->rowMap) {
        first = p->rowMap[s];
        end = p->rowMap[s + 1];
        // A source row that no target row shows is not even expanded.
        if (first >= end || first >= p->box->box.bottom - p->box->box.top) return;
    }
    if (p->sourceRow) {
        ExpandRow(p, my, p->sourceRow);
        const int bpp = p->row->bytes_per_pixel;
        uint32_t acc = 0;
        uint8_t* out = p->row->bits;
        for (uint32_t i = 0; i < p->row->width; ++i, acc += p->step, out += bpp)
            memcpy(out, p->sourceRow + size_t(acc >> 16) * bpp, size_t(bpp));
    } else {
        ExpandRow(p, my, p->row->bits);
    }
    for (int t = first; t < end; ++t)
        PutBoxRow(p, t);
}

// The row map of an image of `source` rows stretched to `target` rows: each
// entry ends as the first target row of its source row, entry `source` as
// the target height.
int* BuildRowMap(int source, int target) {
    auto* map = static_cast<int*>(calloc(size_t(source) + 1, sizeof(int)));
    if (!map) return nullptr;
    const uint64_t step = (uint64_t(source) << 16) / uint64_t(target);
    uint64_t acc = 0;
    for (int t = 0; t < target; ++t, acc += step)
        map[acc >> 16] = t;
    map[0] = 0;
    map[source] = target;
    for (int i = 1; i <= source; ++i)
        if (map[i] == 0) map[i] = map[i - 1];
    return map;
}

// One painting: the decoder, the one-row bitmap and the scaling buffers,
// released in reverse in every case.
class ImagePaint {
  public:
    ImagePaint(RWStream* stream, const char* extension) : stream_(stream) {
        load_ = stream ? InitMyBitmapSL(stream, extension, &my_, palette_) : nullptr;
    }
    ~ImagePaint() {
        free(rowMap_);
        free(sourceRow_);
        if (load_) CleanupMyBitmapSL(&my_, load_);
        UnloadBitmap(&row_);
    }
    ImagePaint(const ImagePaint&) = delete;
    ImagePaint& operator=(const ImagePaint&) = delete;

    bool Started() const { return load_ != nullptr; }

    // Header of the one-row bitmap for a target of width x height pixels.
    int Convert(HDC dc, uint32_t width, int32_t height) {
        MyBitmap target = my_;
        target.width = width;
        target.height = height;
        return ConvertMyBitmapToBitmap(dc, &row_, &target, palette_, 0);
    }

    // The column and row scaling of a stretch to width x height; -6 when a
    // buffer cannot be had.
    int PrepareStretch(int width, int height) {
        if (my_.width != uint32_t(width)) {
            sourceRow_ = static_cast<uint8_t*>(calloc(my_.width, row_.bytes_per_pixel));
            if (!sourceRow_) return IMAGE_ERR_MEMORY;
            step_ = uint32_t((uint64_t(my_.width) << 16) / uint64_t(width));
        }
        if (my_.height != height) {
            rowMap_ = BuildRowMap(my_.height, height);
            if (!rowMap_) return IMAGE_ERR_MEMORY;
        }
        return 0;
    }

    // Draws the rows into the box (x, y, width, height); -9 when the box
    // cannot be set up. A loader failure leaves the rows drawn so far.
    int Draw(HDC dc, int x, int y, int width, int height, ImageRowCallback callback) {
        BitmapBox box;
        if (!BeginBitmapBox(dc, x, y, width, height, &row_, &box)) return IMAGE_ERR_BROKEN;
        row_.height = 1;
        RowPainter painter{dc, &box, &row_, palette_, sourceRow_, step_, rowMap_};
        LoadMyBitmapSL(stream_, load_, &my_, callback, &painter);
        EndBitmapBox(&box);
        return 0;
    }

    const MyBitmap& image() const { return my_; }

  private:
    RWStream* stream_;
    MyBitmap my_{};
    PaletteEntry palette_[IMAGE_PALETTE_SIZE]{};
    void* load_ = nullptr;
    Bitmap row_{};
    uint8_t* sourceRow_ = nullptr;
    uint32_t step_ = 0;
    int* rowMap_ = nullptr;
};

// The wrappers' look-up: -2 without an extension or a type for it.
bool KnownType(const char* extension) {
    return extension && FindImageType(extension) >= 0;
}

} // namespace

extern "C" {

int PaintImageEx(HDC dc, int x, int y, RWStream* stream, const char* extension) {
    ImagePaint paint(stream, extension);
    if (!paint.Started()) return IMAGE_ERR_DECODER_START;
    const MyBitmap& my = paint.image();
    if (paint.Convert(dc, my.width, my.height) != 0) return IMAGE_ERR_MEMORY;
    return paint.Draw(dc, x, y, int(my.width), my.height, PaintRow);
}

int PaintImageFromFile(HDC dc, int x, int y, const char* path) {
    const char* extension = ExtensionOf(path);
    if (!KnownType(extension)) return IMAGE_ERR_NO_TYPE;
    RWStream* stream = ORVL_RWFromFile(path, "rb");
    if (!stream) return IMAGE_ERR_OPEN;
    const int result = PaintImageEx(dc, x, y, stream, extension);
    stream->close(stream);
    return result;
}

int PaintImageFromMem(HDC dc, int x, int y, const void* memory, size_t size,
                      const char* extension) {
    if (!KnownType(extension)) return IMAGE_ERR_NO_TYPE;
    RWStream* stream = ORVL_RWFromMem(const_cast<void*>(memory), size);
    if (!stream) return IMAGE_ERR_MEMORY;
    const int result = PaintImageEx(dc, x, y, stream, extension);
    stream->close(stream);
    return result;
}

int StretchPaintImageEx(HDC dc, int x, int y, int width, int height, RWStream* stream,
                        const char* extension) {
    if (width <= 0 || height <= 0) return 0;
    ImagePaint paint(stream, extension);
    if (!paint.Started()) return IMAGE_ERR_DECODER_START;
    int result = paint.Convert(dc, uint32_t(width), height);
    if (result == 0) result = paint.PrepareStretch(width, height);
    if (result != 0) return result;
    return paint.Draw(dc, x, y, width, height, StretchRow);
}

int StretchPaintImageFromFile(HDC dc, int x, int y, int width, int height, const char* path) {
    if (width <= 0 || height <= 0) return 0;
    const char* extension = ExtensionOf(path);
    if (!KnownType(extension)) return IMAGE_ERR_NO_TYPE;
    RWStream* stream = ORVL_RWFromFile(path, "rb");
    if (!stream) return IMAGE_ERR_OPEN;
    const int result = StretchPaintImageEx(dc, x, y, width, height, stream, extension);
    stream->close(stream);
    return result;
}

int StretchPaintImageFromMem(HDC dc, int x, int y, int width, int height, const void* memory,
                             size_t size, const char* extension) {
    if (width <= 0 || height <= 0) return 0;
    if (!KnownType(extension)) return IMAGE_ERR_NO_TYPE;
    RWStream* stream = ORVL_RWFromMem(const_cast<void*>(memory), size);
    if (!stream) return IMAGE_ERR_MEMORY;
    const int result = StretchPaintImageEx(dc, x, y, width, height, stream, extension);
    stream->close(stream);
    return result;
}

} // extern "C"
