// The picture button of an event page that opens the source's linkage
// dialog: its picture over a background in the normal and focused states, a
// dimmed picture when disabled, each from the page's own layout section
// ("handle_bmp", "handle_dis_bmp", "handle_bg_bmp").
#pragma once

#include "ov/bitmap.h"
#include "ov/types.h"

struct linkage_button_pictures {
    Bitmap picture{};
    Bitmap disabled{};
    Bitmap background{};
};

// The section's pictures; a missing one stays empty.
void load_linkage_button_pictures(const char* section, linkage_button_pictures* out);
// Gives button its state pictures; a background smaller than its picture is
// refused with the toolkit's message and that state shows none.
void set_linkage_button_pictures(HWND button, linkage_button_pictures* pictures);
