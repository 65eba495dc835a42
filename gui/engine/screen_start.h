// The screen started in two halves, so that the rest of the start-up (the
// configuration, fonts, resources) runs while the host window comes up, which
// takes long on a real display. InitScreen is both halves at once.
#pragma once

// InitScreen without waiting for the window: the engine runs and the mode is
// set into a frame that can be drawn into; InitScreen's codes.
int BeginScreen(void);
// Waits for the window begun: 0 once it is there; -13 when it could not be
// made. The engine stays until QuitVideoEngine, since other threads may be
// drawing into the frame (InitScreen takes it down, as it always did).
int AwaitScreenWindow(void);
// BeginScreen whose clear of the frame to the key colour goes on beside the
// caller, which must not draw on the screen until FinishScreenClear has
// returned (QuitVideoEngine and a later BeginScreen finish it first).
int BeginScreenClearingBeside(void);
// Waits for a clear that BeginScreenClearingBeside left running; at once
// when there is none. The thread that began the screen calls it.
void FinishScreenClear(void);
