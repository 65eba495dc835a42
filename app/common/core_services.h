// What the shared page routines ask of the application core: the display's
// context and user, channel rights, the language direction and the last
// language switch. app/common sits below app/core, so the core fills this
// table at start-up (WireAppCoreServices); unset entries answer as a
// recorder with nobody logged in and a left-to-right language would.
#pragma once

#include "base/big_bit.h"

struct AppCommonCoreServices {
    void (*refresh_display_context)(int display);
    int (*display_user_slot)(int display);
    big_bit* (*get_user_channel_rights)(int slot, int right, big_bit* out);
    int (*is_rtl_language)();
    int (*get_last_language_change)();
};

void SetAppCommonCoreServices(const AppCommonCoreServices& services);
const AppCommonCoreServices& CoreServices();
