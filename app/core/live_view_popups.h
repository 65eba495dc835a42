// The live view's pop-up windows of the current display, each known by its
// handle (HWND_INVALID while not open) and, for most, by its preview mode.
#pragma once

#include "ov/types.h"

// The pop-ups without a preview mode of their own.
enum : int {
    kPopupIpcInfo = -1,
    kPopupLoginMain = -2,
    kPopupLoginAux = -3,
};

extern "C" {
// The pop-up that belongs to a preview mode (3 colour panel, 17 output mode,
// 18 copy-to-channels, 19 preview strategy) or to one of the ids above.
HWND preview_popup_window(int mode);
// Each pop-up records its handle when it opens and HWND_INVALID when it goes.
void set_preview_popup_window(int mode, HWND window);
// The login dialog of a display (main or auxiliary).
HWND get_login_dialog_window(int display);
// Forgets every pop-up (tests).
void reset_preview_popups(void);

// Posts WMSG_CLOSE to the current display's live-view pop-up (close set) or
// hides it (close clear).
void close_preview_popups(int close);
// Asks whether the menus move to the other output, over owner or the window
// that stands for it; the pop-ups hide while the box shows and close after.
// 1 for yes, else 0; 0 at once without a second output (or while switching
// is barred). The caller switches (SwitchDispDev).
int confirm_output_switch(HWND owner);
// Makes the live view the display's active window, closes every main window
// and dialog and has the desktop repaint the display.
void close_all_windows_and_repaint(void);
// Closes every menu window of both displays for a language change and marks
// the change; save_language_setting ends it.
void apply_language_change(void);
// Makes the current language the toolkit's (fonts and texts), reloads the
// quick menus' texts and ends the change. Nothing is written to the device
// or to a file. 0, or -1 when the toolkit could not load the language.
int save_language_setting(void);
// The language index of the last change, -1 before any.
int get_last_language_change(void);
}
