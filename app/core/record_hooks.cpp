#include "app/core/record_hooks.h"

#include "app/common/message_box.h"
#include "app/common/rights.h"
#include "app/core/login.h"
#include "app/core/registered_hooks.h"

namespace {

// One-touch all-day recording: the login, the right, the channels and the
// question; starting the recording itself is the record area's.
void AllDayRecordStandIn(HWND owner, const char* question) {
    if (!ensure_login(owner)) return;
    if (!check_user_right(static_cast<int>(kRightLocalParameters), -1)) {
        show_no_permission_box(owner);
        return;
    }
    if (!has_available_channel(kChannelAny)) {
        show_no_channel_box(owner);
        return;
    }
    ask_yes_no(owner, "preview", question);
}

} // namespace

const record_hooks kRecordStandIn{
    [](int, HWND owner) { AllDayRecordStandIn(owner, "startrec_timing_hint"); },
    [](int, HWND owner) { AllDayRecordStandIn(owner, "startrec_motion_hint"); },
};

namespace {
constinit registered_hooks<record_hooks> g_hooks{&kRecordStandIn};
} // namespace

const record_hooks& area_record() {
    return g_hooks.get();
}

void set_record_hooks(const record_hooks* hooks) {
    g_hooks.set(hooks);
}
