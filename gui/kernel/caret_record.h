// The caret of a window as painting sees it: BeginPaint puts the saved screen
// contents back over a drawn caret and EndPaint draws the caret again over
// the new contents. The caret calls themselves own the rest of its life.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"

struct CaretRecord {
    int x; // client coordinates
    int y;
    uint8_t* savedBackground; // the screen contents under the caret
    uint8_t* image;           // what is drawn as the caret
    // Its bits pointer is switched between the two buffers before drawing.
    Bitmap bitmap;
    int visible; // set by ShowCaret
    int drawn;   // the caret image is on the screen
    int blinkTime;
    // The caret's own picture, or null for an inverted block.
    Bitmap* shape;
};
