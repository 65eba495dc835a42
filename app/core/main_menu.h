// The main menu: the modal dialog of the main display from which every
// configuration and review screen is reached. Ten picture buttons in two
// rows of five, a close button and a tip band that shows the focused item's
// hint. Choosing an item checks the user's rights and the channels, hides
// the menu and runs the chosen screen nested in the menu's own loop; the
// menu comes back when that screen ends, unless everything is being closed.
#pragma once

#include <cstdint>

#include "ov/types.h"

// The items, in slot order when the recorder has IP channels.
enum : int {
    kMainMenuPlayback,
    kMainMenuExport,
    kMainMenuVcaSearch,
    kMainMenuManual,
    kMainMenuDisk,
    kMainMenuRecord,
    kMainMenuCamera,
    kMainMenuSystem,
    kMainMenuMaintenance,
    kMainMenuShutdown,
    kMainMenuItems,
};
// Item i's button has the command id kMainMenuIdBase + i.
constexpr intptr_t kMainMenuIdBase = 0x4000;
constexpr intptr_t MainMenuItemId(int item) {
    return kMainMenuIdBase + item;
}
// The two rows of five slots the items are placed in.
constexpr int kMainMenuSlots = 10;
constexpr int kMainMenuRowLength = 5;

// A slot: the rectangle of item key k (design coordinates) and the command id
// of the button placed in it, 0 while it is empty.
struct mainmenu_slot {
    int id;
    int x;
    int y;
    int w;
    int h;
};

extern "C" {
// Opens the main menu modally over the host (the live view) and returns
// when it closed: 0.
int mainmenu_open(HWND owner);
// Shows and activates the menu again when show is non-zero and the window
// is valid (what a screen run from the menu does when it ends).
void mainmenu_reshow(int display, HWND window, int show);
// The first slot whose button is control; -1 when none.
int mainmenu_find_slot(HWND menu, HWND control);
// The open main menu; HWND_INVALID while it is closed.
HWND mainmenu_window(void);
}

// The slot table as the last opening built it.
const mainmenu_slot* mainmenu_slots();
// The first page of item's screen for the logged-in user, or -1 after the
// box that refuses it (shown over parent). Items without a screen of pages
// (playback, shutdown) answer 0 once allowed.
int mainmenu_item_permission(int item, int display, HWND parent);
