// Seams of the playback screen: each answers as the application core's
// stand-in does (app/core/area_hooks.h), counted, until the screen exists.
#include "app/playback/playback.h"
#include "app/playback/selection_state.h"

#include "base/seam.h"

#define OV_SEAM_OWNER "app/playback"

extern "C" {
OV_SEAM(void, playback_get_view_state, (int display, playback_view_state* out),
        kPlaybackStandIn.get_view_state(display, out);)
OV_SEAM(void, playback_clear_zoom_choice, (int display),
        kPlaybackStandIn.clear_zoom_choice(display);)
OV_SEAM(void, playback_start_zoom, (int display, int pane),
        kPlaybackStandIn.start_zoom(display, pane);)
OV_SEAM(void, playback_set_zoom_pane, (int display, int pane),
        kPlaybackStandIn.set_zoom_pane(display, pane);)
OV_SEAM(void, playback_on_dblclick, (int display, HWND window, LPARAM point),
        kPlaybackStandIn.on_dblclick(display, window, point);)
}
