// What the device contexts ask of the text core.
#pragma once

// Text core: frees the glyph buffers (shut-down).
void FreeGlyphBuffers();
