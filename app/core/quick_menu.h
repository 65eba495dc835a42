// The quick menu of a live-view pane: a floating bar of picture buttons the
// live view places over the focus pane (show_quick_menu). One per display,
// created once and then only moved, shown and hidden.
#pragma once

#include "app/core/window_drag.h"
#include "ov/types.h"

// Controls besides the slot buttons (live_view_panes.h).
enum : int {
    kQuickSlotFirst = 12288,
    kQuickSlotCount = 12,
    kQuickComeBack = 12544,
    kQuickVolume = 12547,
    kQuickInfoLine = 12548,
};
constexpr const char* kQuickMenuSection = "leftmenu";

// The drag state of the bars (shared by both displays' quick menus).
window_drag_state& quick_menu_drag();
// Back to the start values: the bitmaps stay loaded.
void reset_quick_menu_state();

// The face-detection settings the face button reads first, for channels
// 1..kFaceSettingsChannels: a SIM_EVENT_CFG_KIND1_SIZE-byte record whose
// first byte is the enable flag; 0 when read. The recorder's by default.
constexpr int kFaceSettingsChannels = 16;
using face_settings_source = int (*)(int channel, void* record);
// Null puts the recorder back.
void set_face_settings_source(face_settings_source source);

extern "C" {
// Creates the display's quick menu over parent (stored in its display record).
HWND leftmenu_open(HWND parent, int display);
LRESULT leftmenu_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
// Shows (non-zero) or hides the volume slider and the information line.
void leftmenu_show_extras(HWND quick, int volume, int information);
// The captions of every slot and alternate after a language change.
void leftmenu_refresh_captions(HWND quick);
// Loads the pictures of the slots, the alternates and the bar (decoded once).
void leftmenu_load_pictures(void);
// Forgets a drag under way (the live view took the mouse back).
void leftmenu_clear_capture(HWND quick);
}
