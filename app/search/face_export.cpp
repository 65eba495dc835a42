/*
 * Starts the exports of a results page: it reads the page's check boxes into the state shared
 * through faceresult_exports, checks that something is chosen, and opens the export dialog for the
 * matching kind. Exporting everything goes straight to the dialog. Exporting a selection first
 * drops the entries on channels the user may not back up.
 */
#include "app/search/face_export.h"

#include <string>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/message_box.h"
#include "app/common/rights.h"
#include "app/core/login.h"
#include "app/search/export_dialog.h"
#include "app/search/face_results.h"
#include "base/format_check.h"
#include "ov/ctrl/button.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "faceresult";
// Channels past the IP channels by this much are not named.
constexpr int kNamedChannelsPastIp = 64;
constexpr int kAnswerYes = 6;
constexpr int kQuestionSize = 480;

// A box's check state: 1 checked, 0 not, -1 no such box.
int CheckOf(HWND page, intptr_t id) {
    const HWND box = GetDlgItem(page, id);
    if (!IsWindow(box)) return -1;
    return static_cast<int>(SendMessage(box, BUTTON_GET_CHECK, 0, 0)) == BUTTON_CHECKED ? 1 : 0;
}

// Refreshes the shared options from the page before testing them, so the export that follows works
// with the current boxes.
bool NothingChosen(HWND page) {
    faceresult_read_export_options(page);
    const faceresult_export_state& s = faceresult_exports();
    if (s.content != kContentNone || s.plate_info != 0) return false;
    show_msg_box(page, "commons", "export_selectnone_hint", kMsgBoxInfo);
    return true;
}

// export_kind has to be set before export_create, which reads it as the dialog opens. The arrow
// replaces the wait cursor set while the selection was checked.
void OpenExport(HWND page, int kind) {
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    export_kind = kind;
    export_create(page);
}

} // namespace

extern "C" {

void faceresult_read_export_options(HWND page) {
    faceresult_export_state& s = faceresult_exports();
    s.content = export_content_type(CheckOf(page, kFaceExportPicturesId),
                                    CheckOf(page, kFaceExportRecordsId));
    // A missing box (-1) counts as unchecked here.
    s.plate_info = CheckOf(page, kFaceExportPlateInfoId) == 1 ? 1 : 0;
}

void faceresult_export_all(HWND page) {
    if (NothingChosen(page)) return;
    export_kind = kExportKindPictureResults;
    export_create(page);
}

void faceresult_export(HWND page, int t) {
    if (NothingChosen(page)) return;
    faceresult_exports().page = t;
    faceresult_export_selection(page, t);
}

// Relies on the options already being read; t indexes the selections, so anything but 0 or 1
// returns before the cursor changes.
void faceresult_export_selection(HWND page, int t) {
    if (t < 0 || t > 1) return;
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    faceresult_export_state& s = faceresult_exports();
    faceresult_selection& chosen = s.selections[t];
    if (chosen.count <= 0) {
        // Pictures or records need chosen entries; plate information alone goes on without them.
        if (s.content != kContentNone) {
            SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
            show_msg_box(page, kSection, "export_err_nofile", kMsgBoxInfo);
            return;
        }
        OpenExport(page, kExportKindFaceResults);
        return;
    }
    // Entries on channels the user may not back up are dropped and named.
    const int before = chosen.count;
    int removed = 0;
    std::string names;
    // With 32 IP channels, names are collected up to channel 96; without device abilities, up to
    // 64.
    const int named = (g_dev_ability ? g_dev_ability->ip_channels : 0) + kNamedChannelsPastIp;
    for (faceresult_selection_entry& e : chosen.entries) {
        if (e.channel == 0 || check_user_right(static_cast<int>(kRightLocalBackup), e.channel))
            continue;
        if (e.channel <= named) {
            char name[kChannelShortNameSize] = {};
            // The extra 1 is the separating space. A name that would pass the limit is left out,
            // but its entry is still dropped.
            if (format_channel_short_name(e.channel, name) == 0 &&
                names.size() + std::string(name).size() + 1 <= kNoRightNamesMax)
                names += std::string(name) + " ";
        }
        e = faceresult_selection_entry{};
        --chosen.count;
        ++removed;
    }
    // With 5 chosen and 2 dropped, the user is asked about the named channels; with all 5 dropped,
    // the export is refused. The count was above 0, so dropping none matches neither branch.
    if (removed > 0 && removed < before && !names.empty()) {
        char question[kQuestionSize] = {};
        const char* format = find_caption(kSection, "part_chan_without_right_hint");
        FormatChecked(question, sizeof question, format ? format : "%s", "s", names.c_str());
        SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
        if (ask_yes_no_text(page, question) != kAnswerYes) return;
    } else if (removed == before) {
        SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
        show_no_permission_box(page);
        return;
    }
    OpenExport(page, kExportKindFaceResults);
}

} // extern "C"
