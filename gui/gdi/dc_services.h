// What the device contexts ask of parts built elsewhere. Calls whose part is
// not built yet answer from gui/gdi/pending.cpp.
#pragma once

// Text core: frees the glyph buffers (shut-down).
void FreeGlyphBuffers();
