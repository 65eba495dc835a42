/*
 * Builds the auxiliary output's playback window and routes its messages to shared playback
 * functions, passing AuxDisplayIndex so that they work on that display's state. The window's
 * procedure makes the controls on the init message, hands buttons to a command switch and offers
 * unlisted messages to a shared handler. Both entry points hold an auxiliary layout scope while
 * they run. Since a handler may close the window, the procedure checks that it is still the
 * display's window before the default procedure runs.
 */
#include "app/playback/aux_window.h"

#include "app/playback/clips.h"
#include "app/playback/mode_switch.h"
#include "app/playback/pane_select.h"
#include "app/playback/playback.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_window.h"
#include "app/playback/time_bar.h"
#include "app/playback/view_tools.h"
#include "app/playback/start_play.h"
#include "app/playback/transport.h"
#include "app/playback/window_messages.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr DWORD kWindowStyle = WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kWindowExStyle = WEXSTYLE_NO_CLOSE_BOX;

// The auxiliary window's buttons: fewer than the main window's, and its
// voice buttons only check the sound.
void OnCommand(int d, HWND w, WPARAM wParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    switch (id) {
        case kIdExit:
            // The close runs inside this call, so the window may be gone on return and must not be
            // used again here.
            SendMessage(w, WMSG_CLOSE, 0, 0);
            return;
        case kIdVoiceOff:
        case kIdVoiceOn:
            playback_sound_check(d);
            return;
        case kIdStop:
            playback_on_stop(d, w);
            return;
        case kIdTimeBar:
            playback_skip(d, w, wParam);
            return;
        case kIdPlayBackward:
            playback_play_backward(d, w);
            return;
        case kIdPlay:
            playback_play_forward(d, w);
            return;
        case kIdPrev:
        case kIdNext:
            playback_step(d, w, id == kIdNext);
            return;
        case kIdDrawFrame:
            // Only code 0 in the high word acts; the button's other notifications are dropped.
            if (HIWORD(wParam) == 0) playback_on_draw_frame(d, w, GetDlgItem(w, kIdDrawFrame));
            return;
        case kIdClipStart:
            playback_toggle_clip(d, w, 1);
            return;
        case kIdTagDefault:
            playback_add_default_tag(d, w);
            return;
        case kIdTagCustom:
            playback_on_custom_tag(d, w);
            return;
        case kIdTagManage:
            playback_on_tag_manage(d, w);
            return;
        case kIdZoom:
            playback_digital_zoom(d);
            return;
        case kIdHide:
            playback_on_hide(d);
            return;
        default:
            // The pause buttons, the clip stop, snapshot and lock do nothing
            // on this output.
            return;
    }
}

} // namespace

extern "C" {

HWND playback_aux_open(HWND host) {
    // Lives until the return, so the template and any message sent while the window is being
    // created fall inside it.
    const playback_layout_scope aux(true);
    DialogTemplate t = playback_window_template(AuxDisplayIndex, kWindowStyle, kWindowExStyle);
    return CreateMainWindowIndirectParam(&t, host, playback_aux_proc, 0);
}

LRESULT playback_aux_proc(HWND w, int message, WPARAM wParam, LPARAM lParam) {
    const int d = AuxDisplayIndex;
    const playback_layout_scope aux(true);
    // False while the display does not yet name this window, as can happen during creation; the
    // check after the switch then does not apply.
    const bool open = get_playback_window_of(d) == w;
    switch (message) {
        case WMSG_INIT_DIALOG:
            playback_on_init(d, w);
            playback_aux_create_controls(d, w);
            playback_init_layout(d, w, wParam, lParam);
            break;
        case WMSG_LBUTTON_DOWN:
            playback_on_lbutton_down(d, w, lParam);
            break;
        case WMSG_LBUTTON_DBLCLK:
            playback_on_dblclick(d, w, lParam);
            break;
        case WMSG_COMMAND:
            OnCommand(d, w, wParam);
            break;
        case WMSG_TIMER:
            playback_on_timer(d, w, static_cast<int>(wParam));
            break;
        default:
            // A message that closes the window answers 0 before the
            // check below could look at it.
            if (playback_shared_message(d, w, message, wParam, lParam)) return 0;
            break;
    }
    // A close inside a handler (Esc, the exit button, a box's own loop) has
    // freed the window already.
    if (open && get_playback_window_of(d) != w) return 0;
    // Cases that break still reach the default procedure, so their handlers add to its work and do
    // not replace it.
    return DefaultWindowProc(w, message, wParam, lParam);
}
}
