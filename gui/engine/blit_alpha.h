// Alpha row blitters of 2- to 4-byte sources (internal to the engine).
//
// The general loops blend every channel as d + trunc((s - d) x A / 255); the
// fixed 888 and 16-bit paths have their own cheaper arithmetic. On top of
// that, AlphaFastPaths() lists exact replacements of the general loops for
// pairs of 32-bit formats whose channels are whole bytes: they give the same
// bytes as the loop they replace, for every source, destination and alpha.
#pragma once

#include "gui/engine/row_kernels.h"
#include "ov/surface.h"

// General loops.
void BlendSurfaceAlphaNToN(BlitJob* job);
void BlendSurfaceAlphaKeyedNToN(BlitJob* job);
void BlendPixelAlphaNToN(BlitJob* job);
void BlendSurfaceAlphaTo332(BlitJob* job);
void BlendSurfaceAlphaKeyedTo332(BlitJob* job);
void BlendPixelAlphaTo332(BlitJob* job);

// Fixed 32-bit 888 paths.
void BlendRGB888SurfaceAlpha(BlitJob* job);
void BlendRGB888Half(BlitJob* job);
void BlendRGB888PixelAlpha(BlitJob* job);

// Fixed 16-bit paths.
void Blend565SurfaceAlpha(BlitJob* job);
void Blend555SurfaceAlpha(BlitJob* job);
void Blend16Half(BlitJob* job, uint16_t mask);
void BlendARGBTo565(BlitJob* job);
void BlendARGBTo555(BlitJob* job);

// Exact byte-channel 32-bit paths.
void BlendSurfaceAlpha8888(BlitJob* job);
void BlendSurfaceAlphaKeyed8888(BlitJob* job);
void BlendPixelAlpha8888(BlitJob* job);

struct AlphaFastPath {
    RowBlitter generic; // the loop it stands in for
    bool (*serves)(const PixelFormat* src, const PixelFormat* dst);
    RowBlitter fast;
};

// 32-bit formats whose channels are whole bytes, alpha absent or a whole byte.
bool WholeByteChannels(const PixelFormat* f);

// The exact kernel's shifts and colour mask for a blend between two such
// formats; alpha, key and the other bits are the caller's to fill in.
engine::ExactBlend ExactBlendOf(const PixelFormat* src, const PixelFormat* dst);

// Hands every row of the job to row(src, dst, pixels), as the vector kernels
// take them.
template <typename Row> void ForEachRow(BlitJob* job, int srcBytes, int dstBytes, Row row) {
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    const int n = job->dst_width;
    for (int y = 0; y < job->dst_height; ++y) {
        row(src, dst, n);
        src += ptrdiff_t(n) * srcBytes + job->src_skip;
        dst += ptrdiff_t(n) * dstBytes + job->dst_skip;
    }
}

// The table of exact fast paths, ended by a row without a blitter.
const AlphaFastPath* AlphaFastPaths();
// The fast path for the loop and the pair of formats, else the loop itself.
RowBlitter FastAlphaPathFor(RowBlitter generic, const PixelFormat* src, const PixelFormat* dst);
