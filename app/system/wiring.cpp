/*
 * Registers two menu areas by address, then passes defaultpasswd_create to the login dialog as its
 * restore hook.
 */
#include "app/system/wiring.h"

#include "app/core/login_dialog.h"
#include "app/core/menu_groups.h"
#include "app/system/maint_pages.h"
#include "app/system/system.h"

void WireSystemServices() {
    set_menu_area(&kSystemArea);
    set_menu_area(&kMaintenanceArea);
    set_login_restore_dialog(defaultpasswd_create);
}
