/* The live view's windows and the output switch, as the application uses them. */
#ifndef OV_PREVIEW_H
#define OV_PREVIEW_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* Preview modes of a display (get_preview_mode / set_preview_mode): what the
   live view is doing; the desktop reads them for input, idle and painting. */
#define PREVIEW_MODE_LIVE 0          /* the live view, nothing over it */
#define PREVIEW_MODE_START_UP 1      /* start-up and the start guide */
#define PREVIEW_MODE_SELECTING 2     /* a rectangle, window or channel is being picked */
#define PREVIEW_MODE_COLOR_PANEL 3   /* the colour panel is open */
#define PREVIEW_MODE_PLAYBACK 9      /* a clip plays on the display */
#define PREVIEW_MODE_ZOOM 10         /* the digital-zoom rectangle */
#define PREVIEW_MODE_IDLE_CLOSED 11  /* the menus were closed on idle */
#define PREVIEW_MODE_SHUTDOWN 12     /* the shutdown hint is up */
#define PREVIEW_MODE_AREA_DRAWING 13 /* a smart-search area is being drawn */
#define PREVIEW_MODE_OUTPUT_MODE 17  /* the output-mode window is open */
#define PREVIEW_MODE_COPY_DIALOG 18  /* the colour panel's copy-to-channels dialog */
#define PREVIEW_MODE_STRATEGY 19     /* the preview-strategy window or string-check tool */
#define PREVIEW_MODE_ACTIVATION 20   /* the activation and guide flow */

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
