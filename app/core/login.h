// The login gate every menu passes, and the rights questions of menus and
// pages, for the user logged in on the current display.
#pragma once

#include <cstdint>

#include "app/common/rights.h"
#include "base/big_bit.h"
#include "ov/types.h"

extern "C" {
// Login state.
void set_display_login(int display, int slot, int handle);
int is_user_record_missing(void);
int is_logged_out(void);
int ensure_login(HWND owner);
int revalidate_display_login(int display, int handle);

// Rights.
int is_channel_right_kind(int right);
big_bit* get_user_channel_rights(int slot, int right, big_bit* out);
int check_user_right(int right, int channel);
int has_available_channel(int kind);
int has_record_right_on_any_channel(void);
int is_channel_viewable(int channel);
}

// Refills the application's copy of the user table from the middleware.
void refresh_user_table_copy();
