#include "app/storage/wiring.h"

#include "app/core/menu_groups.h"
#include "app/storage/storage.h"

void WireStorageServices() {
    set_menu_frame_source(kGroupDisk, menu_frame_source{diskmenu_permission, diskmenu_open});
}
