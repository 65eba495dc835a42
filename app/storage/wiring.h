// What the storage area hands the application core at start-up: the HDD frame,
// the disk detection page of the maintenance frame and the storage hooks.
#pragma once

void WireStorageServices();
