#include "app/event/wiring.h"

#include "app/core/event_hooks.h"
#include "app/core/menu_page.h"
#include "app/event/copy_channels.h"
#include "app/event/linkage_dialog.h"
#include "app/event/motion_page.h"
#include "app/event/vca_page.h"
#include "app/event/videoloss_page.h"

namespace {

void CopyToChannels(HWND owner, int channel, int mode, big_bit* chosen) {
    copychan_create(owner, channel, mode);
    if (chosen) *chosen = copychan_result;
}

void OpenLinkage(HWND owner, int kind, const linkage_parts& parts) {
    handleset_create(owner, kind, &parts);
}

event_hooks MakeHooks() {
    event_hooks hooks = kEventStandIn;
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
}
