// The file management window of the playback screen: a modal dialog with up
// to four tabs (clips, pictures, locked files, tags). The clip, picture and
// locked-file tabs page through lists of 100 rows with a preview, the total
// size of the checked rows and export buttons; the tag tab lists the tags
// 100 a page. While a tab is active the display's search kind
// names it; the kind of before is restored at the close, which also frees
// every decoded picture. The simulated recorder finds no files, so the lists
// stay empty there.
#pragma once

#include "app/common/selection_state.h"
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ov/bitmap.h"
#include "ov/types.h"
#include "sim/device.h"

constexpr intptr_t kLockListId = 17728;
constexpr intptr_t kLockHddId = 17729;
constexpr intptr_t kLockStartId = 17730;
constexpr intptr_t kLockEndId = 17731;
constexpr intptr_t kLockTotalId = 17732;
constexpr intptr_t kLockExportAllId = 17733;
constexpr intptr_t kLockExportId = 17734;
constexpr intptr_t kPicListId = 17744;
constexpr intptr_t kPicExportAllId = 17747;
constexpr intptr_t kPicSizeId = 17751;
constexpr intptr_t kPicTotalId = 17752;
constexpr intptr_t kPicExportId = 17754;
constexpr intptr_t kClipListId = 18432;
constexpr intptr_t kClipChannelId = 18433;
constexpr intptr_t kClipStartId = 18434;
constexpr intptr_t kClipEndId = 18435;
constexpr intptr_t kClipTotalId = 18436;
constexpr intptr_t kClipSelectedId = 18437;
constexpr intptr_t kClipExportAllId = 18438;
constexpr intptr_t kClipExportId = 18439;

// The result kinds of the tabs' pages (their search kinds are shared).
constexpr int kResultKindClips = 11;
constexpr int kResultKindTags = 12;
constexpr int kResultKindLockedFiles = 13;
constexpr int kResultKindManagedPictures = 14;

// The playback mode in which only the clip tab is offered.
constexpr int kPlaybackModeSmartSearch = 19;

// Decoded pictures of the picture results: 21 slots; the sub picture of the
// picture tab is decoded into the last.
constexpr int kDecodeSlots = 21;
constexpr int kSubPictureSlot = 20;
// The sub picture is looked for on a timer of the picture tab, never in a
// loop that would hold the window: every 100 ms, 20 times at most.
constexpr int kSubPictureTimerId = 0x2A01;
constexpr int kSubPictureTimerSteps = 1;
constexpr int kSubPictureWaitPolls = 20;

// A decode slot: the decoder fills the bitmap and sets ready (or second);
// the window takes the picture on the main thread.
struct picture_decode_slot {
    std::atomic<int> ready{0};
    std::atomic<int> second{0};
    bool in_use = false;
    Bitmap bitmap{};
    int width = 0; // the picture's own size, 0 when not known
    int height = 0;
    int decode_width = 0; // the size the decoder is asked to scale it to
    int decode_height = 0;
};
picture_decode_slot& picture_slot(int index);
// Frees the pictures of every slot in use and marks them free.
void release_picture_slots();
// Stores a decoded picture of w x h pixels (0x00RRGGBB) in a slot and marks it
// ready: what a decoder does when it has one (tests stand in for it).
int fill_picture_slot(int index, const uint32_t* pixels, int w, int h);
// Waits until a decoder has filled the slot or marked it (its ready or second
// flag set), at most until the process clock reaches deadline; true when it
// did.
bool wait_picture_slot(int index, int64_t deadline);

// A locked file as the recorder answers it; only these fields are read.
struct file_lock_info {
    int32_t id;       // the file's identifier, kept while its row is checked
    uint8_t pad4[20]; //
    uint32_t size;    // bytes
    int32_t confirm;  // the lock must be confirmed before it is changed
    uint8_t pad32[64];
};
static_assert(sizeof(file_lock_info) == SIM_FILE_LOCK_INFO_SIZE);
static_assert(offsetof(file_lock_info, size) == 24);
static_assert(offsetof(file_lock_info, confirm) == 28);

// Where the window gets its answers: the simulated recorder unless a test
// gives its own. count answers a search kind's results (negative: none);
// lock_info fills the record of locked file index; sub_picture asks the
// decoder for the sub picture of the selected picture (0 when asked).
struct file_manage_source {
    int (*count)(int display, int search_kind);
    int (*lock_info)(int index, file_lock_info* out);
    int (*sub_picture)(int display);
};
void set_file_manage_source(const file_manage_source* source);

// The window while it is open, HWND_INVALID otherwise; the tab pages.
HWND filemanage_window();
HWND filemanage_lockfile_page();
HWND filemanage_pic_page();

extern "C" {
// The modal window over parent for a playback screen in playback_mode; 0 once
// it has closed.
int filemanage_create(HWND parent, int playback_mode);
LRESULT filemanage_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT filemanage_lockfile_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT filemanage_pic_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT filemanage_clip_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT filemanage_tag_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
// The first picture of clip index on the clip tab's page (none: the area filled).
void clip_export_show_frame(int display, HWND page, int index);
// Marks both displays' file management windows absent.
void filemanage_forget_windows(void);
}
