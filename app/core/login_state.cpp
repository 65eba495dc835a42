// Who is logged in on each display, and the gate that asks for a login.
#include <cstring>

#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/login_dialog.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "sim/device.h"

extern "C" {

void set_display_login(int display, int slot, int handle) {
    display_state& s = display_state_of(display);
    s.user_slot = slot;
    s.user_handle = handle;
}

// The user table holds a record for every slot.
int is_user_record_missing(void) {
    return 0;
}

// More than a query: a negative handle also resets the slot, so both fields say nobody is logged
// in when 1 comes back.
int is_logged_out(void) {
    display_state& s = display_state_of(CurrentDisplayIndex);
    if (s.user_handle >= 0) return 0;
    s.user_slot = kNoUser;
    s.user_handle = kNoUser;
    return 1;
}

int ensure_login(HWND owner) {
    // Read before the dialog runs, so the result is looked up on the display that asked, even if
    // the current one changes meanwhile.
    const int display = CurrentDisplayIndex;
    if (is_logged_out()) {
        login_open(owner);
        if (!display_state_of(display).login_succeeded) return 0;
    }
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    return 1;
}

// Answers 0 when login_recheck is set and the device reports login_state 0, otherwise -1; a
// negative handle also logs the display out.
int revalidate_display_login(int display, int handle) {
    display_state& s = display_state_of(display);
    if (handle < 0) {
        s.user_slot = kNoUser;
        s.user_handle = kNoUser;
        return -1;
    }
    if (!s.login_recheck) return -1;
    refresh_display_context(display);
    output_config settings;
    // Zeroed first: if the query fills nothing in, login_state reads 0.
    memset(&settings, 0, sizeof settings);
    sim_get_output_config(handle, &settings);
    return settings.login_state != 0 ? -1 : 0;
}

} // extern "C"
