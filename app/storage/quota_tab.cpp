// The storage mode tab: how the recorder shares its disks among cameras.
// Three control sets on one tab, one shown at a time: quota (the settings
// page's channel records: a record and a picture quota per camera, kept in
// the page's edit cache), disk group (a camera set per group) and
// draw-frame (the shares of reduced-rate recording and the time it gains).
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/channel_checks.h"
#include "app/common/control_rows.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/settings_page.h"
#include "app/core/shutdown_hint.h"
#include "app/storage/disk_advance.h"
#include "app/storage/disk_localhdset.h"
#include "app/storage/quota.h"
#include "app/storage/storage_device.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/bitmap.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/segrate.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"

uint64_t disk_advance_total_capacity = 0;

namespace {

constexpr const char* kSection = kDiskAdvanceSection;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kDigitsStyle = kVisibleChild | EDIT_STYLE_DIGITS;
constexpr DWORD kCheckBoxStyle = kVisibleChild | BUTTON_TYPE_AUTO_CHECKBOX;
// The quota fields take at most 16 digits, the rate 8.
constexpr int kQuotaDigits = 16;
constexpr int kRateDigits = 8;
constexpr int kTextSize = 128;
constexpr int kStorageModeRows = 3;
constexpr int kSecondsPerDay = 86400;
// The legends' squares, their text beside them.
constexpr int kLegendSquare = 16;
constexpr int kLegendTextOffset = 22;
// The group warning sits this far below the check list, its picture a
// little higher.
constexpr int kGroupWarnGap = 16;
constexpr int kGroupWarnBitmapGap = 12;
// Boxes of the check list per row on a main and an auxiliary output.
constexpr int kChecksPerRowMain = 8;
constexpr int kChecksPerRowAux = 6;
// The draw-frame bar: the record share moves within 20..50 percent, the
// picture share within 80..100; the rate starts at 1792 Kbps.
constexpr WPARAM kRecordShareRange = 0x320014;
constexpr WPARAM kPictureShareRange = 0x640050;
constexpr int kPercent = 100;
constexpr const char* kDefaultRate = "1792";

struct rgb {
    uint8_t r, g, b;
};
constexpr rgb kColorRecord{107, 47, 114};
constexpr rgb kColorDrawFrame{50, 66, 136};
constexpr rgb kColorPicture{50, 136, 64};

const option_entry kStorageModes[kStorageModeRows] = {
    {"stormode1", kStorageModeQuota},
    {"stormode2", kStorageModeGroup},
    {"stormode_drawframe", kStorageModeDrawFrame},
};

// A camera's two quotas as the page keeps them (the 40 bytes of each read).
struct quota_record {
    channel_quota_entry record;
    channel_quota_entry picture;
};
static_assert(sizeof(channel_quota_entry) == 40);
static_assert(sizeof(quota_record) == 80);

constexpr record_bytes kCopied[] = {
    {offsetof(quota_record, record) + offsetof(channel_quota_entry, quota), sizeof(uint64_t)},
    {offsetof(quota_record, picture) + offsetof(channel_quota_entry, quota), sizeof(uint64_t)},
};

// The typed quotas are kept x 1024 and shown >> 10.
constexpr int kQuotaShift = 10;
int64_t GetRecord(const void* r) {
    return static_cast<int64_t>(static_cast<const quota_record*>(r)->record.quota >> kQuotaShift);
}
void SetRecord(void* r, int64_t v) {
    static_cast<quota_record*>(r)->record.quota = static_cast<uint64_t>(v) << kQuotaShift;
}
int64_t GetPicture(const void* r) {
    return static_cast<int64_t>(static_cast<const quota_record*>(r)->picture.quota >> kQuotaShift);
}
void SetPicture(void* r, int64_t v) {
    static_cast<quota_record*>(r)->picture.quota = static_cast<uint64_t>(v) << kQuotaShift;
}

// Row groups: the model makes the first four; the page makes the rows that
// move up when a row above them is left out.
constexpr uint32_t kAlways = 0x1;
constexpr uint32_t kSetQuota = 0x2;
constexpr uint32_t kSetGroup = 0x4;
constexpr uint32_t kSetDrawFrame = 0x8;
constexpr uint32_t kPlaced = 0x10;

// The rows of the three sets are made hidden: the mode's set is shown once
// everything is made.
constexpr DWORD Hidden(DWORD style, uint32_t groups) {
    return groups & kAlways ? style : style & ~WSTYLE_VISIBLE;
}

constexpr control_row Row(const char* key, const char* cls, intptr_t id, DWORD style, bool labelled,
                          uint32_t groups, row_binding bind = {}, DWORD ex = 0) {
    control_row row{key, cls, id, Hidden(style, groups), ex, labelled};
    row.groups = groups;
    row.bind = bind;
    return row;
}

constexpr control_row Foot(control_row row, uint32_t groups) {
    row.groups = groups;
    row.style = Hidden(row.style, groups);
    return row;
}

const control_row kRows[] = {
    Foot(settings_apply_button("quota_apply"), kAlways),
    Foot(settings_exit_button("quota_close"), kAlways),
    Row("stor_mode", COMBOBOX_CLASS_NAME, kStorModeId, kComboStyle, true, kAlways),
    Row("camera", COMBOBOX_CLASS_NAME, kQuotaCameraId, kComboStyle, true, kSetQuota),
    Row("rec_capacity", STATIC_CLASS_NAME, kRecCapacityId, kValueStyle, true, kSetQuota),
    Row("pic_capacity", STATIC_CLASS_NAME, kPicCapacityId, kValueStyle, true, kPlaced),
    Row("totalcap", STATIC_CLASS_NAME, kTotalCapId, kValueStyle, true, kPlaced),
    Row("maxreccap", EDIT_CLASS_NAME, kMaxRecCapId, kDigitsStyle, true, kPlaced,
        row_accessors(row_value::number, GetRecord, SetRecord)),
    Row("maxpiccap", EDIT_CLASS_NAME, kMaxPicCapId, kDigitsStyle, true, kPlaced,
        row_accessors(row_value::number, GetPicture, SetPicture)),
    Row("warn", STATIC_CLASS_NAME, kQuotaWarnId, kVisibleChild, false, kPlaced, {},
        WEXSTYLE_TRANSPARENT),
    Foot(foot_button("quota_copy", kPageCopyId), kSetQuota),
    Row("group_group", COMBOBOX_CLASS_NAME, kGroupComboId, kComboStyle, true, kSetGroup),
    Row("drawframe_ratio_cap", SEGRATE_CLASS_NAME, kDrawFrameRatioId, kVisibleChild, true,
        kSetDrawFrame),
    Row("drawframe_tip", STATIC_CLASS_NAME, kDrawFrameTipId, kVisibleChild, false, kPlaced, {},
        WEXSTYLE_TRANSPARENT),
    Row("rec_estimation", STATIC_CLASS_NAME, kRecEstimationId, kVisibleChild, false, kPlaced, {},
        WEXSTYLE_TRANSPARENT),
    Row("rec_rate", EDIT_CLASS_NAME, kRecRateId, kDigitsStyle, true, kPlaced),
    Row("rec_time_now", STATIC_CLASS_NAME, kRecTimeNowId, kValueStyle, true, kPlaced),
    Row("rec_time_extend", STATIC_CLASS_NAME, kRecTimeExtendId, kValueStyle, true, kPlaced),
};
constexpr row_table kTable{kSection, kRows, static_cast<int>(std::size(kRows))};

const control_row& RowOf(intptr_t id) {
    return *find_row(kTable, id);
}

// The controls of each set, labels with them.
constexpr intptr_t kQuotaSet[] = {kQuotaCameraId, kRecCapacityId, kPicCapacityId, kTotalCapId,
                                  kMaxRecCapId,   kMaxPicCapId,   kQuotaWarnId,   kPageCopyId};
constexpr intptr_t kGroupSet[] = {kGroupComboId, kCheckGroupWindowId, kGroupWarnId};
constexpr intptr_t kDrawFrameSet[] = {kDrawFrameRatioId, kColorRecNormalId, kColorRecDrawFrameId,
                                      kColorPicId,       kDrawFrameTipId,   kRecEstimationId,
                                      kRecRateId,        kRecTimeNowId,     kRecTimeExtendId};

struct quota_state : settings_page {
    int mode = kStorageModeQuota;
    int group = -1; // the group whose cameras the check list shows
    big_bit sets[kDiskGroups + 1]{};
    bool changed[kDiskGroups + 1]{};
    int shift = 0;       // how far the quota set's lower rows moved up
    int list_bottom = 0; // y below the group check list
    bool warned = true;  // the quota set draws its warning sign
    // Every camera's quotas as the recorder holds them (typed units, record
    // plus picture), read once for the camera shown and kept while its
    // quotas are typed.
    std::array<uint64_t, kChannelCacheSlots + 1> stored{};
    bool stored_known = false;
};

quota_state& State(settings_page& page) {
    return static_cast<quota_state&>(page);
}

uint64_t Total() {
    return disk_advance_total_capacity;
}

// ---- Rows the page places itself.

// Makes the rows in order, each moved up by the heights of the rows before
// it that the recorder leaves out: the last shift.
int PlaceRows(HWND tab, std::initializer_list<std::pair<intptr_t, bool>> rows, int shift = 0) {
    for (const auto& [id, present] : rows) {
        const control_row& row = RowOf(id);
        if (!present) {
            if (const ControlResource* r = layout_record(kSection, row.key)) shift -= r->h;
            continue;
        }
        create_row(tab, kTable, row, 0, -1, shift);
    }
    return shift;
}

// A legend: its text right of the square the erase paints, one line of the
// system font centred in the row.
void PlaceLegend(HWND tab, const char* key, intptr_t id, int shift) {
    const ControlResource* r = layout_record(kSection, key);
    if (!r) return;
    const int line = std::min(get_display_font_height(CurrentDisplayIndex), r->h);
    CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", WSTYLE_CHILD,
                   WEXSTYLE_TRANSPARENT, id, r->x + kLegendTextOffset,
                   r->y + shift + (r->h - line) / 2, r->w - kLegendTextOffset, line, tab, 0);
}

bool BothChannelKinds() {
    return g_dev_ability && g_dev_ability->analog_channels > 0 && g_dev_ability->ip_channels > 0;
}

// ---- Sets.

void ShowIds(HWND tab, const intptr_t* ids, size_t count, bool show) {
    for (size_t i = 0; i < count; ++i)
        show_labelled_control(tab, ids[i], show ? SW_SHOWNORMAL : SW_HIDE);
}

void ShowSet(quota_state& s) {
    ShowIds(s.page, kQuotaSet, std::size(kQuotaSet), s.mode == kStorageModeQuota);
    ShowIds(s.page, kGroupSet, std::size(kGroupSet), s.mode == kStorageModeGroup);
    ShowIds(s.page, kDrawFrameSet, std::size(kDrawFrameSet), s.mode == kStorageModeDrawFrame);
}

// ---- The quota set.

const option_entry* Errors(int* rows) {
    const bool picture = has_picture_quota();
    *rows = picture ? kQuotaErrorRows : kQuotaErrorRowsNoPicture;
    return picture ? quota_errors : quota_errors_nopic;
}

// The typed quotas of the shown camera.
void Typed(const settings_page& page, uint64_t* record, uint64_t* picture) {
    const auto& r = *reinterpret_cast<const quota_record*>(page.record.data());
    *record = r.record.quota >> kQuotaShift;
    *picture = has_picture_quota() ? r.picture.quota >> kQuotaShift : 0;
}

int Load(settings_page&, int channel, void* out) {
    auto& r = *static_cast<quota_record*>(out);
    channel_quota_record answer{};
    int code = storage_calls().channel_quota(channel, SIM_QUOTA_KIND_RECORD, &answer);
    r.record = answer.entry;
    if (code != 0) return code;
    answer = channel_quota_record{};
    code = storage_calls().channel_quota(channel, SIM_QUOTA_KIND_PICTURE, &answer);
    r.picture = answer.entry;
    return code;
}

uint64_t Units(const quota_record& r) {
    return (r.record.quota >> kQuotaShift) + (r.picture.quota >> kQuotaShift);
}

// Every camera's quotas: the shown one as typed, an edited one as kept, the
// others as the recorder has them (read again unless the camera is still
// shown since the last read).
uint64_t disk_advance_quota_sum(settings_page& page) {
    quota_state& s = State(page);
    const int channels = std::min(settings_page_channels(), kChannelCacheSlots);
    if (!s.stored_known) {
        for (int c = 1; c <= channels; ++c) {
            quota_record r{};
            Load(page, c, &r);
            s.stored[static_cast<size_t>(c)] = Units(r);
        }
        s.stored_known = true;
    }
    uint64_t sum = 0;
    for (int c = 1; c <= channels; ++c) {
        quota_record r{};
        if (c == page.channel) {
            sum += Units(page.record_as<quota_record>());
        } else if (page.cache && page.cache->load(c, &r)) {
            sum += Units(r);
        } else {
            sum += s.stored[static_cast<size_t>(c)];
        }
    }
    return sum;
}

// The shown camera's quotas against the total and, with full, every camera's
// against it too: 0 or the refusal.
int32_t disk_advance_quota_validate(settings_page& page, bool full) {
    uint64_t record = 0, picture = 0;
    Typed(page, &record, &picture);
    const int32_t code = disk_advance_quota_check(Total(), record, picture, has_picture_quota());
    if (code != 0 || !full) return code;
    // Apply checks against what the recorder holds now.
    State(page).stored_known = false;
    return disk_advance_quota_sum(page) > Total() ? kQuotaErrAll : 0;
}

void InvalidateWarnSign(quota_state& s, int y) {
    const ControlResource* r = layout_record(kSection, "warn_bmp_pos");
    if (!r) return;
    const RECT rc{r->x, y, r->x + r->w, y + r->h};
    InvalidateRect(s.page, &rc, TRUE);
}

// The hint under the quotas: a refusal's caption, else what is left free.
void disk_advance_quota_hint(quota_state& s) {
    char text[kTextSize] = {};
    int rows = 0;
    const option_entry* errors = Errors(&rows);
    int32_t code = disk_advance_quota_validate(s, false);
    const uint64_t sum = code == 0 ? disk_advance_quota_sum(s) : 0;
    if (code == 0 && sum > Total()) code = kQuotaErrAll;
    if (code != 0) {
        lookup_option_caption(kSection, errors, rows, code, text, sizeof text);
    } else if (const char* format = find_caption(kSection, "quota_tip_free")) {
        const auto free = static_cast<int32_t>(Total() - sum);
        FormatChecked(text, sizeof text, format, "d", free);
    }
    SetDlgItemText(s.page, kQuotaWarnId, text);
    s.warned = true;
    if (const ControlResource* r = layout_record(kSection, "warn_bmp_pos"))
        InvalidateWarnSign(s, r->y + s.shift);
}

void disk_advance_quota_show_channel(settings_page& page) {
    quota_state& s = State(page);
    // A camera shown: the others' quotas are read once more for its hint.
    s.stored_known = false;
    SetDlgItemText(page.page, kRecCapacityId, "");
    if (has_picture_quota()) SetDlgItemText(page.page, kPicCapacityId, "");
    char total[kTextSize];
    snprintf(total, sizeof total, "%" PRIu64, Total());
    SetDlgItemText(page.page, kTotalCapId, total);
    disk_advance_quota_hint(s);
}

// The recorder takes a camera's quotas, each after the display's context is
// refreshed. Only the quota mode writes them.
int Save(settings_page& page, int channel, const void* record, bool) {
    if (State(page).mode != kStorageModeQuota) return 0;
    const auto& r = *static_cast<const quota_record*>(record);
    get_display_context(MainDisplayIndex);
    const int code = storage_calls().set_channel_quota(channel, SIM_QUOTA_KIND_RECORD, &r.record);
    if (code != 0 || !has_picture_quota()) return code;
    get_display_context(MainDisplayIndex);
    return storage_calls().set_channel_quota(channel, SIM_QUOTA_KIND_PICTURE, &r.picture);
}

// ---- The group set.

int ChosenGroup(HWND tab) {
    return static_cast<int>(SendDlgItemMessage(tab, kGroupComboId, COMBO_GET_CUR_INDEX, 0, 0));
}

void disk_advance_fill_groups(HWND tab) {
    const HWND combo = GetDlgItem(tab, kGroupComboId);
    if (!IsWindow(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    disk_group_mask_record mask{};
    storage_calls().group_mask(&mask);
    int first = -1;
    for (int g = 1; g <= kDiskGroups; ++g) {
        if (!(mask.mask & (uint64_t{1} << g))) continue;
        char text[8];
        snprintf(text, sizeof text, "%d", g);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(g),
                    reinterpret_cast<LPARAM>(text));
        if (first < 0) first = g;
    }
    if (first > 0) SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(first), 0);
}

void disk_advance_group_show(quota_state& s) {
    s.group = ChosenGroup(s.page);
    if (s.group >= 1 && s.group <= kDiskGroups) {
        big_bit stored{};
        storage_calls().group_set(s.group, &stored);
        if (!s.changed[s.group]) s.sets[s.group] = stored;
        set_channel_check_set(s.page, s.sets[s.group]);
    } else {
        set_all_channel_checks(s.page, 0, 0);
    }
    SetDlgItemText(s.page, kGroupWarnId, "");
    if (const ControlResource* r = layout_record(kSection, "warn_bmp_pos")) {
        const int y = s.list_bottom + kGroupWarnBitmapGap;
        const RECT rc{r->x, y, r->x + r->w, y + r->h};
        InvalidateRect(s.page, &rc, TRUE);
    }
}

// The boxes into the shown group's set; the group when it now differs from
// the recorder's, else 0.
int disk_advance_group_collect(quota_state& s) {
    if (s.group < 1 || s.group > kDiskGroups) return 0;
    big_bit boxes{};
    get_channel_check_set(s.page, 0, &boxes);
    s.sets[s.group] = boxes;
    big_bit stored{};
    storage_calls().group_set(s.group, &stored);
    if (big_bit_cmp(&boxes, &stored) == 0) return 0;
    s.changed[s.group] = true;
    return s.group;
}

// ---- The draw-frame set.

int SegmentValue(HWND tab, int divider) {
    return static_cast<int>(
        SendDlgItemMessage(tab, kDrawFrameRatioId, SEGRATE_GET_VALUE, divider, 0));
}

void disk_advance_drawframe_estimate(HWND tab) {
    const int record = SegmentValue(tab, 0);
    const int picture = has_picture_quota() ? SegmentValue(tab, 1) : 0;
    char rate[kTextSize] = {};
    GetDlgItemText(tab, kRecRateId, rate, sizeof rate);
    record_estimate_record answer{};
    storage_calls().estimate(record, picture, atoi(rate), &answer);
    char text[kTextSize];
    snprintf(text, sizeof text, "%d", static_cast<int>(answer.now_seconds / kSecondsPerDay));
    SetDlgItemText(tab, kRecTimeNowId, text);
    snprintf(text, sizeof text, "%d",
             static_cast<int>((answer.now_seconds - answer.gained_seconds) / kSecondsPerDay));
    SetDlgItemText(tab, kRecTimeExtendId, text);
}

void disk_advance_drawframe_load(HWND tab) {
    const HWND bar = GetDlgItem(tab, kDrawFrameRatioId);
    if (IsWindow(bar)) {
        const bool picture = has_picture_quota();
        SendMessage(bar, SEGRATE_SET_COUNT, picture ? 3 : 2, 0);
        SendMessage(bar, SEGRATE_SET_COLOR,
                    RGB2Pixel(HDC_SCREEN, kColorRecord.r, kColorRecord.g, kColorRecord.b), 0);
        SendMessage(bar, SEGRATE_SET_COLOR,
                    RGB2Pixel(HDC_SCREEN, kColorDrawFrame.r, kColorDrawFrame.g, kColorDrawFrame.b),
                    1);
        if (picture)
            SendMessage(bar, SEGRATE_SET_COLOR,
                        RGB2Pixel(HDC_SCREEN, kColorPicture.r, kColorPicture.g, kColorPicture.b),
                        2);
        SendMessage(bar, SEGRATE_SET_RANGE, kRecordShareRange, 0);
        if (picture) SendMessage(bar, SEGRATE_SET_RANGE, kPictureShareRange, 1);
        drawframe_ratio_record ratio{};
        storage_calls().drawframe_ratio(&ratio);
        SendMessage(bar, SEGRATE_SET_VALUE, ratio.record_ratio, 0);
        if (picture) SendMessage(bar, SEGRATE_SET_VALUE, kPercent - ratio.picture_ratio, 1);
    }
    SetDlgItemText(tab, kRecRateId, kDefaultRate);
    disk_advance_drawframe_estimate(tab);
}

// ---- Modes.

void LoadMode(quota_state& s) {
    switch (s.mode) {
        case kStorageModeQuota:
            settings_page_refresh(s);
            disk_advance_quota_show_channel(s);
            break;
        case kStorageModeGroup:
            disk_advance_group_show(s);
            break;
        case kStorageModeDrawFrame:
            disk_advance_drawframe_load(s.page);
            break;
        default:
            break;
    }
}

bool ModeOffered(int32_t mode) {
    const uint32_t features = g_dev_ability ? g_dev_ability->features1 : 0;
    if (mode == kStorageModeGroup) return (features & kFeatureDiskGroupMode) != 0;
    if (mode == kStorageModeDrawFrame) return (features & kFeatureDrawFrameMode) != 0;
    return true;
}

void disk_advance_mode_changed(quota_state& s) {
    s.mode = static_cast<int>(SendDlgItemMessage(s.page, kStorModeId, COMBO_GET_CUR_INDEX, 0, 0));
    ShowSet(s);
    LoadMode(s);
    InvalidateRect(s.page, nullptr, TRUE);
    settings_page_edited(s);
}

// ---- The model's hooks.

void disk_advance_quota_create_controls(settings_page& page) {
    quota_state& s = State(page);
    const HWND tab = page.page;
    disk_advance_total_capacity = 0;
    const bool picture = has_picture_quota();
    // The quota set: the picture rows only with picture quota.
    s.shift = PlaceRows(tab, {{kPicCapacityId, picture},
                              {kTotalCapId, true},
                              {kMaxRecCapId, true},
                              {kMaxPicCapId, picture},
                              {kQuotaWarnId, true}});
    SendDlgItemMessage(tab, kMaxRecCapId, EDIT_LIMIT_TEXT, kQuotaDigits, 0);
    SendDlgItemMessage(tab, kMaxPicCapId, EDIT_LIMIT_TEXT, kQuotaDigits, 0);
    // The group set: its check list, the warning below it.
    s.list_bottom = create_channel_check_list(
        tab, kSection, "group_chkbox_rect", "group_all_analog", "group_all_ipc", "group_camera",
        kCheckBoxStyle, 0, -1,
        IsAuxOutput(CurrentDisplayIndex) ? kChecksPerRowAux : kChecksPerRowMain, kCheckFilterAll,
        0);
    if (const ControlResource* r = layout_record(kSection, "warn"))
        CreateWindowEx(STATIC_CLASS_NAME, "", WSTYLE_CHILD, WEXSTYLE_TRANSPARENT, kGroupWarnId,
                       r->x, s.list_bottom + kGroupWarnGap, r->w, r->h, tab, 0);
    // The draw-frame set: the legends, the picture legend and the tip only
    // where the recorder has them.
    PlaceLegend(tab, "color_rec_normal", kColorRecNormalId, 0);
    PlaceLegend(tab, "color_rec_drawframe", kColorRecDrawFrameId, 0);
    int shift = 0;
    if (picture)
        PlaceLegend(tab, "color_pic", kColorPicId, 0);
    else if (const ControlResource* r = layout_record(kSection, "color_pic"))
        shift -= r->h;
    PlaceRows(tab,
              {{kDrawFrameTipId, BothChannelKinds()},
               {kRecEstimationId, true},
               {kRecRateId, true},
               {kRecTimeNowId, true},
               {kRecTimeExtendId, true}},
              shift);
    SendDlgItemMessage(tab, kRecRateId, EDIT_LIMIT_TEXT, kRateDigits, 0);
    // The modes the recorder offers, the stored one chosen.
    fill_offered_option_combo(tab, kStorModeId, kSection, kStorageModes, kStorageModeRows,
                              ModeOffered);
    storage_mode_record stored{};
    storage_calls().storage_mode(&stored);
    s.mode = stored.mode;
    SendDlgItemMessage(tab, kStorModeId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(s.mode), 0);
    disk_advance_fill_groups(tab);
    ShowSet(s);
    if (s.mode != kStorageModeQuota) LoadMode(s);
}

void Show(settings_page& page) {
    disk_advance_quota_show_channel(page);
}

// Apply's and Copy's check. Copy: the shown camera's quotas. Apply: in the
// quota mode every camera's too; in the other modes the reboot question;
// then what the mode writes besides the quotas.
int Check(settings_page& page, bool apply) {
    quota_state& s = State(page);
    s.mode = static_cast<int>(SendDlgItemMessage(s.page, kStorModeId, COMBO_GET_CUR_INDEX, 0, 0));
    // No mode chosen (the stored one is not offered): nothing can be
    // written, and Apply says so rather than passing for a save.
    if (apply && (s.mode < kStorageModeQuota || s.mode > kStorageModeDrawFrame)) {
        show_msg_box(s.page, "commons", "savefailed", MSGBOX_ICON_ERROR);
        return kSaveReported;
    }
    if (s.mode == kStorageModeQuota || !apply) {
        if (const int32_t code = disk_advance_quota_validate(s, apply); code != 0) {
            int rows = 0;
            const option_entry* errors = Errors(&rows);
            show_option_msg_box(s.page, kSection, errors, rows, code);
            return kSaveReported;
        }
        if (!apply) return 0;
    } else {
        SetPowerKeyDownFlag(1);
        const int answer = ask_yes_no(s.page, kSection, "stormode_param_reboot");
        SetPowerKeyDownFlag(0);
        if (answer != MSGBOX_RESULT_YES) return kSaveReported;
    }
    if (s.mode == kStorageModeGroup) {
        disk_advance_group_collect(s);
        for (int g = 1; g <= kDiskGroups; ++g) {
            if (!s.changed[g]) continue;
            if (const int code = storage_calls().set_group_set(g, &s.sets[g]); code != 0)
                return code;
            s.changed[g] = false;
        }
    } else if (s.mode == kStorageModeDrawFrame) {
        const int record = SegmentValue(s.page, 0);
        const int picture = has_picture_quota() ? SegmentValue(s.page, 1) : 0;
        if (const int code = storage_calls().set_drawframe_ratio(record, picture); code != 0)
            return code;
    }
    return storage_calls().set_storage_mode(s.mode);
}

// The modes that change the recorder's storage take effect after a reboot.
void Saved(settings_page& page) {
    // The recorder now holds what was written.
    State(page).stored_known = false;
    if (State(page).mode == kStorageModeQuota) return;
    const HWND frame = page.frame();
    EnableWindow(frame, 0);
    shutdownhint_create(page.page, kShutdownReboot);
    EnableWindow(frame, 1);
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    quota_state& s = State(page);
    switch (id) {
        case kStorModeId:
            if (code == COMBO_NOTE_CHANGED) disk_advance_mode_changed(s);
            break;
        case kMaxRecCapId:
        case kMaxPicCapId:
            if (code == EDIT_NOTE_CHANGED) disk_advance_quota_hint(s);
            break;
        case kGroupComboId:
            if (code != COMBO_NOTE_CHANGED) break;
            disk_advance_group_collect(s);
            disk_advance_group_show(s);
            settings_page_edited(s);
            break;
        case kDrawFrameRatioId:
            if (code != SEGRATE_NOTE_DRAGGING && code != SEGRATE_NOTE_DRAG_END) break;
            disk_advance_drawframe_estimate(s.page);
            settings_page_edited(s);
            break;
        case kRecRateId:
            if (code == EDIT_NOTE_CHANGED) disk_advance_drawframe_estimate(s.page);
            break;
        default:
            break;
    }
}

bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM lParam, LRESULT*) {
    if (message != WMSG_CONTAINER_CMD || HIWORD(wParam) != BUTTON_NOTE_CLICKED) return false;
    const intptr_t id = LOWORD(wParam);
    if (id == kCheckGroupAllAnalogId || id == kCheckGroupAllIpId)
        on_channel_all_check(page.page, wParam, lParam, 0);
    else if (id >= kCheckGroupFirstAnalogId && id < kCheckGroupFirstIpId + kCheckGroupMaxIp)
        on_channel_check(page.page, wParam, lParam, 0);
    else
        return false;
    settings_page_edited(page);
    return false;
}

void FillSquare(HDC dc, const char* key, rgb color, int shift) {
    const ControlResource* r = layout_record(kSection, key);
    if (!r) return;
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, color.r, color.g, color.b));
    FillBox(dc, r->x, r->y + shift + (r->h - kLegendSquare) / 2, kLegendSquare, kLegendSquare);
}

void disk_advance_quota_erase(settings_page& page, HDC dc) {
    if (State(page).mode != kStorageModeDrawFrame) return;
    FillSquare(dc, "color_rec_normal", kColorRecord, 0);
    FillSquare(dc, "color_rec_drawframe", kColorDrawFrame, 0);
    if (has_picture_quota()) FillSquare(dc, "color_pic", kColorPicture, 0);
}

void disk_advance_quota_paint(settings_page& page, HDC dc) {
    const quota_state& s = State(page);
    if (s.mode != kStorageModeQuota || !s.warned) return;
    Bitmap sign{};
    const ControlResource* at = layout_record(kSection, "warn_bmp_pos");
    if (!at || !layout_bitmap(kSection, "quota_warn_bmp", &sign)) return;
    FillBoxWithBitmapEx(dc, at->x, at->y + s.shift, static_cast<int>(sign.width),
                        static_cast<int>(sign.height), &sign, 0);
}

uint32_t Groups(const settings_page&) {
    return kAlways | kSetQuota | kSetGroup | kSetDrawFrame;
}

} // namespace

const settings_part disk_advance_quota_part{
    .record_size = sizeof(quota_record),
    .sheet_key = "tab_disk_advance",
    .tab_key = "tab_disk_advance_quota",
    .tabs = disk_advance_tabs,
    .tab_count = kDiskAdvanceTabs,
    .rows = kTable,
    .groups = Groups,
    .channel_combo = kQuotaCameraId,
    .channel_kind = kQuotaChannelKind,
    .cache_slots = kChannelCacheSlots,
    .copy_mode = 0,
    .copy_fields = kCopied,
    .copy_field_count = std::size(kCopied),
    .make_state = make_settings_state<quota_state>,
    .create = disk_advance_quota_create_controls,
    .load = Load,
    .show = Show,
    .save = Save,
    .check = Check,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .erase = disk_advance_quota_erase,
    .paint = disk_advance_quota_paint,
    .saved = Saved,
};
