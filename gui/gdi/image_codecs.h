// The image decoders and writer behind the registry, and the size rules they
// share. Every width, height and depth a file gives is checked here before
// anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/image.h"

// Larger pictures are refused as broken: no screen of this system shows them
// and they would only serve to exhaust memory.
constexpr uint32_t kMaxImageSide = 16384;
#ifndef OV_MAX_IMAGE_BYTES
#define OV_MAX_IMAGE_BYTES (128u << 20)
#endif
constexpr uint64_t kMaxImageBytes = OV_MAX_IMAGE_BYTES;

// Bytes per row of a picture of depth d and width w (rounded up to 4 bytes),
// or 0 when the width or the row is out of range.
uint32_t ImagePitch(int depth, uint32_t width);
// Whether rows of `pitch` bytes for `height` rows stay inside the limits.
bool ImageSizeFits(uint32_t width, uint32_t height, uint32_t pitch);

// The slot of an extension (case ignored), or -2.
int FindImageType(const char* extension);
const ImageTypeSlot* ImageTypeAt(int slot);
// Puts the table back as it starts (tests only).
void RestoreDefaultImageTypes();

// Presets the depth a decoder may read as a hint (the screen's), copying the
// screen palette for palette screens. Lives apart from the registry so the
// decoders can be built without the drawing code.
void PresetImageDepth(MyBitmap* mybitmap, PaletteEntry* palette);

// BMP (bmp_loader.cpp, bmp_writer.cpp).
void* BmpInit(RWStream* stream, MyBitmap* mybitmap, PaletteEntry* palette);
int BmpLoad(RWStream* stream, void* context, MyBitmap* mybitmap, ImageRowCallback callback,
            void* data);
void BmpCleanup(void* context);
int BmpSave(RWStream* stream, MyBitmap* mybitmap, PaletteEntry* palette);
int BmpCheck(RWStream* stream);

// PNG (png_loader.cpp).
void* PngInit(RWStream* stream, MyBitmap* mybitmap, PaletteEntry* palette);
int PngLoad(RWStream* stream, void* context, MyBitmap* mybitmap, ImageRowCallback callback,
            void* data);
void PngCleanup(void* context);
int PngCheck(RWStream* stream);

// JPEG (jpeg_loader.cpp).
void* JpegInit(RWStream* stream, MyBitmap* mybitmap, PaletteEntry* palette);
int JpegLoad(RWStream* stream, void* context, MyBitmap* mybitmap, ImageRowCallback callback,
             void* data);
void JpegCleanup(void* context);
int JpegCheck(RWStream* stream);

// GIF (gif_loader.cpp).
void* GifInit(RWStream* stream, MyBitmap* mybitmap, PaletteEntry* palette);
int GifLoad(RWStream* stream, void* context, MyBitmap* mybitmap, ImageRowCallback callback,
            void* data);
void GifCleanup(void* context);
int GifCheck(RWStream* stream);
