// Choosing how a plan blits, the software blit wrapper and the copy blitters
// of identical formats.
#include <cstring>

#include "gui/engine/blit_indexed.h"
#include "gui/engine/blitters.h"
#include "gui/engine/rle.h"
#include "ov/surface.h"
#include "ov/video.h"

namespace {

bool DevicesAgree(const Surface* src, const Surface* dst) {
    return !src->device || !dst->device || src->device == dst->device;
}

bool HasCaps(const VideoEngineDevice* dev, uint32_t base, uint32_t key, uint32_t alpha,
             const Surface* src) {
    if (!(dev->engine_caps & base)) return false;
    if ((src->flags & SURFACE_COLOR_KEY) && !(dev->engine_caps & key)) return false;
    if ((src->flags & SURFACE_ALPHA) && !(dev->engine_caps & alpha)) return false;
    return true;
}

// May let the engine take the blit (it sets SURFACE_HW_ACCEL and hw_blit).
void CheckHardwareBlit(Surface* src, Surface* dst) {
    if (src->flags & SURFACE_HW) {
        VideoEngineDevice* dev = src->device;
        if ((dst->flags & SURFACE_HW) && dev && dev->check_hw_blit &&
            HasCaps(dev, VIDEO_CAP_HW_BLIT, VIDEO_CAP_HW_BLIT_KEY, VIDEO_CAP_HW_BLIT_ALPHA, src))
            dev->check_hw_blit(dev, src, dst);
    } else {
        VideoEngineDevice* dev = dst->device;
        if ((dst->flags & SURFACE_HW) && dev && dev->check_hw_blit &&
            HasCaps(dev, VIDEO_CAP_SW_TO_HW_BLIT, VIDEO_CAP_SW_TO_HW_BLIT_KEY,
                    VIDEO_CAP_SW_TO_HW_BLIT_ALPHA, src))
            dev->check_hw_blit(dev, src, dst);
    }
}

int BlitKindOf(const Surface* src) {
    int kind = (src->flags & SURFACE_COLOR_KEY) ? kBlitKey : kBlitCopy;
    const PixelFormat* f = src->format;
    if ((src->flags & SURFACE_ALPHA) && (f->alpha != 255 || f->a_mask != 0)) kind |= kBlitAlpha;
    return kind;
}

RowBlitter ChooseRowBlitter(Surface* src, int kind) {
    const BlitPlan* plan = src->map;
    // Row copies address whole bytes; pixels of less than a byte go to the
    // 1-bpp blitters even between identical formats.
    if (plan->identity && kind == kBlitCopy && src->format->bits_per_pixel >= 8)
        return plan->dst == src ? BlitRowsMove : BlitRowsCopy;
    if (src->format->bits_per_pixel < 8) return ChooseBlit1bpp(src, kind);
    switch (src->format->bytes_per_pixel) {
        case 1:
            return ChooseBlit8bpp(src, kind);
        case 2:
        case 3:
        case 4:
            return ChooseBlitN(src, kind);
        default:
            return nullptr;
    }
}

uint8_t* RectStart(const Surface* s, const SurfaceRect* r) {
    return s->pixels + s->offset + ptrdiff_t(r->y) * s->pitch +
           ptrdiff_t(r->x) * s->format->bytes_per_pixel;
}

// Pixels below a byte: the byte holding the first column; the bit within it
// travels in the job's aux (such sources have no other auxiliary data).
uint8_t* BitRectStart(const Surface* s, const SurfaceRect* r) {
    return s->pixels + s->offset + ptrdiff_t(r->y) * s->pitch + r->x / 8;
}

} // namespace

int ChooseBlit(Surface* src) {
    BlitPlan* plan = src->map;
    if (src->flags & SURFACE_RLE) {
        ClearSurfaceRLE(src, 1);
        // Out of memory for the pixels: the runs stay and nothing can be planned.
        if (src->flags & SURFACE_RLE) {
            InvalidateBlitPlan(plan);
            return -1;
        }
    }
    plan->sw_blit = nullptr;
    src->flags &= ~uint32_t(SURFACE_HW_ACCEL);

    Surface* dst = plan->dst;
    if (plan->identity && DevicesAgree(src, dst)) CheckHardwareBlit(src, dst);

    const int kind = BlitKindOf(src);
    plan->row_slot->blitter = ChooseRowBlitter(src, kind);
    if (!plan->row_slot->blitter) {
        InvalidateBlitPlan(plan);
        return -1;
    }

    if ((src->flags & SURFACE_RLE_OK) && !(src->flags & SURFACE_HW_ACCEL)) {
        const uint32_t aMask = src->format->a_mask;
        if (plan->identity && (kind == kBlitKey || (kind == kBlitKeyAlpha && aMask == 0))) {
            if (SetSurfaceRLE(src) == 0) plan->sw_blit = BlitRLEKeyed;
        } else if (kind == kBlitAlpha && aMask != 0) {
            if (SetSurfaceRLE(src) == 0) plan->sw_blit = BlitRLEAlpha;
        }
    }
    if (!plan->sw_blit) plan->sw_blit = GenericSurfaceBlit;
    return 0;
}

int GenericSurfaceBlit(Surface* src, SurfaceRect* sr, Surface* dst, SurfaceRect* dr) {
    if (dst->flags & SURFACE_RLE) {
        ClearSurfaceRLE(dst, 1);
        if (dst->flags & SURFACE_RLE) return -1; // no memory for its pixels
        dst->flags |= SURFACE_RLE;               // re-encoded below
    }
    if (sr->w != 0 && sr->h != 0) {
        const BlitPlan* plan = src->map;
        BlitJob job;
        const bool bits = src->format->bits_per_pixel < 8;
        job.src_pixels = bits ? BitRectStart(src, sr) : RectStart(src, sr);
        job.src_width = sr->w;
        job.src_height = sr->h;
        job.src_skip = src->pitch - sr->w * src->format->bytes_per_pixel;
        job.dst_pixels = RectStart(dst, dr);
        job.dst_width = dr->w;
        job.dst_height = dr->h;
        job.dst_skip = dst->pitch - dr->w * dst->format->bytes_per_pixel;
        job.aux = bits ? BitOffsetAux(sr->x) : plan->row_slot->aux;
        job.src_format = src->format;
        job.table = plan->table;
        job.dst_format = dst->format;
        plan->row_slot->blitter(&job);
    }
    if (dst->flags & SURFACE_RLE) {
        dst->flags &= ~uint32_t(SURFACE_RLE);
        SetSurfaceRLE(dst);
    }
    return 0;
}

void BlitRowsCopy(BlitJob* job) {
    const size_t len = size_t(job->dst_width) * job->dst_format->bytes_per_pixel;
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    // Rows that span both pitches are one block.
    if (job->src_skip == 0 && job->dst_skip == 0) {
        if (job->dst_height > 0) memcpy(dst, src, len * size_t(job->dst_height));
        return;
    }
    for (int row = 0; row < job->dst_height; ++row) {
        memcpy(dst, src, len);
        src += len + job->src_skip;
        dst += len + job->dst_skip;
    }
}

void BlitRowsMove(BlitJob* job) {
    const ptrdiff_t len = ptrdiff_t(job->dst_width) * job->dst_format->bytes_per_pixel;
    const ptrdiff_t srcStride = len + job->src_skip;
    const ptrdiff_t dstStride = len + job->dst_skip;
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    if (job->dst_height <= 0) return;
    // Rows that span the pitch are one block, which one move handles in
    // either direction.
    if (job->src_skip == 0 && job->dst_skip == 0) {
        memmove(dst, src, size_t(len) * size_t(job->dst_height));
        return;
    }
    // Rows may overlap within themselves too (a move along one row), so every
    // row copy is a move; only the row order depends on the direction.
    if (dst < src) {
        for (int row = 0; row < job->dst_height; ++row, src += srcStride, dst += dstStride)
            memmove(dst, src, size_t(len));
        return;
    }
    src += (job->dst_height - 1) * srcStride;
    dst += (job->dst_height - 1) * dstStride;
    for (int row = 0; row < job->dst_height; ++row, src -= srcStride, dst -= dstStride)
        memmove(dst, src, size_t(len));
}
