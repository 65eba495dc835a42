/* The live view's windows and the output switch, as the application uses them. */
#ifndef OV_PREVIEW_H
#define OV_PREVIEW_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* Preview modes of a display (get_preview_mode / set_preview_mode). */
#define PREVIEW_MODE_LIVE 0         /* the live view, nothing over it */
#define PREVIEW_MODE_SELECTING 2    /* a window or channel is being picked */
#define PREVIEW_MODE_PLAYBACK 9     /* a clip plays on the display */
#define PREVIEW_MODE_IDLE_CLOSED 11 /* the menus were closed on idle */

/* The live-view (preview) window of a display, or HWND_INVALID. */
HWND GetPreviewWindow(int display);

/* Destroys an over-preview main window and its twin like DestroyMainWindow
 * destroys other main windows; the record is then released with
 * MainWindowThreadCleanup. 1 on success, 0 for anything that is not a live
 * over-preview main window or when the window refuses WMSG_DESTROY. */
BOOL DestroyPreviewWindow(HWND window);

/* Invalidates an over-preview main window, on the auxiliary display its twin
 * on the main display; 0 when there is none. */
int PrevInvalidateRect(HWND window, const RECT* rc, BOOL erase);

/* Switches the GUI to the other output when a switch is allowed. */
void SwitchDispDev(void);

OV_END_DECLS

#endif
