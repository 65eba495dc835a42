/*
 * Loads a button's three pictures from a layout section and sets them for its normal, highlighted
 * and disabled states, all over one background.
 */
#include "app/common/linkage_button.h"

#include "app/common/layout.h"
#include "ov/ctrl/button.h"
#include "ov/window.h"

void load_linkage_button_pictures(const char* section, linkage_button_pictures* out) {
    if (!out) return;
    // layout_bitmap empties its target on a miss, so loading again leaves no picture of an earlier
    // section behind.
    layout_bitmap(section, "handle_bg_bmp", &out->background);
    layout_bitmap(section, "handle_bmp", &out->picture);
    layout_bitmap(section, "handle_dis_bmp", &out->disabled);
}

void set_linkage_button_pictures(HWND button, linkage_button_pictures* pictures) {
    if (!IsWindow(button) || !pictures) return;
    SetWindowStateBitmaps(button, &pictures->picture, &pictures->background, BUTTON_IMAGES_NORMAL);
    SetWindowStateBitmaps(button, &pictures->picture, &pictures->background, BUTTON_IMAGES_HILITE);
    SetWindowStateBitmaps(button, &pictures->disabled, &pictures->background,
                          BUTTON_IMAGES_DISABLED);
}
