// Palette helpers of the screen set-up and the palette calls.
#pragma once

#include "ov/pixelformat.h"
#include "ov/video.h"

namespace engine {

// A copy of count entries (null when count is not positive or memory is out).
Palette* CopyPalette(const PaletteEntry* colors, int count);
void FreePalette(Palette* palette);
// Copies count colours into the palette at first, cut to the palette's size.
void StoreColors(Palette* palette, const PaletteEntry* colors, int first, int count);
// A new mode's palette: the 3-3-2 cube at 8 bits, handed to the engine.
void LoadModePalette(VideoEngineDevice* dev, Surface* mode);

} // namespace engine
