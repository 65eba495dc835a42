// The program's entry after the C run time's start-up.
#pragma once

// 0 after a normal end or when the capability record wants no GUI, 1 when the
// toolkit does not start, 3 when the live-view window cannot be created. The
// arguments are not read.
int simulator_main(int argc, char** argv, char** envp);

struct MainWindowCreateInfo;

// What the program main asks of the application above it: the creation record
// of the live-view window. The application fills it at start-up
// (WireAppCoreServices); without it there is no live view (main returns 3).
struct SimAppServices {
    void (*init_live_view_info)(MainWindowCreateInfo* info);
};
// Null entries keep their defaults.
void SetSimAppServices(const SimAppServices& services);
