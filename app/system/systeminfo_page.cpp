// The system information page: its sheet of tabs, what every tab shares,
// and the device tab (name, model, serial number, version, QR code).
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/device_info.h"
#include "app/common/display_settings.h"
#include "app/common/disks.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/settings_page.h"
#include "app/system/system.h"
#include "app/system/systeminfo.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// Hosts the page as a property sheet and gives its tabs what they share: the table of status
// calls, the page state, creators for lists, values and the Exit button, and a common tail for
// messages. Creating the page stores a new state before the sheet is built, because the tabs look
// that state up from their own window while they initialise. Closing takes the state off the page
// before handing it over for deletion. The device tab adds the texts that identify the recorder
// and a QR code that is painted directly rather than held in a control, with position and module
// size worked out once beforehand.
constexpr const char* kSection = kSysinfoSection;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kValueStyle = kShown | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kTipStyle = kShown | STATIC_TYPE_LEFT;
constexpr DWORD kListStyle = kShown | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_SCROLL_TABS;
// The tail that tab messages reach when neither the tab nor the shared handling has answered them.
constexpr window_tail kTabTail{window_kind::page, paint_page_background};

// The QR code: a module's side on outputs of 1080 lines and more (display
// mode ids from 109 up), else; the quiet border is one module wide.
constexpr int kQrModuleLarge = 6;
constexpr int kQrModuleSmall = 4;
constexpr int kLargeModeFirstId = 109;
// The design widths the QR code's x is laid out on.
constexpr int kMainDesignWidth = 1024;
constexpr int kAuxDesignWidth = 704;
// The output settings keep each display's resolution in a 16-byte entry.
constexpr size_t kOutputEntries = 156;
constexpr size_t kOutputEntrySize = 16;
// The device name's bytes (not always terminated).
constexpr size_t kNameSize = sizeof(device_info::name);

// Filled by position, so the order must be that of the members of status_source.
const status_source kMiddleware{
    sim_get_qrcode,
    sim_get_channel_state,
    sim_get_record_stream_state,
    sim_get_channel_resolution,
    sim_get_alarm_in_state,
    sim_get_alarm_out_state,
    sim_get_wan_status,
    sim_get_wifi_status,
    sim_get_net_dns_state,
    sim_get_net_nic_state,
    sim_get_interface_ipv4,
};
// Starts complete and is completed again at each change, so callers need not test an entry for
// null.
status_source g_source = kMiddleware;

// Member and fallback must have exactly the same type, which lets the compiler reject an entry
// paired with a call of another signature.
template <class F> void Fill(F& member, F fallback) {
    if (!member) member = fallback;
}

// The window is not used; the parameter is there for the signature a tab's condition has.
bool Wireless(HWND) {
    return g_dev_ability && (g_dev_ability->net_features & kNetWireless);
}
// The exact opposite of Wireless, so one of the two network tabs applies to any recorder and not
// both.
bool Wired(HWND) {
    return !Wireless(HWND_INVALID);
}

// The order matters: kChannelTab and kRecordTab are positions in this table, and kWifiTabIndex
// addresses a tab in the sheet built from it. The first two stand before the tabs that carry a
// condition, so a tab left out cannot shift them.
constexpr sheet_tab kTabs[] = {
    {"tab_systeminfo_sysinfo", systeminfo_device_proc},
    {"tab_systeminfo_chanstatus", systeminfo_chanstatus_proc},
    {"tab_systeminfo_recordstatus", systeminfo_recordstatus_proc},
    {"tab_systeminfo_alarmstatus", systeminfo_alarmstatus_proc},
    {"tab_systeminfo_wanstatus", systeminfo_wanstatus_proc, Wireless},
    {"tab_systeminfo_wifistatus", systeminfo_wifistatus_proc, Wireless},
    {"tab_systeminfo_lanstatus", systeminfo_netstatus_proc, Wireless},
    {"tab_systeminfo_netstatus", systeminfo_netstatus_proc, Wired},
    {"tab_systeminfo_hddstatus", systeminfo_hddstatus_proc},
};
// The channel and record tabs: nothing to show without a channel.
constexpr int kChannelTab = 1;
constexpr int kRecordTab = 2;

// Drops the const of the lookup because the page has to write page_state.
hosted_page* Hosted(HWND page) {
    return const_cast<hosted_page*>(hosted_page_of(page));
}

// ---- The page.

void systeminfo_build_tabs(HWND page) {
    const property_sheet sheet{kSection, "tab_systeminfo", kSheetStyle};
    const HWND h = build_property_sheet(page, sheet, kTabs);
    if (h == HWND_INVALID) return;
    // The two tabs are disabled after the sheet is built, not taken out of the table, so the
    // positions of the others hold.
    if (!has_available_channel(0)) {
        SendMessage(h, SHEET_ENABLE_PAGE, kChannelTab, 0);
        SendMessage(h, SHEET_ENABLE_PAGE, kRecordTab, 0);
    }
}

void systeminfo_create(HWND page) {
    hosted_page* hosted = Hosted(page);
    if (!hosted) return;
    // Must come before the tabs are built: their initialisation reads and writes this state, and
    // without it the device tab would create no controls.
    hosted->page_state = new systeminfo_state();
    systeminfo_build_tabs(page);
}

// The page goes: its refresh stops, disk changes go nowhere.
void systeminfo_close(HWND page) {
    hosted_page* hosted = Hosted(page);
    auto* s = hosted ? static_cast<systeminfo_state*>(hosted->page_state) : nullptr;
    // No state means that the page was not fully created or has been closed already.
    if (!s) return;
    // The timer belongs to the record tab's window, so that window must still exist before the
    // timer is asked about or stopped.
    if (IsWindow(s->record_tab) && IsTimerInstalled(s->record_tab, kRecordStatusTimer))
        KillTimer(s->record_tab, kRecordStatusTimer);
    // The listener is cleared only while it is this page's disk tab; another window that has
    // registered since keeps it.
    if (disk_change_listener.load() == s->disk_tab && s->disk_tab != HWND_INVALID)
        disk_change_listener = HWND_INVALID;
    // Cleared first, so a message that still arrives finds no state instead of one about to be
    // deleted.
    hosted->page_state = nullptr;
    retire_page_state(s, [](void* state) { delete static_cast<systeminfo_state*>(state); });
}

// The Wi-Fi tab reads its link again when it is first shown.
void OnActiveChanged(HWND page) {
    systeminfo_state* s = systeminfo_state_of(page);
    // The flag is set when the Wi-Fi tab initialises, so later changes of tab end here once the
    // first showing has used it up.
    if (!s || !Wireless(page) || !s->wifi_refresh_pending) return;
    const HWND sheet = GetDlgItem(page, kPageSheetId);
    // The flag stays set while other tabs are chosen.
    if (SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0) != kWifiTabIndex) return;
    s->wifi_refresh_pending = false;
    const auto tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, kWifiTabIndex, 0));
    if (IsWindow(tab)) systeminfo_wifi_refresh(tab);
}

// The page's erase leaves the shown tab's area to the tab, which erases
// all of it again: the settings pages' way.
void ErasePage(HWND page, HDC dc, const RECT* rc) {
    const auto tab =
        static_cast<HWND>(SendMessage(GetDlgItem(page, kPageSheetId), SHEET_GET_ACTIVE_PAGE, 0, 0));
    // With no visible tab nothing else would paint the area, so the page erases the whole of it.
    if (!IsWindow(tab) || !IsWindowVisible(tab)) {
        paint_page_background(page, dc, rc);
        return;
    }
    // The tab's area in the page's own coordinates, as the painting around it needs.
    const RECT covered = client_box_within(tab, page);
    paint_page_background_around(page, dc, rc, &covered, 1);
}

// Returns true only for the erase, which it answers itself. Destroy and a change of tab are acted
// on and still go on to the usual handling, so they return false.
bool OnPageMessage(HWND page, int message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WMSG_ERASE_BACKGROUND) {
        ErasePage(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const RECT*>(lParam));
        *result = 0;
        return true;
    }
    if (message == WMSG_DESTROY) {
        systeminfo_close(page);
    } else if (message == WMSG_COMMAND && LOWORD(wParam) == kPageSheetId &&
               HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED) {
        OnActiveChanged(page);
    }
    return false;
}

// ---- The device tab.

// The mode id of the display's resolution: the settings keep its place in
// the output's display-mode list.
int ResolutionModeId(int display) {
    // Any other display has no entry here; -1 then lies below every mode id and leads to the small
    // QR module.
    if (display != kHdmiDisplay && display != kVgaDisplay) return -1;
    output_config config{};
    display_recorder().get_output_config(display_state_of(display).user_handle, &config);
    // Display 0 has its byte at 156, display 1 at 156 + 16 = 172.
    const size_t at = kOutputEntries + kOutputEntrySize * static_cast<size_t>(display);
    const int position = reinterpret_cast<const uint8_t*>(&config)[at];
    mode_list_entry list[SIM_MODE_LIST_ENTRIES];
    // Rows the mode call does not fill keep the id -1, so a position beyond the real list reads as
    // unknown.
    for (mode_list_entry& row : list)
        row = mode_list_entry{-1, {}};
    if (display == kHdmiDisplay)
        sim_get_hdmi_display_modes(list, 1);
    else
        sim_get_vga_display_modes(list, 2);
    // The position comes from an unsigned byte, so only the upper end needs a check.
    return position < SIM_MODE_LIST_ENTRIES ? list[position].id : -1;
}

void systeminfo_device_init(systeminfo_state& s, int display) {
    // Run before the controls are created, which then set the real place; without a layout record
    // for the code it stays at 0.
    s.qr_x = s.qr_y = 0;
    // Mode id 109 gives 6 pixels a module, 108 gives 4, and so does an unknown mode.
    s.qr_module = ResolutionModeId(display) >= kLargeModeFirstId ? kQrModuleLarge : kQrModuleSmall;
}

using QrMap = std::array<uint8_t, SIM_QRCODE_MAP_SIZE>;

// The recorder's QR code into map: its side in modules, or 0 when it gives
// none (or one the map cannot hold).
int32_t ReadQrCode(int display, QrMap& map) {
    int32_t side = 0;
    const int32_t login = display_state_of(display).user_handle;
    if (status_calls().read_qrcode(login, map.data(), &side) != 0) return 0;
    // The side is checked for its sign before it is widened, and widened before it is squared, so
    // neither a negative nor a huge side gets past the comparison.
    if (side <= 0 || static_cast<size_t>(side) * static_cast<size_t>(side) > map.size()) return 0;
    return side;
}

// A missing record counts as no height, so it adds nothing to the shift of the QR code.
int Height(const char* key) {
    const ControlResource* r = layout_record(kSection, key);
    return r ? r->h : 0;
}

void systeminfo_device_create_controls(HWND tab, systeminfo_state& s) {
    // Both buttons use the same layout record and so the same place; the apply button is created
    // without the visible style and leaves the exit button to be seen.
    const control_row buttons[] = {
        foot_button("dev_close", kPageApplyId, kFootButtonStyle & ~WSTYLE_VISIBLE,
                    kFootScaleExStyle),
        foot_button("dev_close", kPageExitId, kFootButtonStyle, kFootScaleExStyle),
    };
    create_rows(tab, row_table_of(kSection, buttons));
    systeminfo_create_value(tab, kSysinfoNameId, "devname");
    systeminfo_create_value(tab, kSysinfoModelId, "model");
    systeminfo_create_value(tab, kSysinfoSerialId, "sequence");
    systeminfo_create_value(tab, kSysinfoVersionId, "mainver");
    // The QR code moves up by the rows this recorder leaves out.
    const int shift = Height("code") + Height("newver_tip");
    const int display = CurrentDisplayIndex;
    // The tip is created for the main output only, in keeping with the painting, which skips the
    // code on an auxiliary one.
    const bool mainOutput = !IsAuxOutput(display);
    if (const ControlResource* r = layout_record(kSection, "sys_qrcode_tip"); r && mainOutput) {
        // The tip offers the code only when the recorder gives one to show.
        QrMap map{};
        const char* none = find_caption(kSection, "sys_qrcode_none");
        // The layout's own caption is used when a code can be read, and also when there is no
        // caption for its absence.
        const char* text = ReadQrCode(MainDisplayIndex, map) > 0 || !none ? r->caption : none;
        CreateWindowEx(STATIC_CLASS_NAME, text ? text : "", kTipStyle, 0, kSysinfoQrTipId, r->x,
                       r->y - shift, r->w, r->h, tab, 0);
    }
    if (const ControlResource* r = layout_record(kSection, "sys_qrcode")) {
        int width = 0, height = 0;
        GetScreenExtentEx(MainDisplayIndex, &width, &height);
        // The code is painted in screen pixels, so its x is scaled here by hand: a design x of 512
        // on a screen 1920 wide becomes 512 * 1920 / 1024 = 960. The y is only shifted.
        const double design = IsAuxOutput(MainDisplayIndex) ? kAuxDesignWidth : kMainDesignWidth;
        s.qr_x = width > 0 ? static_cast<int>(std::lround(r->x * width / design)) : 0;
        s.qr_y = r->y - shift;
    }
}

void systeminfo_show_device(HWND tab, int display) {
    // The reload has to precede the reading of the record below, or the tab would show what was
    // loaded earlier.
    reload_device_info(display_state_of(display).user_handle);
    const device_info& info = app_device_info();
    // Zeroed and one byte longer than the field, so a name that uses all its bytes still ends.
    char name[kNameSize + 1] = {};
    memcpy(name, info.name, kNameSize);
    SetDlgItemText(tab, kSysinfoNameId, name);
    char text[sizeof info.model + 1] = {};
    snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof info.model), info.model);
    SetDlgItemText(tab, kSysinfoModelId, text);
    snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof info.serial), info.serial);
    SetDlgItemText(tab, kSysinfoSerialId, text);
    char version[kDeviceVersionTextSize];
    format_device_version(info, version, sizeof version);
    SetDlgItemText(tab, kSysinfoVersionId, version);
}

} // namespace

// Passing null restores the middleware. A partial source is allowed: its null entries are filled
// from the middleware. A member added to status_source needs its own line here, or it could stay
// null.
void set_status_source(const status_source* source) {
    // The table is copied, so the caller's need not outlive the call.
    g_source = source ? *source : kMiddleware;
    status_source& s = g_source;
    const status_source& m = kMiddleware;
    Fill(s.read_qrcode, m.read_qrcode);
    Fill(s.read_channel, m.read_channel);
    Fill(s.read_record, m.read_record);
    Fill(s.read_resolution, m.read_resolution);
    Fill(s.read_alarm_in, m.read_alarm_in);
    Fill(s.read_alarm_out, m.read_alarm_out);
    Fill(s.read_wan, m.read_wan);
    Fill(s.read_wifi, m.read_wifi);
    Fill(s.read_dns, m.read_dns);
    Fill(s.read_nic, m.read_nic);
    Fill(s.read_interface, m.read_interface);
}

// Hands out the table in use rather than a copy, so a call made through it after a change of
// source goes to the new one.
const status_source& status_calls() {
    return g_source;
}

// Accepts the page or one of its tabs, and gives null for a window that is gone, a page of another
// kind or a page already closed; callers have to test for it.
systeminfo_state* systeminfo_state_of(HWND window) {
    if (!IsWindow(window)) return nullptr;
    const hosted_page* hosted = hosted_page_of(window);
    if (!hosted) hosted = hosted_page_of(sheet_tab_owner(window));
    // The descriptor's address tells the pages apart; without the test another page's state would
    // be cast to this type.
    return hosted && hosted->page == &systeminfo_page
               ? static_cast<systeminfo_state*>(hosted->page_state)
               : nullptr;
}

LRESULT systeminfo_tab_tail(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Nothing on these tabs waits to be saved, so leaving is always allowed.
        case SHEET_PAGE_MAY_LEAVE:
            return 1;
        case WMSG_SHEET_CMD:
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kPageExitId) {
                // Queued: the close destroys this tab, which is still in its command.
                if (IsWindow(maintenancemenu_state.frame))
                    SendNotifyMessage(maintenancemenu_state.frame, WMSG_CLOSE, 0, 0);
                return 0;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

// Every exit button gets the id kPageExitId, whichever tab it is on, and that is what lets the
// shared tail answer it.
void systeminfo_create_exit(HWND tab, const char* key) {
    const control_row exit[] = {foot_button(key, kPageExitId, kFootButtonStyle, kFootScaleExStyle)};
    create_rows(tab, row_table_of(kSection, exit));
}

HWND systeminfo_create_list(HWND tab, intptr_t id, const char* key) {
    const control_row row{key, LISTVIEW_CLASS_NAME, id, kListStyle};
    const HWND list = create_row(tab, row_table{kSection, &row, 1}, row);
    // The list's notifications are answered with 0 and nothing else is done about them.
    if (IsWindow(list))
        SetNotificationCallback(list, [](HWND, intptr_t, int, uintptr_t) { return 0; });
    return list;
}

void systeminfo_create_value(HWND tab, intptr_t id, const char* key) {
    const control_row row{key, STATIC_CLASS_NAME, id, kValueStyle, kScaled, true};
    create_row(tab, row_table{kSection, &row, 1}, row);
}

int systeminfo_row_height() {
    const int display = CurrentDisplayIndex;
    // Integer arithmetic: a font height of 15 gives 22 on an auxiliary output and 30 on a main
    // one.
    const int font = get_display_font_height(display);
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

void systeminfo_draw_qrcode(HWND tab, HDC dc, int display) {
    const systeminfo_state* s = systeminfo_state_of(tab);
    // Without a state there is no place or module size to draw with.
    if (!s || IsAuxOutput(CurrentDisplayIndex)) return;
    QrMap map{};
    // Read again at each painting, so the code shown is the recorder's present one.
    const int32_t side = ReadQrCode(display, map);
    if (side == 0) return;
    const int m = s->qr_module;
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_WHITE]);
    // The white box adds a module on each side: a side of 25 with modules of 4 pixels gives (25 +
    // 2) * 4 = 108 pixels.
    FillBox(dc, s->qr_x, s->qr_y, (side + 2) * m, (side + 2) * m);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
    // The map holds one byte per module, row by row, and its lowest bit means black. With a side
    // of 25, k = 26 is column 1 of row 1; the border adds one, so at 4 pixels the module starts 8
    // pixels in from the left and the top.
    for (int k = 0; k < side * side; ++k)
        if (map[static_cast<size_t>(k)] & 1)
            FillBox(dc, s->qr_x + m * (k % side + 1), s->qr_y + m * (k / side + 1), m, m);
}

LRESULT systeminfo_device_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        if (systeminfo_state* s = systeminfo_state_of(tab)) {
            // Must run before the controls are created, since it resets the code's place that they
            // then set.
            systeminfo_device_init(*s, MainDisplayIndex);
            systeminfo_device_create_controls(tab, *s);
        }
        systeminfo_show_device(tab, MainDisplayIndex);
    } else if (message == WMSG_PAINT) {
        // EndPaint has to follow in every case, which is why the early returns are kept inside the
        // drawing function.
        const HDC dc = BeginPaint(tab);
        systeminfo_draw_qrcode(tab, dc, MainDisplayIndex);
        EndPaint(tab, dc);
        return 0;
    }
    return systeminfo_tab_tail(tab, message, wParam, lParam);
}

// Its address also marks a hosted page as this one when a state is looked up, so there must be a
// single instance.
const page_descriptor systeminfo_page{
    .section = kSysinfoSection,
    .window_key = "win_systeminfo",
    .create = systeminfo_create,
    .on_message = OnPageMessage,
};
