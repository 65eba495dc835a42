// The DDA scalers behind every scaled bitmap drawing: 16.16 fixed-point steps,
// one source row sampled per distinct source row, repeated target rows handed
// out again without refilling.
#include <cstring>

#include "gui/gdi/bitmap_internal.h"

namespace {

// width target pixels from the one at acc (16.16 source position) on.
template <int B>
void ScaleRowOf(uint8_t* dst, const uint8_t* src, int width, uint64_t xstep, uint64_t acc) {
    // The upper bits of acc are the source column, the low 16 its fraction. Scaling 3 pixels to 6
    // gives a step of 32768 and the columns 0, 0, 1, 1, 2, 2.
    for (int j = 0; j < width; ++j, acc += xstep, dst += B)
        memcpy(dst, src + (acc >> 16) * B, B);
}

using RowScaler = void (*)(uint8_t*, const uint8_t*, int, uint64_t, uint64_t);

RowScaler RowScalerFor(int bytesPerPixel) {
    switch (bytesPerPixel) {
        case 1:
            return ScaleRowOf<1>;
        case 2:
            return ScaleRowOf<2>;
        case 3:
            return ScaleRowOf<3>;
        case 4:
            return ScaleRowOf<4>;
        default:
            return nullptr;
    }
}

// Depths below 8 bits pack several pixels into a byte, while the row scalers copy whole bytes.
bool Scalable(const Bitmap* src) {
    return src && src->bits && src->width > 0 && src->height > 0 && src->bits_per_pixel >= 8;
}

// Target row i (in the walk's order) takes source row rowOf(k) for the k-th
// row handed out.
template <typename TargetRow, typename SourceRow>
void Walk(void* ctx, const Bitmap* src, int width, int height, ScalerRowFn rowFn, ScalerPutFn putFn,
          TargetRow targetRow, SourceRow sourceRow) {
    const RowScaler scale = RowScalerFor(src->bytes_per_pixel);
    if (!scale) return;
    // Shifted in 64 bits, since a width of 65536 or more would overflow 32. The step is rounded
    // down, so the last position stays inside the source.
    const uint64_t xstep = (uint64_t(src->width) << 16) / uint64_t(width);
    const uint64_t ystep = (uint64_t(src->height) << 16) / uint64_t(height);
    // No source row has this number, so the first pass always asks for a buffer.
    int64_t current = -1;
    void* buffer = nullptr;
    for (int k = 0; k < height; ++k) {
        const int i = targetRow(k);
        const int64_t row = sourceRow(uint64_t(k) * ystep >> 16);
        // Scaling 2 rows to 4 visits source rows 0, 0, 1, 1: rowFn and the scaler run twice, putFn
        // four times. The buffer must therefore keep its contents until the source row changes.
        if (row != current) {
            buffer = rowFn(ctx, i);
            // A null buffer ends the walk; rows already put stay as they are.
            if (!buffer) return;
            scale(static_cast<uint8_t*>(buffer), src->bits + size_t(row) * src->pitch, width, xstep,
                  0);
            current = row;
        }
        putFn(ctx, buffer, i);
    }
}

// Context of ScaleBitmap's two callbacks; filled is the target row last scaled in place.
struct ScaleTarget {
    Bitmap* bitmap;
    int filled;
};

// Hands out the target's own memory, so the first row of each run needs no copy.
void* TargetRowOf(void* ctx, int row) {
    auto* t = static_cast<ScaleTarget*>(ctx);
    t->filled = row;
    return t->bitmap->bits + size_t(row) * t->bitmap->pitch;
}

void CopyTargetRow(void* ctx, void* buffer, int row) {
    auto* t = static_cast<ScaleTarget*>(ctx);
    // Here buffer is this very row, and memcpy must not be given overlapping memory.
    if (row == t->filled) return;
    memcpy(t->bitmap->bits + size_t(row) * t->bitmap->pitch, buffer, t->bitmap->pitch);
}

} // namespace

// Starting at first * xstep gives the position a full-row scaling reaches after first steps, so a
// part matches the whole exactly. The row itself is not checked and must lie in the source.
bool ScaleRowPart(uint8_t* dst, const Bitmap* source, int row, int width, int first, int count) {
    const RowScaler scale = RowScalerFor(source->bytes_per_pixel);
    if (!scale || width <= 0 || first < 0 || count < 0 || int64_t(first) + count > width)
        return false;
    const uint64_t xstep = (uint64_t(source->width) << 16) / uint64_t(width);
    scale(dst, source->bits + size_t(row) * source->pitch, count, xstep, uint64_t(first) * xstep);
    return true;
}

// Uses the same step as Walk's top-down order, so the two agree. The height must not be 0.
int ScaledSourceRow(const Bitmap* source, int height, int row) {
    const uint64_t ystep = (uint64_t(source->height) << 16) / uint64_t(height);
    return int(uint64_t(row) * ystep >> 16);
}

extern "C" {

// A result of 1 means the arguments were accepted; it is also returned when rowFn ends the walk
// early.
int BitmapDDAScaler(void* context, const Bitmap* source, int width, int height, ScalerRowFn rowFn,
                    ScalerPutFn putFn) {
    if (width <= 0 || height <= 0 || !Scalable(source) || !rowFn || !putFn) return 0;
    Walk(
        context, source, width, height, rowFn, putFn, [](int k) { return k; },
        [](uint64_t r) { return int64_t(r); });
    return 1;
}

// Walks from the bottom up, mirroring target and source rows alike, so the picture is not flipped
// but rounding favours the lower edge. From 5 rows to 3, target rows 0, 1, 2 take source rows 1,
// 3, 4, where BitmapDDAScaler takes 0, 1, 3. An empty target counts as done here.
int BitmapDDAScaler2(void* context, const Bitmap* source, int width, int height, ScalerRowFn rowFn,
                     ScalerPutFn putFn) {
    if (width <= 0 || height <= 0) return 1;
    if (!Scalable(source) || !rowFn || !putFn) return 0;
    const int64_t last = int64_t(source->height) - 1;
    Walk(
        context, source, width, height, rowFn, putFn, [height](int k) { return height - 1 - k; },
        [last](uint64_t r) { return last - int64_t(r); });
    return 1;
}

int ScaleBitmap(Bitmap* target, const Bitmap* source) {
    // Pixels are copied without conversion, so both sides need the same pixel size.
    if (!target || !source || target->bytes_per_pixel != source->bytes_per_pixel) return 0;
    if (target->width == 0 || target->height == 0) return 1;
    // The scalers take int sizes, so larger ones are refused before the casts below.
    if (!target->bits || !Scalable(source) || target->width > INT32_MAX ||
        target->height > INT32_MAX)
        return 0;
    ScaleTarget t{target, -1};
    BitmapDDAScaler(&t, source, int(target->width), int(target->height), TargetRowOf,
                    CopyTargetRow);
    return 1;
}

} // extern "C"
