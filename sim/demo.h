// Demonstration run of the parts of the toolkit built so far; stands in for
// the program entry until the simulated recorder starts from it.
#pragma once

int ov_demo_main(int argc, char** argv);
