/* Timers counted in 100-ms steps of the desktop, and the tick count. */
#ifndef OV_TIMER_H
#define OV_TIMER_H

#include "ov/types.h"

OV_BEGIN_DECLS

int SetTimer(HWND window, int id, unsigned int interval);
int KillTimer(HWND window, int id);
int ResetTimer(HWND window, int id, unsigned int interval);
int IsTimerInstalled(HWND window, int id);
int HaveFreeTimer(void);
DWORD GetTickCount(void);

OV_END_DECLS

#endif
