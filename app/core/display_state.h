// Per-display state of the application: live-view mode, the logged-in user,
// the windows pages look up, and the middleware contexts handed to the
// device. Every routine picks the main record for the main display index and
// the auxiliary record for any other, unless it says otherwise.
#pragma once

#include <atomic>
#include <cstdint>

#include "ov/preview.h"
#include "ov/types.h"

// Nobody logged in (slot and handle).
constexpr int32_t kNoUser = -2;

struct display_state {
    // Read by the desktop thread and written by the start-up thread too.
    std::atomic<int32_t> preview_mode{PREVIEW_MODE_LIVE};
    int32_t user_slot = kNoUser;
    int32_t user_handle = kNoUser;
    int32_t login_succeeded = 0;
    int32_t login_recheck = 0;
    HWND quick_menu_window = HWND_INVALID;
    HWND playback_window = HWND_INVALID;
    // The playback's state word (6: stopped by a close-all).
    int32_t playback_state = 0;
};

// The login context pages hand to middleware calls.
struct display_context {
    int32_t user_handle;
    int32_t reserved[6];
};
static_assert(sizeof(display_context) == 28);

// The record of the video window a page embeds: its channel (-1 none) and
// whether it shows. One for the program.
struct inpage_video_record {
    int32_t channel = -1;
    int32_t active = 0;
};
inpage_video_record& inpage_video();
// The record reset (channel -1, not shown) unless the recorder keeps it.
void reset_inpage_video();

// The main record for the main display index, else the auxiliary record.
display_state& display_state_of(int display);
// The record only when display is the main or the auxiliary index, else null.
display_state* exact_display_state(int display);
// Back to the start values (both displays, all four contexts).
void reset_display_states();
// How often refresh_display_context ran (tests: the calls it stands before).
int display_context_refreshes();

extern "C" {
void set_preview_mode(int display, int mode);
int get_preview_mode(int display);
HWND get_left_menu_window(int display);
HWND get_playback_window(int display);
int get_display_font_height(int display);
int get_design_screen_size(int display, int* size, const void* settings);
int is_video_standard(int standard);
void* get_display_context(int display);
void refresh_display_context(int display);
void stop_playback_clip_on_close(int display);
int is_rtl_language(void);
}

extern "C" {
// The input-method kind for a language's character-set kind (1 -> 17,
// 17 -> 21, 22 -> 19, 23 -> 18, any other -> 22).
int charset_to_input_kind(int charset);
// Whether the plate-recognition page shows its extra choice: the recorder
// recognises plates and the language index is kPlateExtraLanguage.
int is_plate_extra_option_enabled(void);
// The size of a settings page's small live-video area on a display: 0, or
// -1 when both outputs are null. Either output may be null.
int get_page_video_size(int* width, int* height, int display);
}

constexpr int kPlateExtraLanguage = 2;
