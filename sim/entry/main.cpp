// Program entry of the simulator: every layer fills the services tables of the
// layers below it, then the program starts.
#include "app/camera/wiring.h"
#include "app/core/strcheck.h"
#include "app/core/wiring.h"
#include "gui/controls/controls.h"
#include "gui/dialogs/dialogs.h"
#include "gui/ime/ime.h"
#include "gui/kernel/app_services.h"
#include "gui/menus/menus.h"
#include "sim/simulator_main.h"
#include "sim/wiring.h"

int main(int argc, char** argv, char** envp) {
    WireKernelServices();
    WireControlServices();
    WireDialogServices();
    WireMenuServices();
    WireImeServices();
    WireSimServices();
    WireAppCoreServices();
    WireCameraServices();
    strcheck_request_tour(strcheck_tour_asked(argc, argv));
    return simulator_main(argc, argv, envp);
}
