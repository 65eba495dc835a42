// The camera menu's privacy mask page: up to four zones of a channel's
// picture covered, drawn over the small live view with the area editor,
// each in its own colour, and masking switched on or off per channel. A
// settings page (app/core/settings_page.h) with the channel edit cache; Copy
// carries the masking switch and the zones.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"

constexpr const char* kPrivacysetSection = "privacyset";

enum : intptr_t {
    kPrivacyChannelId = 19232,
    kPrivacyEnableId = 19233,
    kPrivacyFillId = 19234,
    kPrivacyClearId = 19235,
    kPrivacyClearZonesId = 19236,
    kPrivacyZone1Id = 19237, // zones 1..4: 19237..19240
};

// The channel record's privacy fields.
constexpr size_t kPrivacyEnableOffset = 2668; // u32
constexpr size_t kPrivacyAreaOffset = 2672;   // the 768-byte zone union
constexpr size_t kPrivacyFieldsEnd = 3440;

extern const page_descriptor privacyset_page;
