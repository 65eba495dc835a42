#include "app/system/wiring.h"

#include "app/core/menu_groups.h"
#include "app/system/system.h"

void WireSystemServices() {
    set_menu_area(&kSystemArea);
    set_menu_area(&kMaintenanceArea);
}
