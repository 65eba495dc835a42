// The wizard's one-touch array page: an array name, and Next sets the
// adapter's arrays up in one go before the disk page. The chain does not
// open it on any recorder it knows.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr intptr_t kStartOneTouchNoteId = 20080;
constexpr intptr_t kStartOneTouchNameId = 20081;
constexpr intptr_t kStartOneTouchPreviousId = 20082;
constexpr intptr_t kStartOneTouchNextId = 20083;

// Runs the page over host; the value its dialog ended with (as every
// wizard page's creator answers).
int startoneconfig_create(HWND host);
