/*
 * Calls the wiring function of each toolkit layer, of the simulated recorder and of each
 * application area in one fixed sequence, on the caller's thread.
 */
#include "main/wiring.h"

#include "app/camera/wiring.h"
#include "app/core/wiring.h"
#include "app/event/wiring.h"
#include "app/network/wiring.h"
#include "app/playback/wiring.h"
#include "app/record/wiring.h"
#include "app/search/wiring.h"
#include "app/storage/wiring.h"
#include "app/system/wiring.h"
#include "app/tools/wiring.h"
#include "app/wizard/wiring.h"
#include "gui/controls/controls.h"
#include "gui/dialogs/dialogs.h"
#include "gui/ime/ime.h"
#include "gui/kernel/app_services.h"
#include "gui/menus/menus.h"
#include "sim/wiring.h"

void WireAllServices() {
    // The toolkit's layers, lowest first.
    WireKernelServices();
    WireControlServices();
    WireDialogServices();
    WireMenuServices();
    WireImeServices();
    // The simulated recorder.
    WireSimServices();
    // The application: its core, then every area, each once.
    WireAppCoreServices();
    // No area is found by itself: a new one needs its include above and its call in this list.
    WirePlaybackServices();
    WireSearchServices();
    WireCameraServices();
    WireEventServices();
    WireRecordServices();
    WireStorageServices();
    WireNetworkServices();
    WireSystemServices();
    WireWizardServices();
    // After this last call main applies the start options and enters simulator_main, so the wiring
    // is complete before BeginGUI runs.
    WireToolServices();
}
