// Seams of the routines pages share: nothing is shown; a question is
// answered "no" (7).
#include "app/common/message_box.h"
#include "base/seam.h"
#include "ov/msgbox.h"

#define OV_SEAM_OWNER "app/common"

extern "C" {
OV_SEAM(int, ask_yes_no, (HWND, const char*, const char*), return MSGBOX_RESULT_NO;)
OV_SEAM(void, show_no_permission_box, (HWND), )
}
