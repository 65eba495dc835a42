// Seams of the application core: what the live view and the login gate ask
// of the core's own menus, dialogs and windows that do not exist yet. Each
// answers as a dialog that is closed at once: nothing changed. The windows a user
// reaches from the right-click menu open their stand-in (stand_in.h) instead
// of nothing, so a click shows where it leads.
#include "app/core/seams.h"

#include "app/core/display_state.h"
#include "app/core/right_menu.h"
#include "app/core/stand_in.h"
#include "base/display_model.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/core"

extern "C" {

// ---- Application core: every dialog closes at once.
// ---- The pages not built show nothing of their own.
OV_SEAM(void, stand_in_page_create, (HWND), )
OV_SEAM(int, stand_in_frame_open, (HWND owner, const char* key), open_stand_in(owner, key);
        return 0;)
OV_SEAM(void, clear_mainmenu_close_marker, (void), )
OV_SEAM(void, load_shared_bitmaps, (void), )

// ---- The quick menu's other pop-ups: their stand-in opens and the live view
// stays in its normal mode, since nothing of them holds the display.

// ---- No window is closed first on a switch.
OV_SEAM(HWND, get_output_switch_close_window, (int), return HWND_INVALID;)
}
