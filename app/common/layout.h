// The one look-up of a window's layout records and bitmaps: every window
// reads its controls' captions and rectangles (design coordinates) and its
// named pictures through these, from the output its layout belongs to.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/resource.h"

// Which output's layout a look-up reads.
enum class layout_source : uint8_t {
    // The main output's layout; most windows use it on either display.
    main,
    // The auxiliary output's own layout: a key it lacks is missing (the
    // toolkit has it only with two GUI outputs, for the windows laid out
    // there).
    aux,
    // The auxiliary output's record where it has one, else the main
    // layout's: a window keeps its controls on an output laid out only in part.
    aux_or_main,
};

// The auxiliary source a window picks on display: kind on an auxiliary
// output, main on a main output (display indexes 2 and 3).
layout_source layout_source_for(int display, layout_source kind);

// The record of (section, key), or null when either is null or the key is
// missing.
const ControlResource* layout_record(const char* section, const char* key,
                                     layout_source from = layout_source::main);

// The named bitmap of section into out: true when found; out is emptied
// (a picture of size 0 that draws nothing) when not.
bool layout_bitmap(const char* section, const char* name, Bitmap* out,
                   layout_source from = layout_source::main);
