// The playback screen's pictures and controls: the bitmaps loaded once when
// the live view starts, and every control of every mode created at once
// when the window initialises (the mode switch shows those of its mode).
#pragma once

#include "app/common/layout.h"
#include "ov/bitmap.h"
#include "ov/resource.h"
#include "ov/types.h"

// Geometry the creators leave for the window's painting and time bar.
struct playback_geometry {
    int legend_x[2];
    int legend_w[3];
    int thumb_y;
    // The summary mode's big and small players.
    RECT summary_big;
    RECT summary_small;
};
playback_geometry& playback_geometry_of(int display);
// The legend's keys (normal, event record) and the side of its colour squares;
// a square keeps kPlaybackLegendTextGap from its text, and the first text
// kPlaybackLegendEntryGap from the second square.
extern const char* const kPlaybackLegendKeys[2];
constexpr int kPlaybackLegendSquare = 16;
constexpr int kPlaybackLegendTextGap = 4;
constexpr int kPlaybackLegendEntryGap = 12;

// The width and height of the time bar's thumbnail on the current output.
int playback_thumb_width();
int playback_thumb_height();

// The picture of a layout key of the playback section (a zeroed record when
// the key is missing), and the state pictures a bitmap button gets.
Bitmap* playback_bitmap(const char* key);
void playback_set_button_pictures(HWND button, Bitmap* picture, Bitmap* disabled);
// A bitmap button at (x, y) with the size of its picture, shown or hidden;
// its caption from the layout key, its pictures by key.
HWND playback_picture_button(HWND window, intptr_t id, const char* key, const char* picture,
                             const char* disabled, int x, int y, bool shown);

// The layout key and picture key of each top tab, in tab order; the mode
// menu's items use them too.
extern const char* const kPlaybackTabKeys[8][2];

// While one lives, the layout records and pictures are those of the
// auxiliary output (aux true) or of the main one; the previous choice comes
// back when it ends.
class playback_layout_scope {
  public:
    explicit playback_layout_scope(bool aux);
    ~playback_layout_scope();
    playback_layout_scope(const playback_layout_scope&) = delete;
    playback_layout_scope& operator=(const playback_layout_scope&) = delete;

  private:
    bool saved_;
};

// The screen's layout section.
constexpr const char* kPlaybackSection = "playback";

// The output whose layout the screen's look-ups read now (the scope's):
//   layout_record(kPlaybackSection, "playback_speed", playback_layout_from())
layout_source playback_layout_from();

struct menu_entry;

// The right-click menu's playback entries, one per mode tab: the tab's
// layout record and picture (normal and selected alike).
const menu_entry* playback_entries(int* count);

extern "C" {
void playback_load_bitmaps(void);
void playback_create_controls(int display, HWND window);
// The auxiliary output's pictures (loaded when the live view starts) and
// the auxiliary window's reduced controls: one tab, the time bar and the
// transport.
void playback_aux_load_bitmaps(void);
void playback_aux_create_controls(int display, HWND window);
}
