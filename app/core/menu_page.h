// The pages of the sub-menu frames. A page is a const page_descriptor in
// app/<area>/<page>.cpp; what every page does the same way lives here once:
// its window is hosted by the frame in the frame's page area, it is the
// frame's open page from its creation to its close, it paints the page
// background, hands the arrow keys back to the frame's column past its first
// tab, and counts its first use for the menu-usage ranking.
#pragma once

#include <cstdint>

#include "ov/types.h"

struct page_descriptor {
    // The page's layout section and its window's key there (caption, and the
    // rectangle used when the frame has no page area).
    const char* section;
    const char* window_key;
    // Makes the page's controls once its window exists.
    void (*create)(HWND page) = nullptr;
    // Only the hooks a page needs; null ones do nothing.
    // A message the page handles before the common handling: true when it
    // did, with the procedure's answer in *result.
    bool (*on_message)(HWND page, int message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) = nullptr;
    // A box over the open page wiped what the page draws itself (an area
    // editor's grid): the page draws it again.
    void (*after_box)(HWND page) = nullptr;
    // The page on its own as a modal dialog over owner (the PTZ settings
    // over the live view); the dialog's result.
    int (*open_dialog)(HWND owner) = nullptr;
    // A settings page: its record and routines (app/core/settings_page.h);
    // create is then settings_page_create.
    const struct settings_part* settings = nullptr;
};

struct menu_area;

// What an open page's procedure reads (the window's additional data).
struct hosted_page {
    const menu_area* area = nullptr;
    int entry = -1;
    const page_descriptor* page = nullptr;
    // The page's own state, when it keeps one (a settings page's
    // settings_page); the page frees it before its window goes.
    void* page_state = nullptr;
};

// What a page's main window reads; null for another window.
const hosted_page* hosted_page_of(HWND page);

// Frees a closed page's state (free_state(state)) once no handler can
// still read it: when the last frame has closed, since a handler that was
// waiting in a box or dialog when its page closed returns only then; at
// once when no frame is open.
void retire_page_state(void* state, void (*free_state)(void*));
// Frames open now (one inside another while a page opens a frame of its
// own).
int menu_frames_open();

// The page an entry without a page of its own opens: its caption and place,
// the page background with its caption over the line that it is not
// available yet, and nothing else. Counted (stand_in_page_create).
extern const page_descriptor stand_in_page;

// A page that an area builds for another area's frame (which cannot name
// it across the layers): an entry row without a page of its own opens the
// page registered for its section. Registered at start-up; the page must
// outlive the program.
void register_menu_page(const page_descriptor* page);
// The page registered for section, or null.
const page_descriptor* registered_menu_page(const char* section);
// Drops the page registered for section (an area's tests put a page of
// their own there for a while).
void forget_menu_page(const char* section);

// The page of the area's entry: the row's own, else the one registered for
// its section; null while it is not built (or for an entry beyond the area).
const page_descriptor* menu_entry_page(const menu_area& area, int entry);

// Makes the page of the area's entry in frame (the stand-in page for an
// entry without a page of its own). The page window, HWND_INVALID when the
// entry has no page or the window could not be made.
HWND menu_area_open_entry_page(const menu_area& area, HWND frame, int entry);
