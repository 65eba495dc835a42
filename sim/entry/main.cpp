// Program entry of the simulator.
#include "sim/simulator_main.h"

int main(int argc, char** argv, char** envp) {
    return simulator_main(argc, argv, envp);
}
