// The plate picture's overlay order: a small centred modal dialog listing
// the chosen overlay items in their order, each row with a move-up and a
// move-down cell. It works on a copy; OK writes the copy back into the list
// it was given, Cancel leaves that list as it was.
#pragma once

#include <cstdint>

#include "app/event/vlpr_dialog.h"
#include "ov/types.h"

constexpr const char* kOverlayOrderSection = "overlayorder";
constexpr intptr_t kOverlayOrderListId = 20512;

// Runs the dialog over host on order; 0 always.
int overlayorder_create(HWND host, uint8_t (&order)[kVlprOrderBytes]);
