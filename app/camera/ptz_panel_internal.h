// What the PTZ panel's dialog, its pages and its state share.
#pragma once

#include "app/camera/ptz_panel.h"
#include "ov/resource.h"
#include "ov/types.h"

constexpr const char* kPtzSection = "ptzplay";
// Presets a camera keeps in this system: none, so no number is accepted.
constexpr int kPtzPresetLimit = -1;

// The label share of a labelled row, in tenths (4 while the panel opens).
int ptz_label_scale(void);
// A picture of the panel's section (loaded once), null when missing.
struct Bitmap* ptz_bitmap(const char* name);
// Drops the loaded pictures: they point into the layout's bitmaps, which a
// restart of the toolkit reloads elsewhere.
void ptz_forget_bitmaps(void);
// A button at the layout rectangle of key in parent; its picture and
// backgrounds when fg is given. HWND_INVALID when the key is missing.
HWND ptz_button(HWND parent, const char* key, intptr_t id, DWORD style, const char* fg,
                const char* bg, const char* bgHover);

// The pages of the panel's property sheet.
LRESULT ptz_control_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT ptz_onetouch_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT ptz_normal_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
// The one-touch and normal pages show the current channel again.
void ptz_refresh_pages(HWND panel);
// The speed a panel opened from the live view starts with.
constexpr int kPtzDefaultSpeed = 4;
// The speed the control page starts with, and the speed it reports.
void ptz_set_speed(int speed);
// Opening from the settings page takes the saved auto set back.
void ptz_restore_saved_state(void);
// The display the panel runs on, and the mode it was opened in there.
int ptz_open_mode(void);
