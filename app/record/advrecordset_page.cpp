// The advanced record page: its record tab (overwrite, the external disks'
// usage, stream encryption) and, on recorders with analog channels, its
// audio tab, each a settings tab without channels of its own: read when the
// tab opens, written on Apply.
//
// Disk items: the eSATA disks are items 0 .. n - 1 and the miniSAS disks
// follow them, so that no two disks share a usage; the usage of items 0 and
// 1 goes back to the overwrite record's usage bytes, where it was read.
#include "app/record/advrecordset_page.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/record/encode_device.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTopLeft = WEXSTYLE_CORNER_TOP_LEFT;
constexpr DWORD kBottomLeft = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTopRight = WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottomRight = WEXSTYLE_CORNER_BOTTOM_RIGHT;
// A row standing by itself has all four corners. Rows stacked as one block share them: the first
// takes the top pair, the last the bottom pair.
constexpr DWORD kAlone = kScaled | kTopLeft | kBottomLeft | kTopRight | kBottomRight;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kKeyStyle = kShown | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kWarnStyle = kShown | STATIC_STYLE_MULTILINE;
constexpr DWORD kWarnExStyle = kScaled | WEXSTYLE_TRANSPARENT;
constexpr uint32_t kFeaturePictures = SIM_FEATURE_PICTURES;
constexpr char kMask = '*';
constexpr int kReasonTextMax = 255;

// Row groups: what every recorder has, the three disk rows (one by the
// disks there are), the usage row and the encryption rows.
constexpr uint32_t kAlways = 0x1;
// The three disk rows share the id kAdvDiskId, so at most one of these groups may be created on a
// page; otherwise a lookup by id would be ambiguous.
constexpr uint32_t kDisksBoth = 0x2;
constexpr uint32_t kDisksMinisas = 0x4;
constexpr uint32_t kDisksEsata = 0x8;
constexpr uint32_t kUsage = 0x10;
constexpr uint32_t kEncryption = 0x20;
constexpr uint32_t kWarning = 0x40;

// Puts a row made by a shared helper, which knows nothing of this page's groups, into one of them.
constexpr control_row Grouped(control_row r, uint32_t groups) {
    r.groups = groups;
    return r;
}
constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                               uint32_t groups, row_binding bind = {}) {
    // A row given no binding, such as the disk and usage lists or the key, is filled and read by
    // this tab's own routines.
    control_row r{key, cls, id, style, ex, true};
    r.bind = bind;
    r.groups = groups;
    return r;
}

const control_row kRecordRows[] = {
    Grouped(settings_apply_button("rec_apply"), kAlways),
    Grouped(settings_exit_button("rec_close"), kAlways),
    Labelled("hddrecover", BUTTON_CLASS_NAME, kAdvOverwriteId, kCheckStyle, kAlone, kAlways,
             ROW_FIELD(advrecord_record, overwrite.overwrite, row_value::check)),
    Labelled("sata", COMBOBOX_CLASS_NAME, kAdvDiskId, kComboStyle, kScaled | kTopLeft | kTopRight,
             kDisksBoth),
    Labelled("sata_minisas", COMBOBOX_CLASS_NAME, kAdvDiskId, kComboStyle,
             kScaled | kTopLeft | kTopRight, kDisksMinisas),
    Labelled("sata_esata", COMBOBOX_CLASS_NAME, kAdvDiskId, kComboStyle,
             kScaled | kTopLeft | kTopRight, kDisksEsata),
    Labelled("usage", COMBOBOX_CLASS_NAME, kAdvUsageId, kComboStyle,
             kScaled | kBottomLeft | kBottomRight, kUsage),
    Labelled("aes_enable", BUTTON_CLASS_NAME, kAdvEncryptId, kCheckStyle,
             kScaled | kTopLeft | kTopRight, kEncryption,
             ROW_FIELD(advrecord_record, encryption.enable, row_value::check)),
    Labelled("aes_passwd", STATIC_CLASS_NAME, kAdvKeyId, kKeyStyle,
             kScaled | kBottomLeft | kBottomRight, kEncryption),
    control_row{"warn",
                STATIC_CLASS_NAME,
                kAdvWarnId,
                kWarnStyle,
                kWarnExStyle,
                false,
                {},
                {},
                row_place::layout,
                nullptr,
                kWarning},
};
constexpr row_table kRecordTable = row_table_of(kAdvrecordsetSection, kRecordRows);

// What the record tab keeps besides its record. disk is the item chosen in the disk list, or -1
// for none. usage is a working copy indexed by disk item, so switching between disks does not lose
// a choice before Apply.
struct record_tab : settings_page {
    int disk = -1;
    uint8_t usage[kAdvDiskItems] = {};
    int shift = 0; // how far the rows below the missing ones moved up
};

record_tab& State(settings_page& page) {
    // The cast holds only for pages of advrecordset_record_part, whose make_state builds a
    // record_tab. The audio tab has no such state and must not come through here.
    return static_cast<record_tab&>(page);
}

advrecord_record& Record(settings_page& page) {
    return page.record_as<advrecord_record>();
}

// Runs right before each recorder read or write in both tabs; a new recorder call should keep that
// order.
void Refresh() {
    get_display_context(CurrentDisplayIndex);
}

// Rows the recorder does not offer are never created, so a lookup may give no window; the helpers
// below depend on this test.
bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// Gives the value an entry was added with, not its place in the list: a disk item for the disk
// list, a usage code for the usage list. A missing combo and an empty choice both give -1.
int ComboValue(HWND page, intptr_t id) {
    const HWND combo = GetDlgItem(page, id);
    if (!Valid(combo)) return -1;
    const LRESULT v = SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0);
    return v < 0 ? -1 : static_cast<int>(v);
}

void Select(HWND page, intptr_t id, int value) {
    const HWND combo = GetDlgItem(page, id);
    if (Valid(combo)) SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}

// A missing box counts as unchecked.
bool Checked(HWND page, intptr_t id) {
    const HWND box = GetDlgItem(page, id);
    return Valid(box) && SendMessage(box, BUTTON_GET_CHECK, 0, 0) == 1;
}

// A key missing from the layout counts as height 0, so it moves no rows.
int Height(const char* key) {
    const ControlResource* r = layout_record(kAdvrecordsetSection, key);
    return r ? r->h : 0;
}

bool HasDisks() {
    return advrecordset_esata_count() > 0 || advrecordset_minisas_count() > 0;
}

// Wipes text where the compiler may not leave it out.
void Wipe(void* data, size_t size) {
    // Writes through a volatile pointer must be carried out, while a plain memset on data nobody
    // reads again could be dropped.
    volatile auto* p = static_cast<volatile uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        p[i] = 0;
}

// ---- Creation: the rows the recorder offers, those below a missing one
// moved up by its height.
void CreateRecordRows(settings_page& page) {
    record_tab& s = State(page);
    row_creation how;
    // The groups are created in several passes because the shift of the later ones depends on
    // which earlier ones were left out.
    how.groups = kAlways;
    create_rows(page.page, kRecordTable, how);
    const int esata = advrecordset_esata_count();
    const int minisas = advrecordset_minisas_count();
    int shift = 0;
    if (esata > 0 || minisas > 0) {
        // One disk row is chosen by the ports present: 2 eSATA and 0 miniSAS give kDisksEsata, 2
        // and 4 give kDisksBoth. The usage row comes with whichever is chosen.
        how.groups = esata > 0 && minisas > 0 ? kDisksBoth
                     : minisas > 0            ? kDisksMinisas
                                              : kDisksEsata;
        how.groups |= kUsage;
        create_rows(page.page, kRecordTable, how);
    } else {
        // Only one disk row's height is counted, since at most one would have been made. If both
        // rows were 50 high, the shift would become 100.
        shift += Height("sata_esata") + Height("usage");
    }
    if (advrecordset_has_encryption(CurrentDisplayIndex)) {
        how.groups = kEncryption;
        // A negative shift moves rows up. It is set only now, because the rows created so far
        // stand at their layout positions.
        how.shift = -shift;
        create_rows(page.page, kRecordTable, how);
    } else {
        shift += Height("aes_enable") + Height("aes_passwd");
    }
    // The warning comes last, when the shift is complete. With rows 50 high and neither disks nor
    // encryption, it moves up by 200.
    how.groups = kWarning;
    how.shift = -shift;
    create_rows(page.page, kRecordTable, how);
    s.shift = shift;
}

void FillDisks(HWND page) {
    const HWND combo = GetDlgItem(page, kAdvDiskId);
    if (!Valid(combo)) return;
    // The tab can be shown more than once, and without the reset each time would add the disks
    // again.
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    const int esata = advrecordset_esata_count();
    // Each kind carries its first item number, and its captions count from 1. With 2 eSATA and 3
    // miniSAS disks, the eSATA disks 1 and 2 are items 0 and 1, and the miniSAS disks 1 to 3 are
    // items 2 to 4.
    const struct {
        const char* key;
        int count;
        int first;
    } kinds[] = {{"disk_type_esata", esata, 0},
                 {"disk_type_minisas", advrecordset_minisas_count(), esata}};
    for (const auto& kind : kinds) {
        const char* caption = find_caption("disk_base", kind.key);
        if (!caption) continue;
        // The item later indexes record_tab::usage, so disks past kAdvDiskItems are not listed.
        for (int i = 0; i < kind.count && kind.first + i < kAdvDiskItems; ++i) {
            char text[64];
            std::snprintf(text, sizeof text, "%s%d", caption, i + 1);
            SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(kind.first + i),
                        reinterpret_cast<LPARAM>(text));
        }
    }
}

void FillUsage(HWND page) {
    const HWND combo = GetDlgItem(page, kAdvUsageId);
    if (!Valid(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    // Recorders that can store pictures get another wording for the recording usage; its value is
    // kUsageRecord either way.
    const bool pictures = g_dev_ability && (g_dev_ability->features1 & kFeaturePictures);
    const struct {
        const char* key;
        int value;
    } rows[] = {{"sataforbackup", kUsageBackup},
                {pictures ? "sataforrecord" : "sataforrecord_nopic", kUsageRecord}};
    for (const auto& row : rows)
        if (const char* caption = find_caption(kAdvrecordsetSection, row.key))
            SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(row.value),
                        reinterpret_cast<LPARAM>(caption));
}

// The warning picture's place: the layout x of "warn_pos", the warning's top.
bool WarnPicture(settings_page& page, RECT* at, Bitmap* sign) {
    // Fails when the layout has no position, the warning control was not made or the bitmap cannot
    // be loaded; the outputs may be used only after true.
    const ControlResource* pos = layout_record(kAdvrecordsetSection, "warn_pos");
    const HWND warn = page.item(kAdvWarnId);
    if (!pos || warn == HWND_INVALID ||
        !layout_bitmap(kAdvrecordsetSection, "overwrite_warn_bmp", sign))
        return false;
    // The top is taken from the control itself, so the picture follows the warning wherever
    // CreateRecordRows shifted it. Only x comes from the layout and needs scaling.
    RECT rc{};
    GetWindowRect(warn, &rc);
    int x = pos->x, w = 0;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    *at =
        RECT{x, rc.top, x + static_cast<int>(sign->width), rc.top + static_cast<int>(sign->height)};
    return true;
}

void ShowWarning(settings_page& page) {
    const bool overwrite = Checked(page.page, kAdvOverwriteId);
    // The warning belongs to the switched-off state: it shows while overwrite is unchecked.
    if (const HWND warn = page.item(kAdvWarnId); warn != HWND_INVALID)
        ShowWindow(warn, overwrite ? SW_HIDE : SW_SHOW);
    // The picture is painted by RecordPaint and is no control, so hiding the text does not remove
    // it. Its rectangle is erased and repainted, or the whole page when the rectangle is unknown.
    RECT at{};
    Bitmap sign{};
    if (WarnPicture(page, &at, &sign))
        InvalidateRect(page.page, &at, TRUE);
    else
        InvalidateRect(page.page, nullptr, TRUE);
}

// ---- The settings routines of the record tab.
// Both records, or the first read's failure: a record that could not be
// read is never written.
int RecordLoad(settings_page&, int, void* record) {
    auto& r = *static_cast<advrecord_record*>(record);
    const encode_device& d = encode_recorder();
    Refresh();
    if (const int code = d.read_overwrite(&r.overwrite); code != 0) return code;
    // Without encryption support that half of the record is left as it came, and RecordSave does
    // not write it either.
    if (advrecordset_has_encryption(CurrentDisplayIndex)) {
        Refresh();
        return d.read_encryption(&r.encryption);
    }
    return 0;
}

void RecordShow(settings_page& page) {
    // Also serves as the routine for a failed first load, so it works from whatever the page's
    // record holds then.
    record_tab& s = State(page);
    advrecord_record& r = Record(page);
    if (HasDisks()) {
        // The working copy is overwritten from the record at each show, which drops usage choices
        // that were not saved.
        s.usage[0] = r.overwrite.usage[0];
        s.usage[1] = r.overwrite.usage[1];
        FillDisks(page.page);
        FillUsage(page.page);
        s.disk = ComboValue(page.page, kAdvDiskId);
        const HWND combo = page.item(kAdvDiskId);
        // Selects the first disk when the list has one. Otherwise the value read above stands,
        // normally -1, and the usage list is left without a choice.
        if (combo != HWND_INVALID && SendMessage(combo, COMBO_GET_COUNT, 0, 0) > 0) {
            SendMessage(combo, COMBO_SET_CUR_SEL, 0, 0);
            s.disk = ComboValue(page.page, kAdvDiskId);
        }
        // The index is in range because FillDisks adds only items below kAdvDiskItems.
        if (s.disk >= 0) Select(page.page, kAdvUsageId, s.usage[s.disk]);
    }
    if (const HWND key = page.item(kAdvKeyId); key != HWND_INVALID) {
        // One mask character per key character; the key itself is never shown.
        char masked[sizeof r.encryption.key + 1] = {};
        // The key may fill its array without a terminator, hence strnlen. The buffer is one byte
        // longer and zeroed, so even a full-length mask ends in a null.
        const size_t n = strnlen(r.encryption.key, sizeof r.encryption.key);
        std::memset(masked, kMask, n);
        SetWindowText(key, masked);
    }
    const HWND warn = page.item(kAdvWarnId);
    // Uses the record, not the check box as ShowWarning does, so the text matches the loaded
    // setting.
    if (warn != HWND_INVALID) ShowWindow(warn, r.overwrite.overwrite ? SW_HIDE : SW_SHOW);
}

void RecordCollect(settings_page& page) {
    const record_tab& s = State(page);
    advrecord_record& r = Record(page);
    // Without disks the usage bytes stay as they were read. The two switches are bound in the row
    // table and need no copying here.
    if (!HasDisks()) return;
    r.overwrite.usage[0] = s.usage[0];
    r.overwrite.usage[1] = s.usage[1];
}

// The record given is the recorder's, read afresh, with the user's changes
// over it: what the user did not change (a switch the recorder holds as
// another non-zero value, the key and its length) goes back as it is. The
// encryption record is written only when the user changed it; every answer
// counts, the first refusal is the save's.
int RecordSave(settings_page& page, int, const void* record, bool) {
    const auto& r = *static_cast<const advrecord_record*>(record);
    const encode_device& d = encode_recorder();
    int first = 0;
    // as_read holds the raw bytes of the record as last read, so it has the same layout as the
    // page's record.
    const auto& before = *reinterpret_cast<const advrecord_record*>(page.as_read.data());
    // The comparison uses the page's own edited record, while the write below sends the record
    // passed in. It covers the whole encryption part, so a change in any of its bytes triggers the
    // write.
    if (advrecordset_has_encryption(CurrentDisplayIndex) &&
        std::memcmp(&Record(page).encryption, &before.encryption, sizeof before.encryption) != 0) {
        Refresh();
        first = d.write_encryption(&r.encryption);
    }
    Refresh();
    // Runs even after the encryption write was refused, so one refusal does not hold back the
    // other setting.
    const int code = d.write_overwrite(&r.overwrite);
    // Answers 5 and 0 give 5, 0 and 7 give 7, and 5 and 7 give 5.
    return first != 0 ? first : code;
}

void OnUsage(settings_page& page) {
    record_tab& s = State(page);
    // Without a chosen disk there is no slot for the usage.
    if (s.disk < 0 || s.disk >= kAdvDiskItems) return;
    // Kept so that a refused choice can be undone both in the list and in the working copy.
    const uint8_t old = s.usage[s.disk];
    const int chosen = ComboValue(page.page, kAdvUsageId);
    const uint8_t now = chosen < 0 ? kUsageUnread : static_cast<uint8_t>(chosen);
    s.usage[s.disk] = now;
    // Starts zeroed, and disk 0 means that no clone is running, as the test below requires a
    // number above 0.
    clone_status_record clone{};
    Refresh();
    encode_recorder().read_clone_status(&clone);
    // Only eSATA disks are cloned to.
    if (clone.disk > 0 && s.disk < advrecordset_esata_count() &&
        clone.disk == static_cast<uint32_t>(s.disk + 1) && now == kUsageRecord) {
        show_msg_box(page.page, kAdvrecordsetSection, "esatafun_cloning", kMsgBoxInfo);
        // The list and the working copy go back together. The return skips settings_page_edited,
        // so a refused choice does not count as an edit.
        Select(page.page, kAdvUsageId, old);
        s.usage[s.disk] = old;
        return;
    }
    settings_page_edited(page);
}

void RecordCommand(settings_page& page, intptr_t id, int code) {
    record_tab& s = State(page);
    if (id == kAdvOverwriteId && code == BUTTON_NOTE_CLICKED) {
        ShowWarning(page);
    } else if (id == kAdvDiskId && code == COMBO_NOTE_CHANGED) {
        // Changing the disk only brings up its stored usage and is not reported as an edit. An
        // empty choice gives -1 and leaves the usage list alone.
        s.disk = ComboValue(page.page, kAdvDiskId);
        if (s.disk >= 0 && s.disk < kAdvDiskItems) Select(page.page, kAdvUsageId, s.usage[s.disk]);
    } else if (id == kAdvUsageId && code == COMBO_NOTE_CHANGED) {
        OnUsage(page);
    }
}

void RecordPaint(settings_page& page, HDC dc) {
    // Same condition as in ShowWarning, so that the picture and the text appear and vanish
    // together.
    if (Checked(page.page, kAdvOverwriteId)) return;
    RECT at{};
    Bitmap sign{};
    if (!WarnPicture(page, &at, &sign)) return;
    FillBoxWithBitmapEx(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, &sign, 0);
}

void RecordLeave(settings_page& page) {
    // Clears the encryption settings, key included, from the page's record when the tab is left.
    // Wipe is used because nothing here reads them afterwards.
    Wipe(&Record(page).encryption, sizeof(stream_encryption_record));
}

void RecordCreate(settings_page& page) {
    record_tab& s = State(page);
    // No disk is chosen until RecordShow has filled the list.
    s.disk = -1;
    std::memset(s.usage, 0, sizeof s.usage);
}

uint32_t NoGroups(const settings_page&) {
    // The record tab makes its rows itself (CreateRecordRows), by what the
    // recorder offers.
    return 0;
}

void RecordCreateAll(settings_page& page) {
    // The rows must exist before the next line can reach the Apply button.
    CreateRecordRows(page);
    // A zero parameter disables the button: a newly opened tab has nothing to apply yet.
    SendMessage(page.item(kPageApplyId), WMSG_ENABLE, 0, 0);
    RecordCreate(page);
}

// ---- The audio tab.
const control_row kAudioRows[] = {
    settings_apply_button("audio_apply"),
    settings_exit_button("audio_close"),
    control_row{"audiorec_enable",
                BUTTON_CLASS_NAME,
                kAdvAudioEnableId,
                kCheckStyle,
                kScaled | kTopLeft | kTopRight,
                true,
                {},
                ROW_FIELD(audio_record_setting, enable, row_value::check)},
    control_row{"camsel",
                COMBOBOX_CLASS_NAME,
                kAdvAudioChannelId,
                kComboStyle,
                COMBO_EX_FILTER | kScaled | kBottomLeft | kBottomRight,
                true,
                {},
                ROW_FIELD(audio_record_setting, channel, row_value::choice)},
};
constexpr row_table kAudioTable = row_table_of(kAdvrecordsetSection, kAudioRows);

int AudioLoad(settings_page&, int, void* record) {
    Refresh();
    return encode_recorder().read_audio_record(static_cast<audio_record_setting*>(record));
}

void AudioShow(settings_page& page) {
    // The channel list is filled at each show, and its row can be used only while audio recording
    // is on. AudioCommand keeps the same rule when the user clicks the switch.
    fill_record_channel_combo(page.page);
    enable_labelled_control(page.page, kAdvAudioChannelId,
                            page.record_as<audio_record_setting>().enable ? 1 : 0);
}

// Declared ahead because AudioSave reports one code itself.
void AudioReport(settings_page& page, int code);

int AudioSave(settings_page& page, int, const void* record, bool) {
    Refresh();
    const int code =
        encode_recorder().write_audio_record(static_cast<const audio_record_setting*>(record));
    // The recorder's reasons come as bits; a code that reads as "already
    // told" to the page model still lists them.
    if (code != kSaveReported) return code;
    AudioReport(page, code);
    return kSaveReported;
}

void AudioCommand(settings_page& page, intptr_t id, int) {
    // The notification code is not checked, because the state is read from the box itself.
    if (id == kAdvAudioEnableId)
        enable_labelled_control(page.page, kAdvAudioChannelId,
                                Checked(page.page, kAdvAudioEnableId) ? 1 : 0);
}

// A refused audio save: a negative code in general, a positive one by its
// reasons, one numbered line each.
void AudioReport(settings_page& page, int code) {
    // Negative codes carry no reasons and end in the general failure message; the bit tests below
    // are meant for positive codes.
    if (code < 0) {
        show_msg_box(page.page, "commons", "savefailed", kMsgBoxError);
        return;
    }
    char text[kReasonTextMax + 1] = "";
    const char* head = find_caption(kAdvrecordsetSection, "audio_failed");
    std::snprintf(text, sizeof text, "%s", head ? head : "");
    const struct {
        int bit;
        const char* key;
    } reasons[] = {{0x1, "status_exist"}, {0x2, "status_audiorecord"}, {0x4, "status_streamtype"}};
    int n = 0;
    for (const auto& reason : reasons) {
        if (!(code & reason.bit)) continue;
        const char* line = find_caption(kAdvrecordsetSection, reason.key);
        // Each line is appended at the current end and limited to the space left, so long captions
        // are cut off and the text stays terminated.
        const size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, "\n%d. %s", ++n, line ? line : "");
    }
    // An empty text, with no heading caption and no known reason bit, opens no box.
    if (text[0]) show_msg_box_text(page.page, text, kMsgBoxInfo);
}

bool AudioOffered(HWND) {
    // Until the recorder's abilities are known, the audio tab is not offered.
    return g_dev_ability && g_dev_ability->analog_channels > 0;
}

} // namespace

namespace {
// Runs parallel to kTabParts: entry 1 joins the AudioOffered test to the audio part. Entry 0 is
// the record part that owns both arrays, so it has no condition and no pointer.
const sheet_tab kTabs[] = {{nullptr, nullptr}, {nullptr, nullptr, AudioOffered}};
const settings_part* const kTabParts[] = {nullptr, &advrecordset_audio_part};
} // namespace

// record_size must match the type Record casts to, and make_state the type State casts to. A
// failed first load still runs RecordShow, so the controls are filled from the page's record.
const settings_part advrecordset_record_part{
    .record_size = sizeof(advrecord_record),
    .sheet_key = "tab_advrecordset",
    .tab_key = "tab_advrecordset_record",
    .tabs = kTabs,
    .tab_count = static_cast<int>(std::size(kTabs)),
    .tab_parts = kTabParts,
    .rows = kRecordTable,
    .groups = NoGroups,
    .make_state = make_settings_state<record_tab>,
    .create = RecordCreateAll,
    .load = RecordLoad,
    .show = RecordShow,
    .collect = RecordCollect,
    .save = RecordSave,
    .on_command = RecordCommand,
    .paint = RecordPaint,
    .first_load_failed = RecordShow,
    .leave = RecordLeave,
};

// Has no group filter, creation routine or state of its own, unlike the record tab: its rows come
// straight from the table, and the setting is all it keeps.
const settings_part advrecordset_audio_part{
    .record_size = sizeof(audio_record_setting),
    .sheet_key = "tab_advrecordset",
    .tab_key = "tab_remoteaudio_record",
    .rows = kAudioTable,
    .load = AudioLoad,
    .show = AudioShow,
    .save = AudioSave,
    .report = AudioReport,
    .on_command = AudioCommand,
    .first_load_failed = AudioShow,
};

// The page opens with the record part; the audio part is reached only through that part's tab
// list.
const page_descriptor advrecordset_page{
    .section = kAdvrecordsetSection,
    .window_key = "win_advrecordset",
    .create = settings_page_create,
    .settings = &advrecordset_record_part,
};

int advrecordset_esata_count() {
    // Unknown abilities count as no ports, so the page then shows no disk rows.
    return g_dev_ability ? g_dev_ability->esata_ports : 0;
}

int advrecordset_minisas_count() {
    if (!g_dev_ability) return 0;
    uint16_t count = 0;
    // Reads two bytes at offset 62 of the ability record in the machine's byte order. memcpy
    // avoids alignment trouble, but the offset is tied to the structure's layout and must follow
    // any change to it.
    std::memcpy(&count, reinterpret_cast<const uint8_t*>(g_dev_ability) + 62, sizeof count);
    return count;
}

bool advrecordset_has_encryption(int display) {
    // Row creation, loading and saving each ask this anew. They must get the same answer while a
    // page is open, or rows would be shown whose record is neither read nor written.
    if (!g_dev_ability || g_dev_ability->record_port_kind != 1) return false;
    return display_state_of(display).user_slot == 0;
}
