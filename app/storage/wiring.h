// What the storage area hands the application core at start-up: the HDD frame.
#pragma once

void WireStorageServices();
