// The start-up wizard: a chain of modal pages nested inside one another over
// the start guide on the main display. Each page's Next saves it and opens
// the next page from inside its own loop; a page's creator answers the value
// its dialog ended with, CLOSE_ALL_CODE once the wizard has ended (the close-
// all of its finish ended every page at once), 0 when the operator went back.
#pragma once

#include <cstdint>

#include "ov/types.h"
#include "sim/device.h"

// The pages in the order of the chain; end: past the last.
enum class wizard_page : uint8_t {
    password,
    time,
    wan,
    wifi,
    network,
    platform,
    diskmode,
    disk,
    camera,
    record,
    end,
};
constexpr int kWizardPages = static_cast<int>(wizard_page::end);

// Capability bits the chain routes by: word 248 offers the WAN and Wi-Fi
// pages and the platform page, word 168 the disk-mode page.
constexpr uint32_t kWizardWanFlag = 0x4000;
constexpr uint32_t kWizardPlatformFlag = 0x1000;
constexpr uint32_t kWizardDiskModeFlag = 0x200;

// The page the chain goes to after from on a recorder of this capability
// record (end after the record page).
wizard_page wizard_next_page(wizard_page from, const dev_ability& ability);

// A page's creator: it runs the page over host; the value it ended with.
using wizard_creator = int (*)(HWND host);
// The creator of a page.
wizard_creator wizard_page_creator(wizard_page page);
// Tests put creators of their own in (null: the built one back).
void set_wizard_page_creator(wizard_page page, wizard_creator creator);

// Opens the first page after from over host (pages without a creator are
// passed over); when none is left the wizard finishes. What that page
// answered, CLOSE_ALL_CODE after the finish.
int open_wizard_page_after(wizard_page from, HWND host);

// What every page's Next does once its own save succeeded: the display stays
// in the start-up mode without the idle time-out, the page hides and the next
// page runs over it. CLOSE_ALL_CODE when the wizard ended (the page is being
// closed: nothing more touches it); else the page shows again.
int wizard_next(HWND page, wizard_page from);
// The same without touching the display's mode and idle time-out (the
// platform page's Next leaves them as they are).
int wizard_open_next(HWND page, wizard_page from);

// Ends the wizard: the display's login checked again, the live view back in
// its normal mode with the idle time-out, and every window closed.
void finish_start_wizard(int display);

// The administrator password page over host, for a user other than the
// administrator; the open page (HWND_INVALID: none). Next checks the
// administrator's password (startpasswd_save).
constexpr intptr_t kStartPasswordOldId = 16416;
constexpr intptr_t kStartPasswordSetId = 16417;
constexpr intptr_t kStartPasswordNewId = 16418;
constexpr intptr_t kStartPasswordConfirmId = 16422;
constexpr intptr_t kStartPasswordTipPictureId = 16426;
constexpr intptr_t kStartPasswordTipId = 16427;
constexpr intptr_t kStartPasswordNextId = 4112;
constexpr intptr_t kStartPasswordPreviousId = 4113;
int startpasswd_create(HWND host);
HWND startpasswd_window();
LRESULT startpasswd_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
void startpasswd_save(HWND page);

// The date and time page over host; the open page (HWND_INVALID: none).
int starttime_create(HWND host);
HWND starttime_window();
LRESULT starttime_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);

// The daylight-saving rule of a zone (by its index in time_zone_table), in
// the byte order of the general settings record: start and end rule (month,
// week of the month, weekday, hour) and the bias in minutes. A zone without
// daylight saving has an all-zero row.
struct zone_dst_rule {
    uint8_t start[4];
    uint8_t end[4];
    uint16_t bias;
};
static_assert(sizeof(zone_dst_rule) == 10);
const zone_dst_rule& zone_dst_rule_of(int zone);

// The pages after the date page, each over host: the value it ended with
// (as above); the open page (HWND_INVALID: none).
int startwan_create(HWND host);
HWND startwan_window();
LRESULT startwan_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
int startwifi_create(HWND host);
HWND startwifi_window();
LRESULT startwifi_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
int startnetset_create(HWND host);
HWND startnetset_window();
LRESULT startnetset_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
int startplatformset_create(HWND host);
HWND startplatformset_window();
LRESULT startplatformset_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
int startdiskmode_create(HWND host);
HWND startdiskmode_window();
LRESULT startdiskmode_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
int startdisk_create(HWND host);
HWND startdisk_window();
LRESULT startdisk_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
int startcamera_create(HWND host);
HWND startcamera_window();
LRESULT startcamera_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
int startrecord_create(HWND host);
HWND startrecord_window();
LRESULT startrecord_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);

// The network page's check of its fields (check_only: a switch of the
// working mode or NIC asks only whether the shown fields pass, 0) or its
// write (the recorder's answer); any other answer is the first refusal, for
// report_network_result.
int startnetset_collect(int display, HWND page, bool check_only);
