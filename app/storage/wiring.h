// What the storage area hands the application core at start-up: the HDD frame
// and the disk-detection tests.
#pragma once

void WireStorageServices();
