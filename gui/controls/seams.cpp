// Seams of the control code: no caret, no edit host.
#include "base/seam.h"
#include "gui/controls/controls.h"

#define OV_SEAM_OWNER "gui/controls"

// Carets: the default blink time; nothing is hidden, shown or drawn.
OV_SEAM(int, CaretBlinkTimeOf, (HWND), return 500;)
extern "C" {
OV_SEAM(int, HideCaret, (HWND), return 0;)
OV_SEAM(int, ShowCaret, (HWND), return 0;)
OV_SEAM(void, PrepareCaretImage, (CaretRecord*), )
OV_SEAM(void, BlinkCaret, (HWND), )
// Edit controls: no window hosts one.
OV_SEAM(int, GetEditHostKind, (HWND), return 0;)
}
