/*
 * Fills the event area's hook table and hands it, with the area's five pages, to the core. Other
 * areas then reach the dialogs through the table's function pointers, not by including the event
 * headers. The table is built once during static initialisation and lives as long as the program,
 * so passing its address on is enough.
 */
#include "app/event/wiring.h"

#include "app/core/event_hooks.h"
#include "app/core/menu_page.h"
#include "app/event/alarm_page.h"
#include "app/event/alarm_ports.h"
#include "app/event/copy_channels.h"
#include "app/event/event_list.h"
#include "app/event/exception_page.h"
#include "app/event/linkage_dialog.h"
#include "app/event/motion_page.h"
#include "app/event/vca_page.h"
#include "app/event/videoloss_page.h"
#include "base/display_model.h"

namespace {

void CopyToChannels(HWND owner, int channel, int mode, big_bit* chosen) {
    copychan_create(owner, channel, mode);
    // A null chosen means the caller does not want the result.
    if (chosen) *chosen = copychan_result;
}

// The alarm window's Set: the list works on the recorder's record.
void OpenExceptionSettings(HWND owner, int display) {
    // Cleared before the window is created. A display outside 0 to 3, such as -1, uses the current
    // display's slot.
    eventset_use_page_cache[display >= 0 && display <= 3 ? display
                                                         : static_cast<int>(CurrentDisplayIndex)] =
        0;
    eventset_create(owner);
}

void OpenLinkage(HWND owner, int kind, const linkage_parts& parts) {
    handleset_create(owner, kind, &parts);
}

event_hooks MakeHooks() {
    event_hooks hooks = kEventStandIn;
    hooks.has_alarm_inputs = has_alarm_inputs;
    hooks.has_alarm_outputs = has_alarm_outputs;
    hooks.open_exception_settings = OpenExceptionSettings;
    hooks.copy_to_channels = CopyToChannels;
    hooks.open_linkage = OpenLinkage;
    return hooks;
}

const event_hooks kEvent = MakeHooks();

} // namespace

void WireEventServices() {
    set_event_hooks(&kEvent);
    register_menu_page(&videolossset_page);
    register_menu_page(&motionset_page);
    register_menu_page(&vcadetectionset_page);
    register_menu_page(&exceptionset_page);
    register_menu_page(&alarmset_page);
}
