// The blit entry point, rectangle clipping and the per-source blit plan that
// caches how a surface is copied onto its current destination.
#include <algorithm>
#include <cstdlib>

#include "gui/engine/rle.h"
#include "ov/surface.h"

namespace {

// Clips a blit to the source and to the destination's clip rectangle, then runs it through a plan
// cached on the source surface. BlitSurface does the clipping and RunSurfaceBlit the running,
// which rebuilds the plan when the destination or its format version differs from the recorded
// one. Planning builds the palette or pixel table that the two formats call for, then leaves the
// choice of blitter to ChooseBlit. A source holds one plan, so alternating between two
// destinations replans on each change.
void ReportOutOfMemory() {
    fputs("Out of memory\n", stderr);
}

// Clips one axis of a blit: pos is the destination position, src the source
// position, len the length; the source extent is srcSize, the destination's
// clip range [clipPos, clipPos + clipLen).
void ClipAxis(long long& pos, long long& src, long long& len, long long srcSize, long long clipPos,
              long long clipLen) {
    // A source start before 0 shifts the destination by the same amount: pos 5, src -3, len 10
    // becomes pos 8, src 0, len 7.
    if (src < 0) {
        pos -= src;
        len += src;
        src = 0;
    }
    // From here len can fall to 0 or below when nothing overlaps; callers must test for that
    // before using it.
    len = std::min(len, srcSize - src);
    const long long before = clipPos - pos;
    if (before > 0) {
        len -= before;
        pos += before;
        src += before;
    }
    const long long after = pos + len - (clipPos + clipLen);
    if (after > 0) len -= after;
}

} // namespace

// Sums are taken in 64 bits so that an edge past the int32 range does not wrap. Rectangles that do
// not overlap give a size of 0 on that axis and a result of 0.
int IntersectBlitRects(const SurfaceRect* a, const SurfaceRect* b, SurfaceRect* out) {
    const long long x = std::max(a->x, b->x);
    const long long y = std::max(a->y, b->y);
    const long long w = std::max(0LL, std::min(1LL * a->x + a->w, 1LL * b->x + b->w) - x);
    const long long h = std::max(0LL, std::min(1LL * a->y + a->h, 1LL * b->y + b->h) - y);
    *out = SurfaceRect{int32_t(x), int32_t(y), int32_t(w), int32_t(h)};
    return w != 0 && h != 0;
}

// Only the position of dstrect is read; its size is ignored, and on return it holds the rectangle
// left after clipping. The caller's srcrect is not changed.
int BlitSurface(Surface* src, SurfaceRect* srcrect, Surface* dst, SurfaceRect* dstrect) {
    if (!src || !dst) return -1;
    SurfaceRect origin{0, 0, 0, 0};
    SurfaceRect* dr = dstrect ? dstrect : &origin;
    const SurfaceRect sr0 = srcrect ? *srcrect : SurfaceRect{0, 0, src->width, src->height};

    long long sx = sr0.x, sy = sr0.y, w = sr0.w, h = sr0.h;
    long long dx = dr->x, dy = dr->y;
    const SurfaceRect& clip = dst->clip_rect;
    ClipAxis(dx, sx, w, src->width, clip.x, clip.w);
    ClipAxis(dy, sy, h, src->height, clip.y, clip.h);

    if (w > 0 && h > 0) {
        SurfaceRect sr{int32_t(sx), int32_t(sy), int32_t(w), int32_t(h)};
        *dr = SurfaceRect{int32_t(dx), int32_t(dy), int32_t(w), int32_t(h)};
        return RunSurfaceBlit(src, &sr, dst, dr);
    }
    // A blit clipped away entirely counts as success; the size is zeroed and the position stays as
    // given.
    dr->w = 0;
    dr->h = 0;
    return 0;
}

// Does no clipping, so both rectangles must already lie within their surfaces.
int RunSurfaceBlit(Surface* src, SurfaceRect* srcrect, Surface* dst, SurfaceRect* dstrect) {
    BlitPlan* plan = src->map;
    if (plan->dst != dst || plan->format_version != dst->format_version) {
        if (PlanSurfaceBlit(src, dst) < 0) return -1;
    }
    SurfaceBlitFn blit = (src->flags & SURFACE_HW_ACCEL) ? plan->hw_blit : plan->sw_blit;
    return blit ? blit(src, srcrect, dst, dstrect) : -1;
}

// The zeroed plan has a null dst, which matches no real destination, so the first blit always
// plans. The caller gets both allocations or null.
BlitPlan* AllocBlitPlan(void) {
    auto* plan = static_cast<BlitPlan*>(calloc(1, sizeof(BlitPlan)));
    if (!plan) {
        ReportOutOfMemory();
        return nullptr;
    }
    plan->row_slot = static_cast<RowBlitterSlot*>(calloc(1, sizeof(RowBlitterSlot)));
    if (!plan->row_slot) {
        free(plan);
        ReportOutOfMemory();
        return nullptr;
    }
    return plan;
}

// Clearing the table pointer after the free lets this run repeatedly on one plan. UINT32_MAX is a
// version that NextFormatVersion never hands out.
void InvalidateBlitPlan(BlitPlan* plan) {
    plan->dst = nullptr;
    plan->format_version = UINT32_MAX;
    free(plan->table);
    plan->table = nullptr;
}

void FreeBlitPlan(BlitPlan* plan) {
    if (!plan) return;
    InvalidateBlitPlan(plan);
    free(plan->row_slot);
    free(plan);
}

int PlanSurfaceBlit(Surface* src, Surface* dst) {
    if (src->flags & SURFACE_RLE) ClearSurfaceRLE(src, 1);
    BlitPlan* plan = src->map;
    // If a palette or table step below fails, the plan stays invalid and the next blit plans
    // again.
    InvalidateBlitPlan(plan);
    plan->identity = 0;

    const PixelFormat* sf = src->format;
    const PixelFormat* df = dst->format;
    const int S = sf->bytes_per_pixel;
    const int D = df->bytes_per_pixel;
    if (S == 1 && D == 1) {
        // Two hardware surfaces count as identical without a look at their palettes, and no table
        // is built.
        if ((src->flags & SURFACE_HW) && (dst->flags & SURFACE_HW)) {
            plan->identity = 1;
        } else {
            // A 1-byte format without a palette has nothing to map from.
            if (!sf->palette || !df->palette) return -1;
            plan->table = MapPaletteToPalette(sf->palette, df->palette, &plan->identity);
            if (!plan->identity && !plan->table) return -1;
        }
        // Formats of 1 and 8 bits per pixel can both report one byte, yet their rows are laid out
        // differently and cannot be copied directly.
        if (sf->bits_per_pixel != df->bits_per_pixel) plan->identity = 0;
    } else if (S == 1 && D > 1) {
        if (!sf->palette) return -1;
        plan->table = MapPaletteToPixels(sf->palette, df);
        if (!plan->table) return -1;
    } else if (S > 1 && D == 1) {
        if (!df->palette) return -1;
        plan->table = Map332ToPalette(df->palette, &plan->identity);
        if (!plan->identity && !plan->table) return -1;
        // Identity only reported that 332 indexes need no table; pixels of several bytes still
        // have to be converted.
        plan->identity = 0;
    } else if (S > 1 && D > 1) {
        plan->identity = sf->bits_per_pixel == df->bits_per_pixel && sf->r_mask == df->r_mask &&
                         sf->a_mask == df->a_mask;
    }
    // The destination has to be recorded before ChooseBlit, because the choosers read it from the
    // plan.
    plan->dst = dst;
    plan->format_version = dst->format_version;
    return ChooseBlit(src);
}
