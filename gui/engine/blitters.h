// Row blitters and the choosers that pick them (internal to the engine).
#pragma once

#include "ov/surface.h"

// Blit kinds handed to the sub-choosers.
enum BlitKind : int { kBlitCopy = 0, kBlitKey = 1, kBlitAlpha = 2, kBlitKeyAlpha = 3 };

// Sub-choosers: the row blitter for the plan's destination, or null.
RowBlitter ChooseBlitN(Surface* src, int kind);
RowBlitter ChooseBlit1bpp(Surface* src, int kind);
RowBlitter ChooseBlit8bpp(Surface* src, int kind);
RowBlitter ChooseAlphaBlit(Surface* src);

// Identical formats.
void BlitRowsCopy(BlitJob* job);
void BlitRowsMove(BlitJob* job);

// Conversions of 2- to 4-byte sources.
void ConvertRGB888To332(BlitJob* job);
void ConvertRGB888To332Mapped(BlitJob* job);
void ConvertRGB888To555(BlitJob* job);
void ConvertRGB888To565(BlitJob* job);
void ConvertRGB565ToARGB(BlitJob* job);
void ConvertRGB565ToABGR(BlitJob* job);
void ConvertRGB565ToRGBA(BlitJob* job);
void ConvertRGB565ToBGRA(BlitJob* job);
void ConvertNToN(BlitJob* job);
void ConvertNToNCopyAlpha(BlitJob* job);
void ConvertNToNKeyed(BlitJob* job);
void ConvertNToNKeyedCopyAlpha(BlitJob* job);
void ConvertNTo332(BlitJob* job);
void ConvertNTo332Keyed(BlitJob* job);
void Copy16Keyed(BlitJob* job);
