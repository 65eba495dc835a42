// Program entry of the simulator.
#include "sim/demo.h"

int main(int argc, char** argv) { return ov_demo_main(argc, argv); }
