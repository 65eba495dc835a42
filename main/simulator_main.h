// The program's main after the C run time's start-up: the capability record,
// the display model, the toolkit, the live-view window and the main thread's
// message loop.
#pragma once

// 0 after a normal end or when the capability record wants no GUI, 1 when the
// toolkit does not start, 3 when the live-view window cannot be created. The
// arguments are not read.
int simulator_main(int argc, char** argv, char** envp);

// Says on standard error which step of the toolkit's start-up failed, its
// code and the file or configuration section at fault when one is known.
void report_start_up_failure(int code);
