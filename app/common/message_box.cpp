// The message-box routines. Every text from the language tables that is used
// as a format is checked against the arguments the call supplies first: a
// translation with other conversions is shown as it stands, unformatted.
#include "app/common/message_box.h"

#include "app/common/captions.h"
#include "app/common/option_tables.h"

#include <cstdio>
#include <cstring>

#include "base/big_bit.h"
#include "base/format_check.h"
#include "base/display_model.h"
#include "ov/input.h"
#include "ov/msgbox.h"
#include "ov/resource.h"
#include "sim/device.h"

namespace {

constexpr DWORD kStyleQuestion = MSGBOX_ICON_QUESTION | MSGBOX_YES_NO;
// The middleware's plain failure: it names no cause.
constexpr int32_t kPlainFailure = -1;

const char* Text(const char* section, const char* key) {
    return find_caption(section, key);
}

// Copies text (cut to max characters) into out; out is max + 1 bytes.
void CopyCut(char* out, int max, const char* text) {
    // The size given to snprintf includes the terminator, hence max + 1. Null gives an empty text.
    snprintf(out, static_cast<size_t>(max) + 1, "%s", text ? text : "");
}

// found tells a missing caption from an empty one. Routines that ask with a key go by their text
// and accept an empty title; those given a finished text, an option value or a code show nothing
// without a title.
struct Title {
    char text[kMsgTitleMax + 1] = {};
    bool found = false;
};

Title FetchTitle() {
    Title t;
    const char* caption = Text("commons", "attention");
    t.found = caption != nullptr;
    CopyCut(t.text, kMsgTitleMax, caption);
    return t;
}

int Show(HWND owner, const char* text, const Title& title, DWORD style) {
    return MessageBox(owner, text, title.text, style);
}

// The set is zeroed first, so a read that fills nothing counts no camera. The one caller asks just
// whether the sum is above zero.
int AddedIpCameras() {
    big_bit active;
    big_bit_zero(&active);
    sim_get_ip_channel_set(&active);
    int count = 0;
    for (uint32_t i = 0; i < 256; ++i)
        count += big_bit_check(&active, i);
    return count;
}

} // namespace

extern "C" {

int show_msg_box(HWND owner, const char* section, const char* key, int style) {
    const Title title = FetchTitle();
    const char* text = Text(section, key);
    if (!text) return 0;
    return Show(owner, text, title, static_cast<DWORD>(style));
}

// The reverse of show_msg_box: a null text still gives a box, an empty one, while a missing title
// gives none.
int show_msg_box_text(HWND owner, const char* text, int style) {
    const Title title = FetchTitle();
    if (!title.found) return 0;
    return Show(owner, text ? text : "", title, static_cast<DWORD>(style));
}

void show_option_msg_box(HWND owner, const char* section, const option_entry* table, int rows,
                         int32_t value) {
    const Title title = FetchTitle();
    if (!title.found) return;
    char text[kMsgTextLongMax + 1] = {};
    lookup_option_caption(section, table, rows, value, text, sizeof text);
    Show(owner, text, title, kMsgBoxInfo);
}

int ask_yes_no(HWND owner, const char* section, const char* key) {
    const Title title = FetchTitle();
    const char* text = Text(section, key);
    // -1 keeps a missing text apart from both answers. It is nonzero like them, so a caller has to
    // compare with the yes value.
    if (!text) return -1;
    return Show(owner, text, title, kStyleQuestion);
}

int ask_yes_no_text(HWND owner, const char* text) {
    const Title title = FetchTitle();
    if (!title.found) return -1;
    return Show(owner, text ? text : "", title, kStyleQuestion);
}

// The flag is raised before Show, which returns with the answer, so it is set while the box is
// open. Yes returns early and skips the clearing; any other result, or a missing text, falls
// through to it.
int confirm_msg_box(HWND owner, const char* section, const char* key) {
    const Title title = FetchTitle();
    const char* text = Text(section, key);
    if (text) {
        SetPowerKeyDownFlag(1);
        if (Show(owner, text, title, kStyleQuestion) == MSGBOX_RESULT_YES) return 1;
    }
    SetPowerKeyDownFlag(0);
    return 0;
}

int show_range_hint_box(HWND owner, const char* section, const char* key, const char* minimum,
                        const char* maximum) {
    const Title title = FetchTitle();
    const char* field = Text(section, key);
    if (!field) return 0;
    const char* format = Text("commons", "exceedrange_hint");
    char text[kMsgTextShortMax + 1] = {};
    const char* lo = minimum ? minimum : "";
    const char* hi = maximum ? maximum : "";
    if (format) {
        // A right-to-left text takes its arguments in reverse: bounds 1 and 9 are passed as 9, 1,
        // field instead of field, 1, 9. All three are strings, so the check of the format cannot
        // notice a wrong order.
        if (is_rtl_text_language())
            FormatChecked(text, sizeof text, format, "sss", hi, lo, field);
        else
            FormatChecked(text, sizeof text, format, "sss", field, lo, hi);
    }
    Show(owner, text, title, kMsgBoxInfo);
    return 0;
}

int show_range_error_box(HWND owner, const char* section, const char* key, uint32_t minimum,
                         uint32_t maximum) {
    // Equal bounds pass. The numbers become text below because the hint box takes strings.
    if (minimum > maximum) return -1;
    char lo[16], hi[16];
    snprintf(lo, sizeof lo, "%d", static_cast<int>(minimum));
    snprintf(hi, sizeof hi, "%d", static_cast<int>(maximum));
    return show_range_hint_box(owner, section, key, lo, hi);
}

void show_name_hint_box(HWND owner, const char* section, const char* key) {
    const Title title = FetchTitle();
    char field[kMsgFieldMax + 1] = {};
    // The field name is cut to 63 characters, which leaves most of the 255 for the sentence around
    // it. A missing name counts as empty, where show_range_hint_box would show no box.
    CopyCut(field, kMsgFieldMax, Text(section, key));
    char text[kMsgTextLongMax + 1] = {};
    FormatChecked(text, sizeof text, Text("commons", "name_hint"), "s", field);
    Show(owner, text, title, kMsgBoxInfo);
}

void show_valid_wanted_box(HWND owner, const char* section, const char* key) {
    const Title title = FetchTitle();
    const char* field = Text(section, key);
    const char* format = Text("commons", "validwanted");
    char text[kMsgTextShortMax + 1] = {};
    // Without the field name or the format, the text stays empty and the box still appears.
    if (field && format) FormatChecked(text, sizeof text, format, "s", field);
    Show(owner, text, title, kMsgBoxInfo);
}

// section and key are tested for null before strcmp, which cannot take it. The plain failure
// changes the text for this one key; under another key, -1 is formatted like any code.
int show_code_msg_box(HWND owner, const char* section, const char* key, int32_t code) {
    const Title title = FetchTitle();
    if (!title.found) return 0;
    // A save refused without a cause reads as every other refused save,
    // not with a number that tells the user nothing.
    if (code == kPlainFailure && section && key && strcmp(section, "commons") == 0 &&
        strcmp(key, "savefailed_code") == 0) {
        const char* plain = Text(section, "savefailed");
        return Show(owner, plain ? plain : "", title, kMsgBoxError);
    }
    char text[kMsgTextShortMax + 1] = {};
    FormatChecked(text, sizeof text, Text(section, key), "d", static_cast<int>(code));
    return Show(owner, text, title, kMsgBoxError);
}

int show_no_channel_box(HWND owner) {
    const bool analog = g_dev_ability && g_dev_ability->analog_channels != 0;
    // The IP channel set is read only when no analog channel is known. The hint to add cameras
    // therefore needs both kinds to be missing.
    const char* key = analog || AddedIpCameras() > 0 ? "noavailablechan" : "addipc_hint";
    show_msg_box(owner, "mainmenu", key, static_cast<int>(kMsgBoxInfo));
    return 0;
}

int show_no_permission_box(HWND owner) {
    const int result = show_msg_box(owner, "commons", "permission", static_cast<int>(kMsgBoxInfo));
    // Cleared once the box has been answered, and also when a missing text meant no box.
    SetPowerKeyDownFlag(0);
    return result;
}

int ask_shutdown(HWND window) {
    return ask_yes_no(window, "commons", "shutdownhint");
}

} // extern "C"
