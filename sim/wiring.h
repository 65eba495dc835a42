// Start-up wiring of the simulated device: fills the toolkit's device table
// (ov/services.h) and the display model's (base/display_model.h). The program
// entry and the test support call it before the toolkit starts.
#pragma once

void WireSimServices();
