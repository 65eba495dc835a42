// Row blitters of palette sources: 8-bit indexes and 1-bit pixels (internal
// to the engine).
#pragma once

#include <cstdint>

#include "ov/surface.h"

// A rectangle of a source below 8 bits per pixel starts at the byte holding
// its first column; the job's aux carries that column's bit within the byte
// (0 = the most significant bit). Such sources have no other auxiliary data.
inline void* BitOffsetAux(int bit) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(bit & 7));
}
inline int BitOffsetOf(const BlitJob* job) {
    return static_cast<int>(reinterpret_cast<uintptr_t>(job->aux) & 7);
}

void ExpandBitmapTo8(BlitJob* job);
void ExpandBitmapTo16(BlitJob* job);
void ExpandBitmapTo24(BlitJob* job);
void ExpandBitmapTo32(BlitJob* job);
void ExpandBitmapKeyedTo8(BlitJob* job);
void ExpandBitmapKeyedTo16(BlitJob* job);
void ExpandBitmapKeyedTo24(BlitJob* job);
void ExpandBitmapKeyedTo32(BlitJob* job);
void BlendBitmapAlpha(BlitJob* job);
void BlendBitmapAlphaKeyed(BlitJob* job);

void MapIndexedTo8(BlitJob* job);
void MapIndexedTo16(BlitJob* job);
void MapIndexedTo24(BlitJob* job);
void MapIndexedTo32(BlitJob* job);
void MapIndexedKeyedTo8(BlitJob* job);
void MapIndexedKeyedTo16(BlitJob* job);
void MapIndexedKeyedTo24(BlitJob* job);
void MapIndexedKeyedTo32(BlitJob* job);
void BlendIndexedAlpha(BlitJob* job);
void BlendIndexedAlphaKeyed(BlitJob* job);
