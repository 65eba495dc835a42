// Program entry of the simulator: every folder is wired, then the program runs.
#include "app/tools/strcheck.h"
#include "main/program_folder.h"
#include "main/simulator_main.h"
#include "main/start_options.h"
#include "main/wiring.h"

int main(int argc, char** argv, char** envp) {
    // The resource tree is found from the program's folder, not from
    // wherever it was started.
    enter_program_folder();
    WireAllServices();
    if (apply_start_options(argc, argv) != 0) return 2;
    strcheck_request_tour(strcheck_tour_asked(argc, argv));
    return simulator_main(argc, argv, envp);
}
