// The plate recognition settings of the smart detection page: a centred
// modal dialog of three tabs over the plate kind's record in memory (the
// current scene's name, lane count and province; the capture picture's
// quality or size, the text items overlaid on it and their colours; the
// monitor point's numbers and name). Each tab stores its own controls on its
// OK or Apply; the page's Apply writes the record later.
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"
#include "ov/types.h"

constexpr const char* kVlprSection = "vlprset";

enum : intptr_t {
    kVlprRuleNumberId = 20528,
    kVlprSceneNumberId = 20529,
    kVlprSceneNameId = 20530,
    kVlprLanesId = 20531,
    kVlprProvinceId = 20532,
    kVlprQualityId = 20544,
    kVlprSizeId = 20545,
    kVlprOverlayId = 20546,
    kVlprFontColourId = 20547,
    kVlprBackColourId = 20548,
    kVlprFirstItemId = 20550, // the ten overlay item boxes, in table order
    kVlprOrderId = 20560,
    kVlprMonitorDeviceId = 20576,
    kVlprMonitorPointId = 20577,
    kVlprMonitorNameId = 20578,
    kVlprQualityModeId = 20800,
    kVlprSizeModeId = 20801,
    kVlprQualitySpinId = 21056,
};

// The overlay items: the key (box caption and order caption) and the code
// the order list holds.
constexpr int kVlprOverlayItems = 10;
extern const option_entry vlpr_overlay_items[kVlprOverlayItems];
// The provinces in list order: "typecfg" caption key and code.
constexpr int kVlprProvinces = 35;
extern const option_entry vlpr_province_options[kVlprProvinces];

// The overlay order list of the plate kind's parameters: 50 item codes,
// packed from byte 0, 0 for a free byte.
constexpr int kVlprOrderBytes = 50;

// Adds code after the last used byte of order (nothing when it is there
// already); removes its first occurrence, closing the gap.
void vlprset_order_add(uint8_t (&order)[kVlprOrderBytes], uint8_t code);
void vlprset_order_remove(uint8_t (&order)[kVlprOrderBytes], uint8_t code);

// Runs the dialog over host (the page's tab): 1 when the current scene's
// lane count changed (the scene's default geometry is then rebuilt), else 0.
int vlprset_create(HWND host);
