/* Start-up and shut-down of the toolkit. */
#ifndef OV_GUI_H
#define OV_GUI_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* The default window procedures: [0] main windows, [1] dialogs, [2] controls. */
extern WNDPROC __ov_def_proc[3];

/* 0, or the number of the start-up step that failed (the arguments are ignored).
   Returns once the host window is there: BeginGUI, then AwaitGUIWindow. */
int InitGUI(int argc, const char** argv);
/* The whole start-up while the host window is still coming up, which takes
   long on a real display; InitGUI's codes, and a failure has released
   everything. Until AwaitGUIWindow the caller can load what its first
   windows need (pictures are decoded once and kept); what is presented
   meanwhile waits for the window. */
int BeginGUI(int argc, const char** argv);
/* Waits for the window begun: 0 once it is there, else 1 (InitGUI's code of
   the screen step), after everything was released as for a failed InitGUI.
   Main windows are made after it. */
int AwaitGUIWindow(void);
/* Shut-down; code >= 0 first waits for the desktop thread to end. TerminateGUI
   also releases what a failed InitGUI left behind. */
void TerminateGUI(int code);
/* TerminateGUI with minus the absolute value of code (code 0 still waits). */
void ExitGUISafely(int code);

OV_END_DECLS

#endif
