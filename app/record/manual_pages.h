// The manual frame's record and snapshot pages.
#pragma once

#include <cstdint>

#include "app/core/settings_page.h"

// The record page's one-touch all-day rows.
constexpr intptr_t kManualTimingId = 20098;
constexpr intptr_t kManualMotionId = 20099;

extern const page_descriptor manualrecord_page;
extern const page_descriptor manualsnapshot_page;
