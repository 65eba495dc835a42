// Options of the simulator's command line that set the simulated recorder's
// state before it starts.
#pragma once

// "--language en" or "--language zh" (also "--language=zh"): the language the
// recorder has stored, so that it starts in it (the Chinese fonts load only
// for a recorder that starts in Chinese or changes to it). Other arguments
// are left to their readers. Answers 0, or -1 after printing what was wrong.
int apply_start_options(int argc, char** argv);
