// The settings-page model. A settings page is a page_descriptor
// (app/core/menu_page.h) whose `settings` points at a const settings_part:
// the page's working record and the few routines only it knows (load, show,
// collect, save, defaults) and, as optional hooks, what differs from the
// common course. Everything else is done here once for every settings page:
//
// - the page window holds one property sheet (kPageSheetId) with one tab, in
//   which the model makes the page's row table (Apply created disabled, Exit,
//   the page's rows, Copy, Default) from the page's layout section; the bound
//   rows show the record and take it back as the user edits;
// - Apply is enabled by the first edit the page reports (settings_page_edited,
//   one call), by Default, by Copy and by every choice in the channel combo
//   (the same channel too), and disabled again by a successful save;
// - a channel page keeps the channels edited during one visit in its edit
//   cache (app/common/channel_cache.h): the current channel is stored before
//   another is chosen and before Copy, a load prefers a modified slot, and
//   Apply writes the current channel, then every other modified one in
//   ascending order; a failed write keeps its slot and Apply stays enabled;
// - what a save writes is decided here, never by the page: the model keeps
//   each record as read (as the page showed it, before any edit; per channel
//   in the edit cache), and a save reads the recorder's record afresh, lays
//   over it only the fields whose edited value differs from the value as
//   read and writes that (app/common/record_write.h). So tabs and pages that
//   write one record never undo each other's edits, a value the page cannot
//   show goes back as read, and a record never read is never written: a
//   fresh read that fails fails the save with the read-failure box, the
//   edits kept for the next Apply;
// - a channel that cannot be read leaves the page on the channel it was on
//   (the combo chooses it again, the record and the controls stay): an error
//   box ("commons", "getcamerahint") says so, except at the first load;
// - without a cache (0 slots, or an allocation that failed) a channel
//   cannot be left while it holds unsaved edits: the store fails as a save
//   does ("commons", "savefailed_code") and the page stays on it;
// - a save's answer: 0 says nothing, a code of the page's result rows shows
//   that row's box and focuses its control, any other code shows
//   ("commons", "savefailed_code") with the code; each Apply reports its
//   first failure once;
// - Copy asks for the target channels (the event area's copy-to-channels
//   dialog) with the frame disabled around it, then carries the page's copy
//   fields onto each target's own record: its modified slot, else a fresh
//   read of it; a target that cannot be read is left out, and the read
//   failure's box (read_failed_key) says so once;
// - Exit closes the frame; leaving the page in any way (Exit, the frame, the
//   desktop's close-all) drops unsaved edits without a question, after the
//   page's leave hook;
// - the sheet's leave query (SHEET_PAGE_MAY_LEAVE) is answered 1; a page
//   with a live-video hole has it reset, framed and published
//   (app/core/video_area.h).
//
// How to write a page on it: README.md, "Adding a settings page".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/common/channel_cache.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/property_sheet.h"
#include "app/common/record_write.h"
#include "app/common/result_rows.h"
#include "app/common/wiped.h"
#include "app/core/menu_page.h"
#include "ov/types.h"

struct menu_area;
struct settings_page;
struct settings_part;

// A save's or a check's answer that says the page has told the user already:
// reported as nothing.
constexpr int kSaveReported = 0x200226;

// What a settings page declares. Every routine gets the page's state; the
// ones marked "optional" may be null.
struct settings_part {
    // ---- The record the page edits: record_size bytes, zeroed at start.
    size_t record_size = 0;

    // ---- The layout: the sheet's key and its one tab's key (its caption).
    const char* sheet_key = nullptr;
    const char* tab_key = nullptr;
    // The sheet's tabs when the page has more than its settings tab, in
    // sheet order: the entry without a procedure stands for the settings tab
    // (titled by tab_key); a tab whose offered answers false is left out.
    // Optional: the settings tab alone.
    const sheet_tab* tabs = nullptr;
    int tab_count = 0;
    // A page with several settings tabs: for each entry of tabs without a
    // procedure, the part of that tab (titled by its own tab_key, with a
    // state of its own); null entries, and no table, stand for this part.
    // Each tab's state is reached from its tab (settings_page_of).
    const settings_part* const* tab_parts = nullptr;
    // The tab's controls (app/common/control_rows.h), made in table order:
    // list Apply first (settings_apply_button, made disabled), Exit, the
    // page's rows, then Copy and Default (foot_button with kPageCopyId and
    // default_id). A bound row shows its field of the record and takes it
    // back when its control reports a change, which is an edit.
    row_table rows{};
    // The groups of rows to make (control_row::groups); optional: all.
    uint32_t (*groups)(const settings_page& page) = nullptr;
    // The additional data a row's control is made with (its icon), and style
    // bits it takes beyond its row's (a variant of the recorder); optional:
    // none. settings_page_of(tab) is the page's state.
    uintptr_t (*row_data)(HWND tab, const control_row& row) = nullptr;
    DWORD (*row_style)(HWND tab, const control_row& row) = nullptr;
    // Optional: the share of a labelled row's label (row_creation).
    int (*label_share)(HWND tab, const control_row& row) = nullptr;
    intptr_t default_id = 0; // the Default button's id; 0: no Default
    // The live-video hole ("viewpos") and its frame ("viewbg"); null: none.
    const char* view_key = nullptr;
    const char* view_frame_key = nullptr;

    // ---- The channel the page edits. channel_combo 0: a page without
    // channels (load and save get channel 0).
    intptr_t channel_combo = 0;
    int channel_kind = 0; // of fill_channel_combo and check_channel_supported
    int cache_slots = 0;  // kChannelCacheSlots: the edit cache; 0: none
    // The ("commons", key) error box of a chosen channel that cannot be
    // read; null: "getcamerahint".
    const char* read_failed_key = nullptr;
    int copy_mode = 1; // the copy-to-channels dialog's mode
    // A page that lists its channels its own way fills the combo here and
    // answers the channel to show first (-1: none). Optional:
    // fill_channel_combo with channel_kind.
    int (*fill_channels)(settings_page& page) = nullptr;
    // The fields a copy carries onto each target's record; none: the page
    // cannot copy.
    const record_bytes* copy_fields = nullptr;
    size_t copy_field_count = 0;
    // What a copy carries that is not whole bytes (some bits of a word, the
    // others kept): from the page's record onto a target's, after the copy
    // fields. Optional.
    void (*copy_onto)(const void* from, void* target) = nullptr;

    // ---- A record that other tabs (or pages) write too: the byte ranges
    // this part owns, as copy_fields lists what Copy carries. Every save
    // reads the recorder's record afresh (reread, else load) and lays over
    // it what the user changed; a part that owns ranges lays over it nothing
    // outside them, whatever its record holds there (its Default, say).
    // None: the part may change every field.
    const record_bytes* owned_fields = nullptr;
    size_t owned_field_count = 0;
    // Fields of the record no row binds that a save compares and writes
    // whole (an address, a text a page shows its own way); every other byte
    // no bound row holds is compared on its own. Optional.
    const record_bytes* whole_fields = nullptr;
    size_t whole_field_count = 0;
    // The fresh read of a save, where the page's load does not check every
    // read it makes: 0 or the recorder's code. Optional: load.
    int (*reread)(settings_page& page, int channel, void* record) = nullptr;

    // ---- The page's own state: a struct deriving from settings_page
    // (make_settings_state<T>), made with the page and freed when it goes.
    // Optional: a plain settings_page.
    settings_page* (*make_state)() = nullptr;

    // ---- The page's routines.
    // Once its rows are made: what else the page has (controls of its own,
    // options that do not depend on the channel). Optional.
    void (*create)(settings_page& page) = nullptr;
    // recorder -> record, for channel (0 without channels), into a zeroed
    // record: 0, or the recorder's code (the record is then dropped).
    int (*load)(settings_page& page, int channel, void* record) = nullptr;
    // After every load of page.channel (from the recorder or from its
    // slot), before the bound rows show the record: what depends on the
    // channel (options, ranges, which rows it offers) and what no binding
    // shows. Optional.
    void (*show)(settings_page& page) = nullptr;
    // controls -> record for what no binding takes, before the record is
    // stored or written. Optional.
    void (*collect)(settings_page& page) = nullptr;
    // record -> recorder for channel: 0 or the recorder's code. The model
    // gives it the recorder's record read afresh with the user's changes
    // over it (read: true); only a part without load and reread gets its
    // own record (read: whether it came from the recorder).
    int (*save)(settings_page& page, int channel, const void* record, bool read) = nullptr;
    // The Default button: the record back to its defaults (the bound rows
    // then show it). Optional.
    void (*defaults)(settings_page& page) = nullptr;

    // ---- Optional hooks.
    // Checks the record (collected) before Apply writes it (apply) or before
    // Copy carries it onto the chosen channels: 0 goes on; any other answer
    // ends the Apply or the Copy and is reported as a save's.
    int (*check)(settings_page& page, bool apply) = nullptr;
    // Codes a save may answer that the page reports its own way.
    const save_result_row* results = nullptr;
    size_t result_count = 0;
    // A page whose every failed save has its own reporter (a code not 0 and
    // not kSaveReported): it shows the box and moves the focus in place of
    // the result rows. Optional.
    void (*report)(settings_page& page, int code) = nullptr;
    // Every command of the tab the model does not take for itself (after a
    // bound row's edit is taken): id, notification code.
    void (*on_command)(settings_page& page, intptr_t id, int code) = nullptr;
    // Any message of the tab, before the model: true when the page answered
    // (*result then is the answer).
    bool (*on_message)(settings_page& page, int message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) = nullptr;
    // The erase of the tab (after its background and the video frame) and
    // its paint (after the video hole).
    void (*erase)(settings_page& page, HDC dc) = nullptr;
    void (*paint)(settings_page& page, HDC dc) = nullptr;
    // A channel choice that did not happen (refused, or the old channel's
    // edits could not be stored, or the new one could not be read).
    void (*channel_kept)(settings_page& page) = nullptr;
    // The first load failed (silently): the page stands on its first
    // channel with a zeroed record and its controls as made; what it shows
    // of the channel apart from the record (what the channel offers) it
    // shows here. Optional.
    void (*first_load_failed)(settings_page& page) = nullptr;
    // After an Apply that wrote everything.
    void (*saved)(settings_page& page) = nullptr;
    // The page is leaving: its unsaved edits (page.cache's modified slots,
    // the current record) are dropped right after.
    void (*leave)(settings_page& page) = nullptr;
};

// The settings pages' foot buttons scale their x and width to the display.
constexpr DWORD kFootScaleExStyle = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;

// The Apply and Exit rows every settings page lists first.
constexpr control_row settings_apply_button(const char* key) {
    return foot_button(key, kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED, kFootScaleExStyle);
}
constexpr control_row settings_exit_button(const char* key) {
    return foot_button(key, kPageExitId, kFootButtonStyle, kFootScaleExStyle);
}

// The state of an open settings page, reached from its tab
// (settings_page_of). A page keeps its own state in a struct deriving from
// it.
struct settings_page {
    virtual ~settings_page() = default;

    const settings_part* part = nullptr;
    const page_descriptor* descriptor = nullptr;
    const menu_area* area = nullptr; // the frame the page is hosted in
    HWND window = HWND_INVALID;      // the page's main window
    HWND page = HWND_INVALID;        // the tab that holds the controls

    int channel = 0;              // the current channel; 0 none
    wiped_bytes record;           // the working record
    wiped_bytes as_read;          // the record as read and shown, before any edit
    bool read = false;            // the record came from the recorder
    bool edited = false;          // edits since the record was loaded or saved
    int shows_pending = 0;        // shows whose controls' notifications are still on their way
    bool as_read_pending = false; // the record as read is taken once the show settles
    // The tab closed; the state lives on while handlers may still read it.
    bool closed = false;
    int handlers = 0; // the tab's procedure running (nested in boxes and dialogs)
    std::unique_ptr<channel_edit_cache> cache; // null, or without block: no slots
    RECT view{0, 0, 0, 0}; // the live-video hole in the tab's client coordinates

    // The page's next settings tab, if any.
    settings_page* next_tab = nullptr;

    template <class T> T& record_as() { return *reinterpret_cast<T*>(record.data()); }
    // A control of the tab; HWND_INVALID when missing.
    HWND item(intptr_t id) const;
    // The frame's window.
    HWND frame() const;
};

template <class T> settings_page* make_settings_state() {
    return new T();
}

// The create routine of every settings page's descriptor.
void settings_page_create(HWND window);
// The erase of a settings page's main window: its page background, left out
// where its shown tabs erase their own.
void settings_page_erase_window(HWND window, HDC dc, const RECT* rc);
// The frame round a page's live-video hole (layout key of section): x and
// width scaled to the display, its height to the screen's lines, its top
// left at the design place; empty without the key.
RECT settings_page_view_frame(const char* section, const char* key);
// That frame drawn, moved down by dy (nothing without the key); true when it
// was drawn, which covers all of its box.
bool settings_page_draw_view_frame(HDC dc, const char* section, const char* key, int dy = 0);
// The state of a settings page from its tab or its main window (the first
// settings tab's); null when the window is neither.
settings_page* settings_page_of(HWND window);

// The page reports an edit of its record: Apply is enabled. What its
// controls notify because the model showed the record (show, defaults)
// arrives later, and is no edit: it does nothing.
void settings_page_edited(settings_page& page);
// The bound rows show the record again after the page changed it itself (a
// preset): no edit.
void settings_page_refresh(settings_page& page);
// Reports a save's answer as the result rows say; nothing for 0.
void settings_page_report(settings_page& page, int code);
// The part's save of record for channel: the fields that differ from
// as_read laid over the recorder's record read afresh (within owned_fields,
// where the part lists them): 0 or the code of the save or of the failed
// fresh read (*unread, when given, tells which).
int settings_page_save(settings_page& page, int channel, const void* record, const void* as_read,
                       bool read, bool* unread = nullptr);
// A page that loads and shows a record its own way (another server or
// output of its own combo): the record as shown becomes its record as read,
// which its edits are told from.
void settings_page_take_as_read(settings_page& page);
// How the page's saves tell its record's fields apart: its rows and owned
// ranges (for a write of its own through write_changes).
record_layout settings_page_layout(const settings_page& page);
// The channels the recorder numbers (analog then IP).
int settings_page_channels();

// After a frame's loop: the states of settings tabs closed while frames
// were open are freed once the last one has closed (a handler waiting in a
// box when its frame closed returns only then).
void settings_frame_closed();

// Makes the edit caches of the pages opened after it (tests: a failing
// allocator); null: calloc.
void set_settings_cache_allocator(channel_edit_cache::allocator allocate);
