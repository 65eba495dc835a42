// The tables of what the toolkit asks the layers above it, with the answers
// of an application and a device that have nothing to say, and the window
// manager's answers to the drawing layer (moved here because they read
// window records).
#include <sys/time.h>

#include <cstring>
#include <vector>

#include "gui/gdi/device_context.h"
#include "gui/gdi/window_services.h"
#include "gui/kernel/app_services.h"
#include "gui/kernel/class_registry.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/paint_internal.h"
#include "gui/kernel/window_record.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/window.h"

namespace {

// ---- Defaults of the application's table.
int NoPreview(int) {
    return 0;
}
void IgnoreMode(int, int) {}
int ScreenDesignSize(int display, int* size, const void*) {
    if (!size) return 0;
    // The caller's array needs room for two ints, since both extents are written through size.
    return GetScreenExtentEx(display, &size[0], &size[1]);
}
void* NoContext(int) {
    return nullptr;
}
void IgnoreDisplay(int) {}
HWND NoWindowOf(int) {
    return HWND_INVALID;
}
HWND NoPanel() {
    // No window is 0 here but HWND_INVALID in NoWindowOf, so a caller has to test each entry for
    // its own value.
    return 0;
}
int NoSelection(int) {
    return -1;
}
int LeftToRight() {
    return 0;
}
int NoIdleClose(int) {
    return 0;
}
int NoMessageBox(HWND, const char*, const char*, int) {
    return 0;
}
int NoShutdown(HWND) {
    return -1;
}
int NoShutdownHint(HWND, int) {
    return 0;
}
int NoOutputSwitch(HWND) {
    return 0;
}

// ---- Defaults of the device's table.
int NoOutputConfig(int32_t, void*) {
    return -1;
}
int KeepLanguage(int32_t) {
    return 0;
}
int HostTimeOfDay(long* seconds, long* microseconds) {
    // Zeroed first, so a failed clock call reports time 0 instead of stack contents. Both output
    // pointers are written unchecked and must not be null.
    timeval now{};
    gettimeofday(&now, nullptr);
    *seconds = now.tv_sec;
    *microseconds = now.tv_usec;
    return 0;
}
int NoOutputs() {
    return 0;
}
int NoDirPath(char* buffer) {
    if (!buffer) return -1;
    // The call succeeds with an empty string, so a caller may read the buffer without having
    // filled it first.
    buffer[0] = '\0';
    return 0;
}

// ---- Default of the control code's table: no class is registered.
int NoControlClasses() {
    return 1;
}

// ---- Defaults of the control code's, dialogs', menus' and input methods'
// tables: no caret, no dialog, no menu.
int DefaultBlinkTime(HWND) {
    return 500;
}
int NoCaret(HWND) {
    return 0;
}
void NoCaretImage(CaretRecord*) {}
void NoBlink(HWND) {}
int NoEditHost(HWND) {
    return 0;
}
LRESULT MainWindowProcAsDialog(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    // Only this query is answered differently from a main window; every other message takes the
    // main window's default path.
    if (message == WMSG_IS_DIALOG) return 1;
    return MainWindowDefaultProc(window, message, wParam, lParam);
}
int DestroyAsMainWindow(HWND dialog, int) {
    // Thread cleanup follows only a destruction that reported success; a refused one leaves the
    // thread's state alone. The caller gets 1 in both cases, and the end code is dropped.
    if (DestroyMainWindow(dialog)) MainWindowThreadCleanup(dialog);
    return 1;
}
int NoMessageBoxOpen() {
    return 0;
}
void Silent() {}
int Ready() {
    return 1;
}
void Nothing() {}
int NoMenu(HMENU) {
    return 0;
}
int NoMenuBarItem(HWND, int, int) {
    return -1;
}
int NoHilite(HWND, int, int) {
    return 0;
}
void NoMenuBar(HWND, HDC, const RECT*) {}
int NoTracking(HWND, int) {
    return 0;
}
int NoHiliteItem(HMENU) {
    return -1;
}
void KeepHiliteItem(HMENU, int, int) {}
int NoPopupMenu(HMENU, DWORD, int, int, HWND) {
    return 0;
}
int PassInput(PopupMenuRecord*, int, WPARAM, LPARAM) {
    return 1;
}
void NoPopup(PopupMenuRecord*) {}
void NoMenuHilite(HMENU) {}

// Constant initialization fills the tables before any dynamic initializer runs, so start-up code
// elsewhere may already call or replace entries. The values are positional: swapping two of the
// same signature, such as NoPreview and NoIdleClose, still compiles. No slot is null, which lets
// callers skip the check.
constinit OvAppServices g_app{
    NoPreview,  IgnoreMode,     ScreenDesignSize, NoContext,   IgnoreDisplay, NoWindowOf,
    NoPanel,    NoSelection,    LeftToRight,      NoIdleClose, IgnoreDisplay, NoMessageBox,
    NoShutdown, NoShutdownHint, NoOutputSwitch,   NoWindowOf,
};
// NoOutputs stands in three slots because a count of 0 suits outputs, auxiliary outputs and
// channels alike.
constinit OvDeviceServices g_device{
    NoOutputConfig, KeepLanguage, HostTimeOfDay, NoOutputs, NoDirPath, NoOutputs, NoOutputs,
};
constinit OvControlServices g_controls{
    NoControlClasses, DefaultBlinkTime, NoCaret, NoCaret, NoCaretImage, NoBlink, NoEditHost,
};
constinit OvDialogServices g_dialogs{
    MainWindowProcAsDialog, DestroyAsMainWindow, NoMessageBoxOpen, Silent, Silent,
};
// NoPopup fills the layout, draw and repaint slots, which share one signature.
constinit OvMenuServices g_menus{
    Ready,     Nothing,    NoMenu,       NoMenuBarItem,  NoHilite,
    NoMenuBar, NoTracking, NoHiliteItem, KeepHiliteItem, NoPopupMenu,
    PassInput, NoPopup,    NoPopup,      NoPopup,        NoMenuHilite,
};
// Without input methods a typed character goes as its UTF-8 bytes.
int TypedAsUtf8(uint32_t utf8, WPARAM* wParam, LPARAM* lParam) {
    *wParam = utf8;
    *lParam = 0;
    return 1;
}
constinit OvImeServices g_ime{Ready, TypedAsUtf8, Nothing};

// A null member keeps the entry already there, so a layer may fill in only what it provides and
// several calls add up. Passing null therefore cannot bring a default back. The stores take no
// lock, so tables belong in place before other threads call through them.
template <typename T> void Take(T* entry, T value) {
    if (value) *entry = value;
}

// ---- The window manager's answers to the drawing layer.

HWND Desktop() {
    return __ov_hwnd_desktop;
}

int IsLiveWindow(HWND window) {
    return IsValidWindowHandle(window) ? 1 : 0;
}

WindowClipInfo* ClipInfo(HWND window) {
    // The handle is not checked here, unlike in PrivateDC, so the caller must pass a live window.
    return WindowFromHandle(window)->clipInfo;
}

int IsShown(HWND window) {
    // The desktop is answered first and counts as shown without a look at any window record.
    if (IsDesktopHandle(window)) return 1;
    if (!IsValidWindowHandle(window)) return 0;
    return IsWindowShown(WindowFromHandle(window)) ? 1 : 0;
}

// Screen position of a rectangle given in the client space of w's parent.
void MoveByAncestors(const WindowRecord* w, RECT* rc) {
    // Starts at the parent because the rectangle is already in that parent's client space. A
    // control at left 10, in a page whose client starts at 5, in a main window whose client starts
    // at 100, lands at 115. A window without a parent is left unmoved.
    for (const WindowRecord* a = w->parent; a; a = a->parent) {
        rc->left += a->client.left;
        rc->right += a->client.left;
        rc->top += a->client.top;
        rc->bottom += a->client.top;
    }
}

void ScreenWindowRect(HWND window, RECT* rc) {
    if (IsDesktopHandle(window)) {
        *rc = ScreenDC.devRect;
        return;
    }
    // Past the desktop case the handle is used unchecked, here and in ScreenClientRect, which
    // differs only in starting from the client rectangle.
    const WindowRecord* w = WindowFromHandle(window);
    *rc = w->window;
    MoveByAncestors(w, rc);
}

void ScreenClientRect(HWND window, RECT* rc) {
    if (IsDesktopHandle(window)) {
        *rc = ScreenDC.devRect;
        return;
    }
    const WindowRecord* w = WindowFromHandle(window);
    *rc = w->client;
    MoveByAncestors(w, rc);
}

void ClipToAncestors(HWND control, RECT* rc) {
    if (!IsValidWindowHandle(control)) return;
    const WindowRecord* self = WindowFromHandle(control);
    // Main windows and layered controls keep their rectangle whole; only ordinary controls are cut
    // to their ancestors.
    if (self->kind != kKindControl || (self->exStyle & WEXSTYLE_LAYERED)) return;
    // Each client rectangle is relative to its parent, so the walk has to go from the outermost
    // window inwards to know every origin in screen terms.
    std::vector<const WindowRecord*> chain; // parent first, main window last
    for (const WindowRecord* a = self->parent; a; a = a->parent)
        chain.push_back(a);
    int dx = 0, dy = 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RECT& c = (*it)->client;
        const RECT client = {c.left + dx, c.top + dy, c.right + dx, c.bottom + dy};
        // With a main client at (100,50)-(500,350) and a page client at (20,10)-(220,110) inside
        // it, the page covers (120,60)-(320,160) on screen, and a control at (300,150)-(400,200)
        // is cut to (300,150)-(320,160).
        if (!IntersectRect(rc, rc, &client)) {
            *rc = RECT{0, 0, 0, 0};
            return;
        }
        // Added only after this window's own test, since its rectangle already contains its own
        // origin; the sum is for the next window in.
        dx += c.left;
        dy += c.top;
    }
}

// A control draws to its main window's display; a main window on the other
// display than the current one draws there when two outputs show the GUI.
int DisplayOfWindow(HWND w) {
    if (w == HWND_INVALID || IsDesktopHandle(w) || !IsValidWindowHandle(w) ||
        WindowFromHandle(w)->kind != kKindMainWindow) {
        // The outer test lets in valid windows of other kinds along with bad handles. The bad ones
        // leave here, before a record is read for the parent.
        if (w == HWND_INVALID || !IsValidWindowHandle(w)) return CurrentDisplayIndex;
        w = HandleOf(WindowFromHandle(w)->parent);
    }
    // The handle is tested again because the parent lookup may have replaced it.
    if (w == HWND_NULL || w == HWND_INVALID || IsDesktopHandle(w) || !HasTwoGuiOutputs() ||
        IsWindowOnCurrentDisplay(w))
        return CurrentDisplayIndex;
    // The window is known not to be on the current display, so with two outputs it must be on the
    // other: the main one, or the auxiliary one when the main is current.
    return MainDisplayIndex != CurrentDisplayIndex ? MainDisplayIndex : AuxDisplayIndex;
}

DeviceContext* PrivateDC(HWND window) {
    return IsValidWindowHandle(window) ? WindowFromHandle(window)->privateDC : nullptr;
}

int IsRtlLanguage() {
    // Asks the table at each call instead of handing its function pointer to the drawing layer, so
    // an application set after WireKernelServices still takes effect.
    return g_app.is_rtl_language();
}

} // namespace

const OvAppServices& AppServices() {
    // A reference to the live table, as with the other getters: entries replaced later show
    // through it.
    return g_app;
}
const OvDeviceServices& DeviceServices() {
    return g_device;
}
const OvControlServices& ControlServices() {
    return g_controls;
}
const OvDialogServices& DialogServices() {
    return g_dialogs;
}
const OvMenuServices& MenuServices() {
    return g_menus;
}
const OvImeServices& ImeServices() {
    return g_ime;
}

extern "C" void SetAppServices(const OvAppServices* s) {
    // A null table changes nothing. Entries are copied one by one, so the caller's struct may be
    // temporary, and a member added to the type needs its own line below or it is ignored.
    if (!s) return;
    Take(&g_app.get_preview_mode, s->get_preview_mode);
    Take(&g_app.set_preview_mode, s->set_preview_mode);
    Take(&g_app.get_design_screen_size, s->get_design_screen_size);
    Take(&g_app.get_display_context, s->get_display_context);
    Take(&g_app.refresh_display_context, s->refresh_display_context);
    Take(&g_app.get_playback_window, s->get_playback_window);
    Take(&g_app.get_ptz_panel_window, s->get_ptz_panel_window);
    Take(&g_app.get_ptz_selection_handle, s->get_ptz_selection_handle);
    Take(&g_app.is_rtl_language, s->is_rtl_language);
    Take(&g_app.get_idle_close_flag, s->get_idle_close_flag);
    Take(&g_app.stop_playback_clip_on_close, s->stop_playback_clip_on_close);
    Take(&g_app.show_msg_box, s->show_msg_box);
    Take(&g_app.ask_shutdown, s->ask_shutdown);
    Take(&g_app.shutdownhint_create, s->shutdownhint_create);
    Take(&g_app.confirm_output_switch, s->confirm_output_switch);
    Take(&g_app.get_output_switch_close_window, s->get_output_switch_close_window);
}

extern "C" void SetDeviceServices(const OvDeviceServices* s) {
    if (!s) return;
    Take(&g_device.get_output_config, s->get_output_config);
    Take(&g_device.set_language_id, s->set_language_id);
    // Until a device supplies this entry, the time comes from the host's clock.
    Take(&g_device.get_time_of_day, s->get_time_of_day);
    Take(&g_device.hardware_output_count, s->hardware_output_count);
    Take(&g_device.get_dir_path, s->get_dir_path);
    Take(&g_device.aux_output_count, s->aux_output_count);
    Take(&g_device.channel_count, s->channel_count);
}

extern "C" int GetDeviceChannelCount(void) {
    // Gives 0 until a device supplies its own count.
    return g_device.channel_count();
}

extern "C" void SetControlServices(const OvControlServices* s) {
    if (!s) return;
    Take(&g_controls.init_control_classes, s->init_control_classes);
    Take(&g_controls.caret_blink_time, s->caret_blink_time);
    // Hiding and showing are replaced separately; a table with only one of them leaves the other
    // doing nothing.
    Take(&g_controls.hide_caret, s->hide_caret);
    Take(&g_controls.show_caret, s->show_caret);
    Take(&g_controls.prepare_caret_image, s->prepare_caret_image);
    Take(&g_controls.blink_caret, s->blink_caret);
    Take(&g_controls.get_edit_host_kind, s->get_edit_host_kind);
}

extern "C" void SetDialogServices(const OvDialogServices* s) {
    if (!s) return;
    // Replacing this without end_dialog leaves dialogs being destroyed as main windows.
    Take(&g_dialogs.dialog_default_proc, s->dialog_default_proc);
    Take(&g_dialogs.end_dialog, s->end_dialog);
    Take(&g_dialogs.get_msg_box_state, s->get_msg_box_state);
    Take(&g_dialogs.message_beep, s->message_beep);
    Take(&g_dialogs.show_deferred_boxes, s->show_deferred_boxes);
}

extern "C" void SetMenuServices(const OvMenuServices* s) {
    if (!s) return;
    // Supply the pair together: with only the first, the destroy slot keeps its empty default and
    // those heaps are not freed through this table.
    Take(&g_menus.init_menu_heaps, s->init_menu_heaps);
    Take(&g_menus.destroy_menu_heaps, s->destroy_menu_heaps);
    Take(&g_menus.destroy_menu, s->destroy_menu);
    Take(&g_menus.hit_test_menu_bar, s->hit_test_menu_bar);
    Take(&g_menus.hilite_menu_bar_item, s->hilite_menu_bar_item);
    Take(&g_menus.paint_menu_bar, s->paint_menu_bar);
    Take(&g_menus.track_menu_bar, s->track_menu_bar);
    Take(&g_menus.get_menu_bar_hilite_item, s->get_menu_bar_hilite_item);
    Take(&g_menus.set_menu_bar_hilite_item, s->set_menu_bar_hilite_item);
    Take(&g_menus.track_popup_menu, s->track_popup_menu);
    Take(&g_menus.popup_menu_track_proc, s->popup_menu_track_proc);
    Take(&g_menus.layout_popup_menu, s->layout_popup_menu);
    Take(&g_menus.draw_popup_menu, s->draw_popup_menu);
    Take(&g_menus.repaint_popup_menus, s->repaint_popup_menus);
    Take(&g_menus.clear_menu_item_hilite, s->clear_menu_item_hilite);
}

extern "C" void SetImeServices(const OvImeServices* s) {
    if (!s) return;
    Take(&g_ime.init_ime_table_list, s->init_ime_table_list);
    // Left null, typed characters go on being passed as their UTF-8 bytes.
    Take(&g_ime.encode_typed_character, s->encode_typed_character);
    Take(&g_ime.stop_service_windows, s->stop_service_windows);
}

void WireKernelServices() {
    // Zeroed, so an entry not assigned below is null rather than indeterminate. The drawing layer
    // reaches window records through these functions alone.
    GdiWindowServices s{};
    s.desktop = Desktop;
    s.is_window = IsLiveWindow;
    s.clip_info = ClipInfo;
    s.is_shown = IsShown;
    s.window_rect = ScreenWindowRect;
    s.client_rect = ScreenClientRect;
    s.clip_to_ancestors = ClipToAncestors;
    s.display_of = DisplayOfWindow;
    s.private_dc = PrivateDC;
    s.is_rtl_language = IsRtlLanguage;
    SetGdiWindowServices(s);
}
