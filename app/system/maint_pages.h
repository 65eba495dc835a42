// The maintenance pages of the system area (configuration import and export,
// upgrade, network detection, default settings), the RS-232 page of the
// system frame and the restore-default-password dialog, and what they share:
// one table of the recorder's requests (the simulated recorder's unless a
// test sets its own), the state of the open page, the backup-device browser
// of the configuration and upgrade tabs, the tabs' common ending, the busy
// cursor and the reboot window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/common/device_files.h"
#include "app/common/option_tables.h"
#include "app/common/property_sheet.h"
#include "app/common/window_tail.h"
#include "app/common/app_ids.h"
#include "app/common/page_background.h"
#include "app/core/menu_page.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ime.h"
#include "ov/types.h"
#include "ov/window.h"
#include "sim/device.h"
#include "sim/maintenance.h"
#include "sim/network.h"
#include "sim/time_of_day.h"

// ---- The configuration page (section "configuration"): the backup
// device's files (app/common/device_files.h) with refresh, new folder,
// import and export.
constexpr const char* kConfigurationSection = "configuration";
constexpr intptr_t kConfigRefreshId = 4129;
constexpr intptr_t kConfigNewFolderId = 4132;
constexpr intptr_t kConfigFreeId = 4135;
constexpr intptr_t kConfigImportId = 20848;
constexpr intptr_t kConfigExportId = 20849;
// The configuration files' filter, "*.bin".
constexpr int kConfigFilter = 5;

// ---- The upgrade page (section "upgrade"): a local tab browsing the
// backup device for a package, and an FTP tab.
constexpr const char* kUpgradeSection = "upgrade";
constexpr intptr_t kUpgradeRefreshId = 4129;
constexpr intptr_t kUpgradeLocalId = 20864;
constexpr intptr_t kUpgradeFtpServerId = 20880;
constexpr intptr_t kUpgradeFtpId = 20881;
// The packages' filter, "*.dav;*.mav".
constexpr int kUpgradeFilter = 4;

// ---- The default settings page (section "defaultset").
constexpr intptr_t kDefaultRestoreDefId = 20992;
constexpr intptr_t kDefaultTipDefId = 20993;
constexpr intptr_t kDefaultRestoreFacId = 20994;
constexpr intptr_t kDefaultTipFacId = 20995;
constexpr intptr_t kDefaultRestoreActId = 20996;
constexpr intptr_t kDefaultTipActId = 20997;

// ---- The RS-232 page of the system frame (section "rs232set"): its six
// combos (each labelled by its id + 256) and their keyed lists.
constexpr intptr_t kRs232SpeedId = 20432;
constexpr intptr_t kRs232DataBitsId = 20433;
constexpr intptr_t kRs232StopBitsId = 20434;
constexpr intptr_t kRs232ParityId = 20435;
constexpr intptr_t kRs232FlowId = 20436;
constexpr intptr_t kRs232UseId = 20437;
constexpr int kRs232KeyRows = 3;
constexpr int kRs232UseRows = 2;
extern const option_entry rs232_parity_keys[kRs232KeyRows];
extern const option_entry rs232_flow_keys[kRs232KeyRows];
extern const option_entry rs232_use_keys[kRs232UseRows];

extern const page_descriptor configuration_page;
extern const page_descriptor upgrade_page;
extern const page_descriptor netda_page;
extern const page_descriptor defaultset_page;
extern const page_descriptor rs232set_page;

// ---- The restore-default-password dialog (section "defaultpasswd"): the
// serial number and the security code, each labelled by its id + 256.
constexpr intptr_t kDefaultPasswdSerialId = 12538;
constexpr intptr_t kDefaultPasswdCodeId = 12539;

extern "C" {
// The restore-default-password dialog over parent, on the current display;
// 0 once closed. The login dialog's hidden corner opens it.
int defaultpasswd_create(HWND parent);
}
// The recorder's serial number, read for display's login into out (size
// bytes, always terminated; empty when the recorder does not answer). The
// one place the dialog reads the device information record.
void defaultpasswd_serial_number(int display, char* out, int size);

// The pages' property sheet: a scrolling tab row over the client area.
constexpr DWORD kMaintSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_SCROLL_TABS;

// What the pages ask the recorder.
struct maint_requests {
    int (*read_config_file)(uint8_t* out, int size);
    int (*write_config_file)(const uint8_t* data, int size);
    int (*upgrade_firmware)(const char* path);
    int (*read_rs232)(rs232_config* out);
    int (*write_rs232)(const rs232_config* config);
    int (*baud_rates)(mode_list_entry* list, int port_type);
    int (*net_config)(net_config_record* out);
    int (*nic_info)(const netda_nic_entry* entry, netda_nic_info* out);
    int (*traffic)(const netda_nic_entry* entry, netda_counters* out);
    int (*time_now)(time_of_day* out);
};
const maint_requests& maint_recorder();
// The table must outlive its use; null returns to the simulated recorder's.
void set_maint_recorder(const maint_requests* requests);

// The state of the one open page of a kind (T has an HWND page): made with
// the page's window; when the window goes it is retired, not freed, until
// no handler can still hold it (one waiting in a dialog when the page
// closed: app/core/menu_page.h). The page's tabs reach it from their sheet.
template <class T> class maint_page_state {
  public:
    T* of_tab(HWND tab) const {
        return state_ && state_->page == sheet_tab_owner(tab) ? state_.get() : nullptr;
    }
    T* of_page(HWND page) const { return state_ && state_->page == page ? state_.get() : nullptr; }
    void make(HWND page) {
        Retire();
        state_ = std::make_unique<T>();
        state_->page = page;
    }
    void forget(HWND page) {
        if (of_page(page)) Retire();
    }

  private:
    void Retire() {
        if (state_) retire_page_state(state_.release(), [](void* s) { delete static_cast<T*>(s); });
    }
    std::unique_ptr<T> state_;
};

// A tab that browses a backup device's files: its section, the filter each
// refresh chooses, its free-space text (0: none), and what it shows of its
// buttons for the device.
struct maint_browser {
    const char* section;
    int filter;
    intptr_t free_id;
    void (*show_buttons)(HWND tab);
};
// The file list's columns and its notification callback, once the tab's
// rows are made.
void maint_browser_create(HWND tab, const maint_browser& how, NOTIFPROC notify);
// The filter chosen again and its patterns listed, the devices read again
// and the first one's files shown.
void maint_browser_refresh(HWND tab, const maint_browser& how, device_files& browsed);
// A command of the device or the filter combo: the files shown again; true
// when it was one.
bool maint_browser_command(HWND tab, const maint_browser& how, device_files& browsed,
                           WPARAM command);

// What every maintenance tab's procedure ends in: the Exit button (exit_id)
// closes the frame; the rest goes to the tab's default handling over the
// background painter's.
LRESULT maint_tab_tail(HWND tab, int message, WPARAM wParam, LPARAM lParam,
                       intptr_t exit_id = kPageExitId,
                       background_painter background = ipcmanage_erase_background);

// The tab's statics of ids drawn on the page's own colour (texts beside the
// page's pictures and buttons, without a field's ground).
void maint_page_coloured(HWND tab, const intptr_t* ids, int count);
template <size_t N> void maint_page_coloured(HWND tab, const intptr_t (&ids)[N]) {
    maint_page_coloured(tab, ids, static_cast<int>(N));
}

// The busy cursor while a request runs.
class maint_busy_cursor {
  public:
    maint_busy_cursor();
    ~maint_busy_cursor();
    maint_busy_cursor(const maint_busy_cursor&) = delete;
    maint_busy_cursor& operator=(const maint_busy_cursor&) = delete;
};

// The frame that hosts a page's window (or a tab of it); HWND_INVALID when
// none.
HWND maint_frame_of(HWND window);
// The reboot window of kind (app/core/shutdown_hint.h) over owner with the
// frame disabled behind it and boxes counted as open; it closes only from
// outside, after which everything is given back.
void maint_reboot_window(HWND owner, int kind);
