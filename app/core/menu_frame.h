// The frame runner: every sub-menu frame of the main menu is a const
// menu_area, and this runner does what each frame does. A frame is a modal
// dialog with a column of picture buttons (one per entry), a divider, an
// exit button at the foot and a page area right of the divider, where the
// chosen entry's page opens as a modeless main window hosted by the frame
// (app/core/menu_page.h).
#pragma once

#include <climits>
#include <cstdint>

#include "app/common/app_ids.h"
#include "app/core/menu_page.h"
#include "ov/bitmap.h"
#include "ov/resource.h"
#include "ov/types.h"

// One entry of a frame, as the right-click menu reads it.
struct menu_entry {
    const ControlResource* resource; // caption and rectangle of the entry's key
    Bitmap normal;
    Bitmap selected;
};

// Entries of one frame at most: ids base + 0 .. base + 14 (base + 15 exits).
constexpr int kMenuMaxEntries = 15;
// A rule without a channel test.
constexpr int kMenuNoChannelTest = INT_MIN;

// The rights and availability an entry (or a whole frame) asks of the user
// logged in on the display, tested in this order; the first that fails shows
// its box over the parent and refuses.
struct menu_rule {
    // One of these right bits (app/common/rights.h), else the permission box;
    // 0 asks none.
    uint32_t any_right = 0;
    // Only the administrator (user slot 0), else the permission box.
    bool admin_only = false;
    // has_available_channel(channel_kind), else the no-channel box; the test is
    // made only when channel_applies (null: always) says so for the display.
    int channel_kind = kMenuNoChannelTest;
    bool (*channel_applies)(int display) = nullptr;
    // A further test of the recorder (alarm outputs, disks...), else the
    // information box (refusal_section, refusal_key).
    bool (*available)(void) = nullptr;
    const char* refusal_section = nullptr;
    const char* refusal_key = nullptr;
};

// How an entry's button is left out when its frame's recorder lacks it: with
// the later buttons moved up by its height, or leaving a gap.
enum class menu_hide : uint8_t { never, with_shift, with_gap };

// One entry row of a frame.
struct menu_entry_row {
    // The entry key of the frame's section (caption and rectangle of its
    // button) and its normal and selected pictures.
    const char* key;
    const char* normal;
    const char* selected;
    // The layout section of the entry's page (its window key is "win_" and
    // the section); null for an entry that has no page.
    const char* page_section = nullptr;
    // The page; null while it is not built: the stand-in page opens instead.
    const page_descriptor* page = nullptr;
    // What choosing the entry asks (the permission routine's rule).
    menu_rule rule{};
    // The button is left out (hide) unless shown says so; null: never shown.
    menu_hide hide = menu_hide::never;
    bool (*shown)(void) = nullptr;
};

// An entry a frame may open first: the first whose rule holds, tested
// without boxes.
struct menu_first_choice {
    int entry;
    menu_rule rule;
};

struct menu_area;

// What the runner keeps of an area's frame while the program runs.
struct menu_frame_state {
    HWND frame = HWND_INVALID;             // the frame while it is open
    HWND page = HWND_INVALID;              // the open page's window
    intptr_t current_id = 0;               // command id of the entry whose page opened last
    hosted_page hosted{};                  // what the open page's procedure reads
    int start_entry = 0;                   // the entry the frame opens first
    menu_entry entries[kMenuMaxEntries]{}; // the right-click menu's copy
    // The buttons' own pictures, alive while the buttons are.
    Bitmap normal[kMenuMaxEntries]{};
    Bitmap selected[kMenuMaxEntries]{};
    Bitmap home[2]{};
};

// A sub-menu frame as data.
struct menu_area {
    // The layout section, its key of the frame's caption and screen rectangle
    // (design coordinates), the command id of entry 0 and the menu-usage group.
    const char* section;
    const char* rect_key;
    intptr_t id_base;
    int usage_group;
    const menu_entry_row* entries;
    int entry_count;
    // Where the background leaves room for the first page when the section
    // has no divider: the layout rectangle of (section, key).
    const char* fallback_section;
    const char* fallback_key;
    // The first page (item -1): the frame may open only when gate holds;
    // then the first choice that holds, else first_fallback.
    menu_rule gate{};
    const menu_first_choice* first_choices = nullptr;
    int first_choice_count = 0;
    int first_fallback = 0;
    // A permission routine of the frame's own instead of the rules above;
    // null: the rules.
    int (*permission)(const menu_area& area, int display, HWND parent, int item) = nullptr;
    // The check made when an entry's button is chosen (a refusal answers -1
    // after its box); null: none.
    int (*in_frame_check)(const menu_area& area, int display, HWND parent, int entry) = nullptr;
    // Runs before an entry's page is made (as first page and when chosen).
    void (*before_page)(int display, int entry) = nullptr;
    // The exit button closes the open page itself before it closes the rest.
    bool close_page_before_exit = false;
    menu_frame_state* state = nullptr;
};

// Whether the runner can hold the area: its per-entry arrays have
// kMenuMaxEntries places. An area beyond them is refused (said on standard
// error) where it is registered and where its frame would open.
constexpr bool menu_area_fits(const menu_area& area) {
    return area.entry_count >= 0 && area.entry_count <= kMenuMaxEntries;
}
// menu_area_fits, saying on standard error what does not fit.
bool menu_area_checked(const menu_area& area);

// Runs the area's frame modally over owner with the page of start_entry
// first (the entry menu_area_permission chose): CLOSE_ALL_CODE when
// menu_close_all closed it, else the close code (0 for Esc).
int menu_area_open(const menu_area& area, HWND owner, int start_entry);
// The entry to open (item -1: the first the user may open), or -1 after a
// box; an item beyond the entries is -1 without one. A frame whose in-frame
// check is its permission routine names this as its in_frame_check.
int menu_area_permission(const menu_area& area, int display, HWND parent, int item);
// Whether rule holds for the display's user; with a parent, a failing rule
// shows its box over it first.
bool menu_rule_holds(const menu_rule& rule, int display, HWND parent);
// Fills the area's menu_entry table (the right-click menu reads it).
void menu_area_load_entries(const menu_area& area);
// The page area right of the divider in screen coordinates: 0, or -1 for an
// invalid frame, a null rectangle or a section without "divline".
int menu_area_page_rect(const menu_area& area, HWND frame, RECT* out);
// The exit button's command id.
constexpr intptr_t menu_area_exit_id(const menu_area& area) {
    return area.id_base + kMenuExitOffset;
}
