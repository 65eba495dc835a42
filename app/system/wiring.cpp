#include "app/system/wiring.h"

#include "app/core/menu_groups.h"
#include "app/system/system.h"

void WireSystemServices() {
    set_menu_frame_source(kGroupSystem, menu_frame_source{systemmenu_permission, systemmenu_open});
    set_menu_frame_source(kGroupMaintenance,
                          menu_frame_source{maintenancemenu_permission, maintenancemenu_open});
}
