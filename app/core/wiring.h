// Start-up wiring of the application core: fills the toolkit's application
// table (ov/services.h). The wiring list (main/wiring.h) calls it before the
// toolkit starts.
#pragma once

void WireAppCoreServices();
