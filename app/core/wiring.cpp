/*
 * Connects the lower layers to the application core at start-up, so that they can call it without
 * including it. WireAppCoreServices fills one table of functions for the toolkit, then registers
 * the sources of channel rights and of language changes and the disk hooks.
 */
#include "app/core/wiring.h"

#include "app/common/channel_names.h"
#include "app/common/disks.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/core/camera_hooks.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/seams.h"
#include "app/core/shutdown_hint.h"
#include "base/display_model.h"
#include "ov/services.h"

void WireAppCoreServices() {
    OvAppServices app{};
    app.get_preview_mode = get_preview_mode;
    app.set_preview_mode = set_preview_mode;
    app.get_design_screen_size = get_design_screen_size;
    app.get_display_context = get_display_context;
    app.refresh_display_context = refresh_display_context;
    app.get_playback_window = get_playback_window;
    app.get_ptz_panel_window = [] { return area_camera().ptz_panel_window(); };
    app.get_ptz_selection_handle = get_ptz_selection_handle;
    app.is_rtl_language = is_rtl_language;
    app.get_idle_close_flag = get_idle_close_flag;
    app.stop_playback_clip_on_close = stop_playback_clip_on_close;
    app.show_msg_box = show_msg_box;
    app.ask_shutdown = ask_shutdown;
    app.shutdownhint_create = shutdownhint_create;
    app.confirm_output_switch = confirm_output_switch;
    app.get_output_switch_close_window = get_output_switch_close_window;
    SetAppServices(&app);
    // The user slot is looked up at each call, not once here, so the rights follow whoever is
    // logged in on the current display at that time.
    set_channel_rights_source([](int right, big_bit* out) {
        get_user_channel_rights(display_state_of(CurrentDisplayIndex).user_slot, right, out);
    });
    set_language_change_source(get_last_language_change);
    // Static, because the hooks are handed over by address and must outlast this call.
    static constexpr disk_display_hooks kDisplays{set_idle_close_allowed, get_display_context};
    set_disk_display_hooks(&kDisplays);
}
