/*
 * Fetches, shows and hides the picture that follows the pointer along the time bar. Each display
 * has one state record holding the flags, the request's answer and the bitmap, while a single
 * process-wide buffer receives the pixels, so no fetch succeeds before that buffer is allocated.
 * The bar's notification handler sets refresh_now and hover; the timer tick turns refresh_now into
 * a window message and hides the thumbnail once it has been idle. playback_thumb_show fetches
 * through the replaceable g_fetch and hands the record's bitmap to the static. A record's old
 * picture is released before the record is reused or cleared.
 */
#include "app/playback/thumbnail.h"

#include <array>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

#include "app/common/dates.h"
#include "app/core/display_state.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/time_bar.h"
#include "base/display_model.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The request's type byte: every picture type.
constexpr uint8_t kAnyPicture = 255;
// Channels whose spans the screen keeps.
constexpr int kThumbChannels = 64;

std::array<playback_thumb_state, kDisplaySlots> g_thumbs{};
std::unique_ptr<uint8_t[]> g_buffer;

int RecorderPicture(playback_request* request) {
    return sim_playback_request(0, request);
}
playback_picture_fetch g_fetch = RecorderPicture;

// The ability record may be null, which counts as having no pictures.
bool HasThumbnails() {
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
}

HWND ThumbWindow(HWND window) {
    if (!IsWindow(window)) return HWND_INVALID;
    const HWND thumb = GetDlgItem(window, kIdThumbnail);
    return IsWindow(thumb) ? thumb : HWND_INVALID;
}

// A picture loaded into the record belongs to it until the next request.
void ReleasePicture(playback_thumb_state& t) {
    // Only a bitmap the request itself loaded is unloaded; one set up over g_buffer's pixels is
    // just cleared. The test reads the previous answer's kind, so this has to run before a new
    // request overwrites answer_kind.
    if (t.answer_kind == SIM_PICTURE_LOADED && t.loaded) UnloadBitmap(&t.picture);
    t.loaded = 0;
    t.picture = Bitmap{};
}

} // namespace

playback_thumb_state* playback_thumb_state_of(int display) {
    if (display < 0 || display >= kDisplaySlots) return nullptr;
    return &g_thumbs[static_cast<size_t>(display)];
}

void reset_playback_thumbs() {
    // Assigning fresh records frees no bitmap, so each loaded picture is released first.
    for (playback_thumb_state& t : g_thumbs)
        ReleasePicture(t);
    g_thumbs = {};
    g_fetch = RecorderPicture;
}

// The trailing parentheses zero the new buffer. A second call replaces the first buffer and frees
// it.
void playback_thumb_alloc_buffer() {
    // Without the buffer the requests fail and no thumbnail shows.
    g_buffer.reset(new (std::nothrow) uint8_t[kThumbBufferSize]());
}

void playback_thumb_free_buffer() {
    g_buffer.reset();
}

const uint8_t* playback_thumb_buffer() {
    return g_buffer.get();
}

void playback_set_picture_fetch(playback_picture_fetch fetch) {
    g_fetch = fetch ? fetch : RecorderPicture;
}

extern "C" {

void playback_thumb_init(int display, HWND window) {
    if (playback_thumb_state* t = playback_thumb_state_of(display)) {
        // The record is cleared right after this, which would lose the only reference to a loaded
        // bitmap.
        ReleasePicture(*t);
        *t = {};
        // Today's day until a channel's span says otherwise.
        const tm day = playback_local_fields(date_clock_now());
        playback_local_day(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, &t->start, &t->end);
    }
    // The check lets the set-up run again on the same window without installing the timer twice.
    if (!IsTimerInstalled(window, kTimerThumbnail))
        SetTimer(window, kTimerThumbnail, kThumbnailInterval);
    playback_update_thumb_flag(display, playback_slot_read(display).last_mode);
}

void playback_thumb_release(int display, HWND window) {
    if (!HasThumbnails()) return;
    if (IsTimerInstalled(window, kTimerThumbnail)) KillTimer(window, kTimerThumbnail);
    // The static must not show a picture whose pixels go.
    const HWND thumb = ThumbWindow(window);
    // This has to come before ReleasePicture, because the static was given the address of the
    // record's own bitmap.
    if (thumb != HWND_INVALID) SendMessage(thumb, STATIC_SET_IMAGE, 0, 0);
    if (playback_thumb_state* t = playback_thumb_state_of(display)) {
        ReleasePicture(*t);
        *t = {};
    }
    if (playback_slot* s = playback_slot_write(display)) s->thumb_enabled = 0;
}

// The stored flag and the return value are independent: general mode in full screen clears the
// flag, yet the answer still depends on the mode alone.
int playback_update_thumb_flag(int display, int mode) {
    const bool on = mode == kModeGeneral && get_preview_mode(display) == PREVIEW_MODE_PLAYBACK &&
                    playback_state_of(display).full_screen == 0;
    if (playback_slot* s = playback_slot_write(display)) s->thumb_enabled = on ? 1 : 0;
    return playback_seeks_by_time(mode);
}

void playback_thumb_hide(int display) {
    const HWND thumb = ThumbWindow(get_playback_window_of(display));
    if (thumb != HWND_INVALID && IsWindowVisible(thumb)) ShowWindow(thumb, SW_HIDE);
}

int playback_thumb_x(int display, HWND window, int x) {
    const int width = playback_thumb_width();
    int left = 0;
    const HWND bar = GetDlgItem(window, kIdTimeBar);
    RECT rc{};
    if (IsWindow(bar) && GetWindowRect(bar, &rc)) left = rc.left;
    int screen = 1024, height = 768;
    GetScreenExtentEx(display == AuxDisplayIndex ? AuxDisplayIndex : MainDisplayIndex, &screen,
                      &height);
    // x counts from the bar's left edge, so the bar's screen position is added. With a thumbnail
    // 200 wide on a 1024 screen, a pointer at 70 gives 0, one at 500 gives 400, and one at 1000
    // would reach 1100 and so gives 824.
    const int at = x + left;
    if (width / 2 >= at) return 0;
    if (at + width / 2 > screen) return screen - width;
    return at - width / 2;
}

int playback_thumb_fetch(int display, int channel, int value, int64_t extra) {
    playback_thumb_state* t = playback_thumb_state_of(display);
    // Channels count from 1 here and spans from 0, so channel 64 uses the last span, index 63.
    if (!t || !g_buffer || channel < 0 || channel > search_channel_slots() ||
        channel > kThumbChannels)
        return -1;
    ReleasePicture(*t);
    std::memset(g_buffer.get(), 0, kThumbBufferSize);
    // A channel without a span leaves start and end alone, so the request then asks within the day
    // set by playback_thumb_init or the last span taken over.
    if (const playback_span* span = playback_channel_span(display, channel - 1);
        span && (span->start != 0 || span->end != 0)) {
        t->start = span->start;
        t->end = span->end;
    }
    playback_request r{};
    // The answer fields point into the display's record, so the result is there for the switch
    // below and for the next ReleasePicture.
    r.answer_kind = &t->answer_kind;
    r.answer_status = &t->answer_status;
    r.answer_size = &t->answer_size;
    r.picture = g_buffer.get();
    r.bitmap = &t->picture;
    r.user_handle = display_state_of(display).user_handle;
    r.type = kAnyPicture;
    r.channel = channel;
    r.record_mode = value;
    r.start = t->start;
    r.end = t->end;
    r.extra = extra;
    // A failure code goes back unchanged, and loaded stays 0, so nothing is unloaded for it later.
    if (const int code = g_fetch(&r); code != 0) return code;
    switch (t->answer_kind) {
        case SIM_PICTURE_LOADED:
            t->loaded = 1;
            return 0;
        case SIM_PICTURE_PIXELS:
            // The raw pixels lie in g_buffer with 240 * 4 = 960 bytes to a row.
            return InitBitmap(HDC_SCREEN, kThumbPictureWidth, kThumbPictureHeight,
                              kThumbPictureWidth * 4, g_buffer.get(), &t->picture)
                       ? 0
                       : -1;
        default:
            // An answer without a picture shows nothing.
            return -1;
    }
}

void playback_thumb_show(int display, int channel, int64_t time, int x) {
    if (channel < 0 || channel > search_channel_slots()) return;
    const HWND thumb = ThumbWindow(get_playback_window_of(display));
    if (thumb == HWND_INVALID) return;
    // Any failure hides the thumbnail, since the picture still showing would belong to an earlier
    // place on the bar.
    if (playback_thumb_fetch(display, channel, search_get_display_flag(display), time) != 0) {
        playback_thumb_hide(display);
        return;
    }
    MoveWindow(thumb, x, playback_geometry_of(display).thumb_y, playback_thumb_width(),
               playback_thumb_height(), TRUE);
    // The static receives the address of the record's bitmap, not of a local copy. The fetch has
    // succeeded, so the state pointer cannot be null here.
    SendMessage(thumb, STATIC_SET_IMAGE,
                reinterpret_cast<WPARAM>(&playback_thumb_state_of(display)->picture), 0);
    if (!IsWindowVisible(thumb)) ShowWindow(thumb, SW_SHOW);
}

void playback_thumb_tick(int display, HWND window) {
    playback_thumb_state* t = playback_thumb_state_of(display);
    if (display != MainDisplayIndex || !t || !playback_slot_read(display).thumb_enabled) return;
    // SendMessage returns only after the window has handled the update, and the request is cleared
    // after that. However many drag steps came between two ticks, they cause one update.
    if (t->refresh_now) {
        SendMessage(window, kMsgThumbUpdate, static_cast<WPARAM>(display), 0);
        t->refresh_now = 0;
        t->ticks = 0;
    } else {
        ++t->ticks;
    }
    // The count keeps rising while the pane is not playing or the pointer holds the bar, so the
    // thumbnail can go on the first tick after both conditions are met.
    if (t->ticks >= kThumbHideTicks && playback_pane1(display) == kPanePlaying && !t->hover) {
        t->ticks = 0;
        playback_thumb_hide(display);
    }
}
}
