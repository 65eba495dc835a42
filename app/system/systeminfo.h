// The system information page of the maintenance frame (section
// "systeminfo"): a read-only sheet of the device's identity (name, model,
// serial number, version and its QR code), the state of every channel, its
// recording (refreshed each second), the local alarm inputs and outputs, the
// WAN and Wi-Fi links on a recorder that has them, the network interfaces
// and the disks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/menu_page.h"
#include "ov/ctrl/listview.h"
#include "ov/types.h"
#include "sim/device.h"
#include "sim/status.h"

constexpr const char* kSysinfoSection = "systeminfo";

// The device tab: value statics (their labels are id + 256).
constexpr intptr_t kSysinfoNameId = 20736;
constexpr intptr_t kSysinfoModelId = 20737;
constexpr intptr_t kSysinfoSerialId = 20738;
constexpr intptr_t kSysinfoVersionId = 20739;
constexpr intptr_t kSysinfoQrTipId = 20742;
// The status lists.
constexpr intptr_t kChannelListId = 20752;
constexpr intptr_t kRecordListId = 20768;
constexpr intptr_t kAlarmListId = 20784;
constexpr intptr_t kNetListId = 20800;
constexpr intptr_t kDiskListId = 20816;
constexpr intptr_t kDiskTotalId = 20817;
constexpr intptr_t kDiskFreeId = 20818;
// The WAN tab's values and refresh.
constexpr intptr_t kWanTypeId = 20992;
constexpr intptr_t kWanStateId = 20993;
constexpr intptr_t kWanIpv4Id = 20994;
constexpr intptr_t kWanMaskId = 20995;
constexpr intptr_t kWanGatewayId = 20996;
constexpr intptr_t kWanMacId = 20997;
constexpr intptr_t kWanPreferredDnsId = 20998;
constexpr intptr_t kWanAlternateDnsId = 20999;
constexpr intptr_t kWanRefreshId = 21000;
// The Wi-Fi tab's values, device list and refresh.
constexpr intptr_t kWifiSsidId = 21008;
constexpr intptr_t kWifiChannelId = 21009;
constexpr intptr_t kWifiSecurityId = 21010;
constexpr intptr_t kWifiGatewayId = 21011;
constexpr intptr_t kWifiVersionId = 21012;
constexpr intptr_t kWifiListId = 21013;
constexpr intptr_t kWifiRefreshId = 21014;
// The frame's entry the tabs lead back to with Left.
constexpr intptr_t kSysinfoFrameFocusId = 20751;

// The record tab's refresh: once a second.
constexpr int kRecordStatusTimer = 8210;
constexpr int kRecordStatusInterval = 10;
// IP channels whose bit rate the record tab follows.
constexpr int kBitRateHistory = 64;
// The record list's columns.
constexpr int kRecordColumnCount = 9;

// What the record tab last wrote into one of its rows: a refresh sends the
// list only the cells whose text or colour changed since.
struct record_row_shown {
    HLVROW row = nullptr; // the row written (null: nothing known)
    uint32_t colour = 0;
    std::array<std::string, kRecordColumnCount> texts;
};

// Capability bits the page reads (word 248).
constexpr uint32_t kNetIpv6 = 0x4;
constexpr uint32_t kNetBonding = 0x8;
constexpr uint32_t kNetPppoe = 0x100;
constexpr uint32_t kNetWireless = 0x4000;
// The Wi-Fi tab's place among the tabs of a recorder with the WAN and Wi-Fi
// tabs: its first showing reads the link again.
constexpr int kWifiTabIndex = 5;

// What the page asks the recorder: the middleware, or a test's double.
struct status_source {
    int (*read_qrcode)(int32_t login, uint8_t* map, int32_t* size);
    int (*read_channel)(int channel, channel_state* out);
    int (*read_record)(int channel, record_stream_answer* out);
    int (*read_resolution)(int channel, channel_resolution* out);
    int (*read_alarm_in)(int input, alarm_in_state* out);
    int (*read_alarm_out)(int output, alarm_out_state* out);
    int (*read_wan)(wan_status_answer* out);
    int (*read_wifi)(wifi_status_answer* out);
    int (*read_dns)(net_dns_answer* out);
    int (*read_nic)(net_nic_answer* out);
    int (*read_interface)(int nic, char* address, char* mask, char* gateway);
};
// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_status_source(const status_source* source);
const status_source& status_calls();

// What the page keeps while it is open.
struct systeminfo_state {
    HWND record_tab = HWND_INVALID; // the tab the refresh timer belongs to
    HWND disk_tab = HWND_INVALID;
    // The QR code: where its top-left module goes and a module's side.
    int qr_x = 0, qr_y = 0, qr_module = 0;
    bool wifi_refresh_pending = false;
    // Per IP channel, the stream's byte counter at the last refresh (0: none
    // yet).
    std::array<uint64_t, kBitRateHistory> byte_counters{};
    // The record list's rows as last written, in list order.
    std::vector<record_row_shown> record_rows;
};
// The page's state from any of its tabs or the page; null for another
// window.
systeminfo_state* systeminfo_state_of(HWND window);

extern const page_descriptor systeminfo_page;

// ---- The tabs.
LRESULT systeminfo_device_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT systeminfo_chanstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT systeminfo_recordstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT systeminfo_alarmstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT systeminfo_wanstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT systeminfo_wifistatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT systeminfo_netstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT systeminfo_hddstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);

// What every tab does with the messages it leaves: the page background,
// Exit closing the frame, the sheet's leave query answered yes.
LRESULT systeminfo_tab_tail(HWND tab, int message, WPARAM wParam, LPARAM lParam);
// A tab's Exit at the foot; a tab's list at its layout key, with a list
// callback that does nothing.
void systeminfo_create_exit(HWND tab, const char* key);
HWND systeminfo_create_list(HWND tab, intptr_t id, const char* key);
// A labelled value (a label static and the value static beside it).
void systeminfo_create_value(HWND tab, intptr_t id, const char* key);
// The height of a status list's row on the current display.
int systeminfo_row_height();

// The record tab's lines: a full fill empties the list and adds one row
// per channel; a refresh rewrites the rows there are, frozen while it does,
// sending the list only the cells that changed since it last wrote them.
void systeminfo_fill_recordstatus(HWND tab, bool refresh);
// The rate of an IP channel's stream between two refreshes, in kbit/s:
// (counter - previous) x 8 / 1024; 0 on the first sample and whenever the
// counter did not grow (a restarted stream counts from 0 again).
uint64_t systeminfo_ip_rate(uint64_t previous, uint64_t counter);
// The Wi-Fi tab reads the link again (its channel and device list).
void systeminfo_wifi_refresh(HWND tab);
// The disk tab follows a disk change: every disk (kind 1) or one.
void systeminfo_on_disk_changed(HWND tab, int disk, int kind);
// Draws the device's QR code, when the recorder gives one, for display.
void systeminfo_draw_qrcode(HWND tab, HDC dc, int display);
