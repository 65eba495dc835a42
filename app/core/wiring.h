// Start-up wiring of the application core: fills the toolkit's application
// table (ov/services.h) and the program main's (sim/simulator_main.h). The
// program entry and the test support call it before the toolkit starts.
#pragma once

void WireAppCoreServices();
