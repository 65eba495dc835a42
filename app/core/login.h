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

// The functions a channel is asked for (has_available_channel): any channel
// answers when the recorder has analog ones; otherwise an active IP channel
// numbered up to 16 (any number for kChannelAny), or for kChannelInstalled
// any IP channel, active or not.
enum channel_kind : int {
    kChannelAny = 0,
    kChannelOsd = 1,
    kChannelColour = 2,
    kChannelPtz = 3,
    kChannelMotion = 4,
    kChannelPrivacy = 5,
    kChannelTamper = 6,
    kChannelVideo = -1, // video loss and encoding
    kChannelInstalled = 11,
    kChannelDiagnosis = 12,
    kChannelVca = 13,
};

// Rights.
int is_channel_right_kind(int right);
big_bit* get_user_channel_rights(int slot, int right, big_bit* out);
int check_user_right(int right, int channel);
int has_available_channel(int kind); // a channel_kind
int has_record_right_on_any_channel(void);
int is_channel_viewable(int channel);
}

// Refills the application's copy of the user table from the middleware.
void refresh_user_table_copy();
// The application's copy of the user table (SIM_USER_COUNT records) as last
// refilled; pages edit a user's rights in it in place.
struct user_record* app_user_table();
