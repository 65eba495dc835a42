/* Start-up and shut-down of the toolkit. */
#ifndef OV_GUI_H
#define OV_GUI_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* The default window procedures: [0] main windows, [1] dialogs, [2] controls. */
extern WNDPROC __ov_def_proc[3];

/* The display the calling code draws to, and whether a display index names
   an auxiliary output. */
extern int CurrentDisplayIndex;
int IsAuxOutput(int display);

/* 0, or the number of the start-up step that failed (the arguments are ignored). */
int InitGUI(int argc, const char** argv);
/* Shut-down; code >= 0 first waits for the desktop thread to end. TerminateGUI
   also releases what a failed InitGUI left behind. */
void TerminateGUI(int code);
/* TerminateGUI with minus the absolute value of code (code 0 still waits). */
void ExitGUISafely(int code);

OV_END_DECLS

#endif
