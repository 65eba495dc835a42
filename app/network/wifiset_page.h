// The wireless page (section "wifiset") and its two tabs, each a settings
// part of its own (app/core/settings_page.h).
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "app/core/settings_page.h"

constexpr char kWifisetSection[] = "wifiset";

extern const page_descriptor wifiset_page;
extern const settings_part wifiset_wan_part;
extern const settings_part wifiset_wifi_part;

// The WAN tab's controls.
constexpr intptr_t kWifisetHintId = 28352;
constexpr intptr_t kWifisetTypeLabelId = 28353;
constexpr intptr_t kWifisetDialupId = 28354;  // DHCP and static follow
constexpr intptr_t kWifisetAccountId = 28357; // the WAN fields follow
constexpr intptr_t kWifisetStatusId = 28364;
// The Wi-Fi tab's controls.
constexpr intptr_t kWifisetSsidId = 28368;
constexpr intptr_t kWifisetChannelId = 28369;
constexpr intptr_t kWifisetSecurityId = 28370;
constexpr intptr_t kWifisetEncryptionId = 28371;
constexpr intptr_t kWifisetKeyId = 28372;
constexpr intptr_t kWifisetNoteId = 28374;
constexpr intptr_t kWifisetWpsId = 28375;

// The WPS pairing's timer on the Wi-Fi tab: one tick a second.
constexpr int kWpsTimerId = 0x2016;
constexpr int kWpsSeconds = 120;
// The seconds of a running WPS pairing left (0: none runs), and its start
// (tests: the end again).
int wifiset_wps_seconds_left();
void wifiset_wps_reset();
