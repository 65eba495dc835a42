#include "app/event/vca_page.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/theme_colors.h"
#include "app/common/layout.h"
#include "app/common/linkage_button.h"
#include "app/common/linkage_parts.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/vca_errors.h"
#include "app/core/display_state.h"
#include "app/core/event_hooks.h"
#include "app/core/search_hooks.h"
#include "app/core/settings_page.h"
#include "app/event/event_sources.h"
#include "app/event/vca_geometry.h"
#include "app/event/vca_records.h"
#include "app/event/vca_rule_dialog.h"
#include "app/event/vlpr_dialog.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/framedraw.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kPictureStyle =
    kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_IMAGE_LEFT | BUTTON_TYPE_IMAGE;
constexpr DWORD kKindStyle =
    kShown | BUTTON_LAYOUT_FLAT_TAB | BUTTON_SUB_CAPTION | BUTTON_TYPE_DEF_PUSH;
constexpr DWORD kDrawStyle = kShown | BUTTON_TYPE_IMAGE;
constexpr DWORD kPlateLinkageStyle =
    WSTYLE_CHILD | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_IMAGE_LEFT | BUTTON_TYPE_IMAGE;
constexpr DWORD kSceneStyle = WSTYLE_CHILD | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kTitleStyle = kShown | STATIC_STYLE_FIT_LINE | STATIC_STYLE_NOTIFY;
constexpr DWORD kPlateTitleStyle = WSTYLE_CHILD | STATIC_STYLE_FIT_LINE | STATIC_STYLE_NOTIFY;
constexpr DWORD kPlateListStyle = WSTYLE_CHILD | LISTVIEW_STYLE_TIPS;
// The plate list ends this far above the view's foot.
constexpr int kPlateListFoot = 45;
// The channels the page offers: those of smart detection.
constexpr int kVcaChannelKind = 13;
constexpr int kKindColour = 31;
constexpr int kDrawGap = 4;
constexpr int kSlots = 8;
// The channels whose kind 1 and 3 captions are the analog ones.
constexpr int kAnalogCaptionChannels = 16;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD ex) {
    return control_row{key, cls, id, style, ex, true};
}

const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Labelled("camsel", COMBOBOX_CLASS_NAME, kVcaChannelId, kComboStyle,
             COMBO_EX_FILTER | kScaled | kTop | kBottom),
    control_row{"savepicture", BUTTON_CLASS_NAME, kVcaSavePictureId, kCheckStyle, kScaled},
    Labelled("enable", BUTTON_CLASS_NAME, kVcaEnableId, kCheckStyle, kScaled | kTop),
    Labelled("handle", BUTTON_CLASS_NAME, kVcaLinkageId, kPictureStyle, kScaled),
    Labelled("rulesel", COMBOBOX_CLASS_NAME, kVcaRuleId, kComboStyle, kScaled | kBottom),
    control_row{"ruleset", BUTTON_CLASS_NAME, kVcaRuleSetId, kShown | BUTTON_STYLE_AUTOSIZE,
                kScaled},
};

const char* const kKindKeys[kVcaKinds + 1] = {
    nullptr,
    "vca_mode_face",
    "vca_mode_vlpr",
    "vca_mode_crossline",
    "vca_mode_invade",
    "vca_mode_enter",
    "vca_mode_exit",
    "vca_mode_loiter",
    "vca_mode_assemble",
    "vca_mode_move",
    "vca_mode_park",
    "vca_mode_left",
    "vca_mode_take",
    "vca_mode_audioexp",
    "vca_mode_virtualfocus",
    "vca_mode_scenechange",
    "vca_mode_pir_alarm",
};

// A draw button: its key, picture names and title.
struct draw_button {
    const char* key;
    intptr_t id;
    const char* picture;
    const char* disabled;
    const char* title_key;
    intptr_t title_id;
};
const draw_button kDrawButtons[] = {
    {"draw_line", kVcaDrawLineId, "draw_btn_line_bmp", "draw_btn_line_dis_bmp", "draw_line_title",
     kVcaDrawLineTitleId},
    {"draw_rect", kVcaDrawRectId, "draw_btn_rect_bmp", "draw_btn_rect_dis_bmp", "draw_rect_title",
     kVcaDrawRectTitleId},
    {"draw_delall", kVcaDeleteAllId, "draw_btn_delall_bmp", "draw_btn_delall_dis_bmp",
     "draw_delall_title", kVcaDeleteAllTitleId},
};
constexpr int kDrawButtonCount = 3;

// The face recognition switch and its save button, on a recorder that
// recognises faces: one row above the others, which move down by its height.
const control_row kFaceRows[] = {
    Labelled("face_recog", BUTTON_CLASS_NAME, kVcaFaceRecognitionId, kCheckStyle,
             kScaled | kTop | kBottom),
    control_row{"base_save", BUTTON_CLASS_NAME, kVcaFaceSaveId,
                kShown | BUTTON_STYLE_AUTOSIZE | WSTYLE_DISABLED, kScaled},
};
constexpr int kFaceRowGap = 4;

struct vca_state : settings_page {
    linkage_button_pictures pictures;
    Bitmap draw_pictures[kDrawButtonCount][2]{};
    Bitmap draw_backgrounds[3]{}; // normal, hover, disabled
    int face_offset = 0;          // the face recognition row's height and gap, or 0
    std::vector<uint8_t> fresh;   // the current kind's record as a save read it afresh
};

vca_state& State(settings_page& page) {
    return static_cast<vca_state&>(page);
}

bool HasFaceRecognition() {
    return g_dev_ability && g_dev_ability->reserved1186[0] != 0;
}

bool HasPlates() {
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PLATES) != 0;
}

void Repaint(settings_page& s) {
    InvalidateRect(s.page, &s.view, FALSE);
}

void EnableApply(settings_page& s, bool on) {
    SendMessage(s.item(kPageApplyId), WMSG_ENABLE, on ? 1 : 0, 0);
    if (!on) s.edited = false;
}

void Enable(settings_page& s, intptr_t id, bool on) {
    const HWND w = s.item(id);
    // A control repaints on every change of state: only real changes go.
    if (w != HWND_INVALID && (IsWindowEnabled(w) != 0) != on)
        SendMessage(w, WMSG_ENABLE, on ? 1 : 0, 0);
}

void SetCaption(settings_page& s, intptr_t id, const char* key) {
    const HWND w = s.item(id);
    const char* text = find_caption(kVcaSection, key);
    if (w != HWND_INVALID && text) SetWindowCaption(w, text);
}

// ---- The kind buttons.

void vcadetectionset_set_mode_captions(settings_page& s, int channel) {
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    const bool analog = channel >= 1 && channel <= kAnalogCaptionChannels && channel <= ip + 64;
    SetCaption(s, kVcaKindButtonBase + kVcaLine,
               analog ? "vca_mode_crossline2" : "vca_mode_crossline");
    SetCaption(s, kVcaKindButtonBase + kVcaFace, analog ? "vca_mode_face2" : "vca_mode_face");
}

// The chosen kind's button: disabled with the selected-tab mark (its
// underline), its caption in the text colour so that it reads as chosen
// rather than as a kind the channel lacks; every other button is a plain
// one again.
void MarkKind(HWND button, bool chosen) {
    const bool marked = (SendMessage(button, BUTTON_GET_STATE, 0, 0) & BUTTON_STATE_TAB_MARK) != 0;
    if (marked == chosen) return;
    SetWindowElementColorEx(button, WEC_FC_CONTROL_DISABLED,
                            chosen ? theme_pixel(HDC_SCREEN, theme_color::text)
                                   : WinElementColors[WEC_FC_CONTROL_DISABLED]);
    // Only an enabled button takes the mark, and enabling clears it.
    if (!IsWindowEnabled(button) || marked) SendMessage(button, WMSG_ENABLE, 1, 0);
    if (chosen) SendMessage(button, WMSG_ENABLE, 0, 1);
}

void vcadetectionset_update_kind_buttons(settings_page& s, int channel) {
    // Every kind the channel offers is enabled but the current one, which
    // the disabled button marks.
    vca_channel_ability ability{};
    if (channel > kAnalogCaptionChannels)
        event_settings().read_vca_channel_ability(channel, &ability);
    for (int k = 1; k <= kVcaKinds; ++k) {
        const HWND button = s.item(kVcaKindButtonBase + k);
        if (button != HWND_INVALID) MarkKind(button, k == vca_current_kind);
        if (k == vca_current_kind) {
            vcadetectionset_read_ability(channel);
        } else {
            Enable(s, kVcaKindButtonBase + k, vca_kind_offered(channel, k, ability));
        }
    }
}

void vcadetectionset_fill_rule_combo(settings_page& s) {
    const HWND combo = s.item(kVcaRuleId);
    if (combo == HWND_INVALID) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    const int rules = std::min(vcadetectionset_rule_count(vca_current_kind), kVcaRules);
    for (int i = 1; i <= rules; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", i);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i - 1),
                    reinterpret_cast<LPARAM>(text));
    }
    SendMessage(combo, COMBO_SET_CUR_INDEX, 0, 0);
}

void vcadetectionset_show_enable(settings_page& s) {
    const bool allowed = vcadetectionset_enable_allowed() != 0;
    const uint8_t* byte = vca_enable_byte(vca_current_kind);
    const bool on = allowed && byte && *byte != 0;
    const HWND box = s.item(kVcaEnableId);
    enable_labelled_control(s.page, kVcaEnableId, 1);
    SendMessage(box, BUTTON_SET_CHECK, on ? 1 : 0, 0);
    enable_labelled_control(s.page, kVcaEnableId, allowed ? 1 : 0);
}

void vcadetectionset_update_draw_buttons(settings_page& s) {
    const vca_draw_state d =
        vca_draw_state_of(vca_current_kind, vcadetectionset_rule_count(vca_current_kind));
    vca_draw_mode = d.mode;
    const bool on[kDrawButtonCount] = {d.line, d.rect, d.delall};
    for (int i = 0; i < kDrawButtonCount; ++i) {
        Enable(s, kDrawButtons[i].id, on[i]);
        Enable(s, kDrawButtons[i].title_id, on[i]);
    }
}

// Up to 16 the box is offered unchecked and disabled; nothing stores it.
void vcadetectionset_update_save_picture(settings_page& s, int channel) {
    SendMessage(s.item(kVcaSavePictureId), BUTTON_SET_CHECK, 0, 0);
    Enable(s, kVcaSavePictureId, channel > kAnalogCaptionChannels);
}

// The plate kind's scenes: byte 4 of its ability.
int PlateScenes() {
    return static_cast<int>(vca_current_ability.word[1] & 0xFFu);
}

void vcadetectionset_fill_scene_combo(settings_page& s) {
    const HWND combo = s.item(kVcaSceneId);
    const char* hint = find_caption(kVcaSection, "vlpr_scene_hint");
    if (combo == HWND_INVALID) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    for (int n = 1; hint && n <= std::min(PlateScenes(), kVcaScenes); ++n) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %d", hint, n);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(n - 1),
                    reinterpret_cast<LPARAM>(text));
    }
    SendMessage(combo, COMBO_SET_CUR_INDEX, 0, 0);
}

// The rule combo takes the rest of its row, or half of it beside the scene
// combo.
void vcadetectionset_layout_rule_combos(settings_page& s, bool scenes) {
    const HWND rule = s.item(kVcaRuleId), scene = s.item(kVcaSceneId);
    const ControlResource* r = layout_record(kVcaSection, "rulesel");
    if (rule == HWND_INVALID || !r) return;
    const int label = r->w * load_ctrl_scale() / 10;
    int x = r->x + label, w = r->w - label;
    if (scenes) w /= 2;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    const int y = r->y + State(s).face_offset;
    constexpr DWORD kRightCorners = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
    if (scenes)
        ExcludeWindowExStyle(rule, kRightCorners);
    else
        IncludeWindowExStyle(rule, kRightCorners);
    MoveWindow(rule, x, y, w, r->h, TRUE);
    if (scene != HWND_INVALID) {
        MoveWindow(scene, x + w, y, w, r->h, TRUE);
        ShowWindow(scene, scenes ? SW_SHOW : SW_HIDE);
    }
}

// The plate kind has a linkage per plate list in place of the one button.
// and the plate list beside the view.
void vcadetectionset_show_plate_controls(settings_page& s, bool on) {
    ShowWindow(s.item(kVcaLinkageId), on ? SW_HIDE : SW_SHOW);
    for (intptr_t id = kVcaBlackLinkageId; id <= kVcaOtherLinkageId; ++id)
        ShowWindow(s.item(id), on ? SW_SHOW : SW_HIDE);
    for (intptr_t id = kVcaPlateListTitleId; id <= kVcaPlateListId; ++id)
        ShowWindow(s.item(id), on ? SW_SHOW : SW_HIDE);
}

// The plate list's kinds ("typecfg").
const option_entry kPlateListKinds[] = {
    {"plate_other", kVcaListOther}, {"plate_black", kVcaListBlack}, {"plate_white", kVcaListWhite}};
constexpr int kPlateColumns = 3;
const list_column_desc kPlateListColumns[kPlateColumns] = {
    {"list_bw_no", 0, nullptr}, {"list_bw_plateno", 0, nullptr}, {"list_bw_platetype", 0, nullptr}};
constexpr int kMainDisplays = 4;

// The recorder's plate list into the list view; a failed read leaves the
// rows there are.
void vcadetectionset_fill_plate_list(settings_page& s, int display) {
    const HWND list = s.item(kVcaPlateListId);
    if (list == HWND_INVALID) return;
    static plate_list_entry entries[kVcaPlateListMax];
    int32_t count = 0;
    if (display >= kMainDisplays) display = CurrentDisplayIndex;
    if (event_settings().read_plate_list(display, entries, &count) != 0) return;
    count = std::clamp(count, 0, kVcaPlateListMax);
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    for (int i = 0; i < count; ++i) {
        char texts[kPlateColumns][kListCellTextSize] = {};
        std::snprintf(texts[0], sizeof texts[0], "%d", i + 1);
        // The plate may fill its field without a terminator.
        std::snprintf(texts[1], sizeof texts[1], "%.*s", static_cast<int>(sizeof entries[i].plate),
                      entries[i].plate);
        lookup_option_caption("typecfg", kPlateListKinds,
                              static_cast<int>(std::size(kPlateListKinds)),
                              static_cast<int32_t>(entries[i].type), texts[2], sizeof texts[2]);
        add_list_rows(list, i, kPlateColumns, texts[0]);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}

// The list goes out to or comes in from a backup device in the export
// dialog; it is read again afterwards.
void vcadetectionset_import_export(settings_page& s) {
    const HWND frame = s.frame();
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    area_search().export_plate_list(s.page);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    vcadetectionset_fill_plate_list(s, MainDisplayIndex);
}

// What the kind shows: its rules, its record and its draw buttons. Steps
// shared by a channel load and a kind change; the record's answer.
int ShowKind(settings_page& s, int channel) {
    vca_edit.dragging = false;
    vcadetectionset_update_kind_buttons(s, channel);
    vca_current_rule = 0;
    vca_current_scene = 0;
    vcadetectionset_fill_rule_combo(s);
    const bool rules = vcadetectionset_rule_count(vca_current_kind) > 0;
    enable_labelled_control(s.page, kVcaRuleId, rules ? 1 : 0);
    Enable(s, kVcaRuleSetId, rules);
    if (vca_current_kind == kVcaPlate) {
        const bool scenes = vca_current_ability.word[0] != 0 && PlateScenes() > 1;
        if (scenes) vcadetectionset_fill_scene_combo(s);
        vcadetectionset_layout_rule_combos(s, scenes);
        vcadetectionset_show_plate_controls(s, true);
        vcadetectionset_fill_plate_list(s, CurrentDisplayIndex);
    } else {
        vcadetectionset_layout_rule_combos(s, false);
        vcadetectionset_show_plate_controls(s, false);
    }
    const int r = vcadetectionset_load_kind(CurrentDisplayIndex, channel);
    vcadetectionset_show_enable(s);
    vcadetectionset_update_draw_buttons(s);
    return r;
}

int vcadetectionset_load_channel(settings_page& s, int channel) {
    vca_edit.video = s.view;
    vcadetectionset_set_mode_captions(s, channel);
    vca_current_kind = vcadetectionset_first_kind(channel);
    const int r = ShowKind(s, channel);
    vcadetectionset_update_save_picture(s, channel);
    Repaint(s);
    return r;
}

// ---- The model's routines.

int Load(settings_page& page, int channel, void*) {
    return vcadetectionset_load_channel(page, channel);
}

// A save reads the kind's record afresh (the model's record stands for
// nothing), then lays the user's changes over it.
int Reread(settings_page& page, int channel, void*) {
    return vcadetectionset_read_kind(CurrentDisplayIndex, channel, State(page).fresh);
}

int Save(settings_page& page, int channel, const void*, bool) {
    return vcadetectionset_save_kind(CurrentDisplayIndex, channel, State(page).fresh.data());
}

// A refused write still took the geometry back from the record: the view
// shows it.
void Report(settings_page& page, int code) {
    show_vca_error(page.page, code, kVcaCallerGeneral);
    Repaint(page);
}

void Saved(settings_page& page) {
    Repaint(page);
}

void vcadetectionset_change_channel(settings_page& s) {
    const HWND combo = s.item(kVcaChannelId);
    const int c = combo == HWND_INVALID
                      ? -1
                      : static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
    if (!check_channel_supported(s.page, kVcaChannelId, c, s.channel, kVcaChannelKind)) return;
    if (c != s.channel) {
        // The recorder may refuse to let the channel go; unapplied edits of
        // the channel left are dropped.
        if (const int e = vcadetectionset_save_kind(CurrentDisplayIndex, s.channel, nullptr, 1);
            e != 0) {
            show_vca_error(s.page, e, kVcaCallerGeneral);
            SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(s.channel), 0);
            return;
        }
        s.channel = c;
        if (vcadetectionset_load_channel(s, c) != 0)
            show_msg_box(s.page, "commons", "getcamerahint", MSGBOX_ICON_ERROR);
    }
    EnableApply(s, false);
}

void vcadetectionset_change_kind(settings_page& s, intptr_t id) {
    vca_current_kind = static_cast<int>(id - kVcaKindButtonBase);
    ShowKind(s, s.channel);
    Repaint(s);
    EnableApply(s, false);
}

void vcadetectionset_change_rule(settings_page& s) {
    const HWND combo = s.item(kVcaRuleId);
    const int i = combo == HWND_INVALID
                      ? -1
                      : static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
    if (i == vca_current_rule) return;
    vca_current_rule = i;
    vcadetectionset_update_draw_buttons(s);
    Repaint(s);
}

void vcadetectionset_change_scene(settings_page& s) {
    const HWND combo = s.item(kVcaSceneId);
    const int i = combo == HWND_INVALID
                      ? -1
                      : static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
    if (i == vca_current_scene) return;
    vca_current_scene = i;
    vcadetectionset_update_draw_buttons(s);
    Repaint(s);
}

void vcadetectionset_on_enable(settings_page& s) {
    const bool on = SendMessage(s.item(kVcaEnableId), BUTTON_GET_CHECK, 0, 0) == 1;
    uint8_t* byte = vca_enable_byte(vca_current_kind);
    if (byte && vcadetectionset_enable_allowed()) *byte = on ? 1 : 0;
    settings_page_edited(s);
}

// The linkage dialog edits the kind's schedule and linkage through the
// exchange block; back from it, Cancel or not, the block is taken back.
void vcadetectionset_open_linkage(settings_page& s, intptr_t id) {
    static vca_linkage_exchange block;
    const int list = id == kVcaOtherLinkageId   ? kVcaListOther
                     : id == kVcaWhiteLinkageId ? kVcaListWhite
                                                : kVcaListBlack;
    vcadetectionset_linkage_out(list, block);
    linkage_parts parts = linkage_parts_of(block);
    parts.camera_tab = vcadetectionset_camera_tab_allowed() != 0;
    parts.schedule_tab = vcadetectionset_schedule_tab_allowed() != 0;
    // The plate kind's "other" list arms its segments by scene, where the
    // kind is offered with more than one scene; otherwise the stored scene
    // bytes stay as they are.
    parts.scene_mode = vca_current_kind == kVcaPlate && list == kVcaListOther &&
                       vca_current_ability.word[0] != 0 && PlateScenes() > 1;
    parts.scene_count = parts.scene_mode ? PlateScenes() : 0;
    const HWND frame = s.frame();
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    area_event().open_linkage(s.page, kLinkageVca, parts);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    vcadetectionset_linkage_in(list, block);
    settings_page_edited(s);
}

// The rule's numbers, edited in the kind's record; back from the dialog,
// OK or not, the page has edits to apply. The plate kind's settings have a
// dialog of their own, after which a scene with another lane count is drawn
// anew.
void vcadetectionset_open_rule_settings(settings_page& s) {
    const HWND frame = s.frame();
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    if (vca_current_kind != kVcaPlate)
        ruleset_create(s.page);
    else if (vlprset_create(s.page) > 0)
        Repaint(s);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    settings_page_edited(s);
}

// The save button is offered from the first click on the switch on.
void vcadetectionset_on_face_recog(settings_page& s) {
    Enable(s, kVcaFaceSaveId, true);
}

// The switch is written at once; only a refused write says so.
void vcadetectionset_save_face_recog(settings_page& s) {
    const bool on = SendMessage(s.item(kVcaFaceRecognitionId), BUTTON_GET_CHECK, 0, 0) == 1;
    get_display_context(CurrentDisplayIndex);
    const int r = event_settings().write_face_recognition(s.channel, on ? 1 : 0);
    if (r != 0) show_vca_error(s.page, r, kVcaCallerFaceRecognition);
}

// A draw button: clicks in the view edit the current shape.
void vcadetectionset_start_drawing(settings_page& s) {
    if (vca_draw_mode == 0) vca_draw_mode = 1;
    settings_page_edited(s);
}

void SetCursor(int cursor) {
    if (cursor >= 0) SetCursorEx(GetSystemCursor(cursor), FALSE);
}

void Take(settings_page& s, const vca_edit_result& r) {
    SetCursor(r.cursor);
    if (r.hint != 0) vcadetectionset_show_geometry_hint(s.page, r.hint);
    if (r.completed) vcadetectionset_update_draw_buttons(s);
    if (r.edited) settings_page_edited(s);
    if (r.edited || r.repaint) Repaint(s);
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    settings_page& s = page;
    if (id == kVcaSavePictureId) {
        settings_page_edited(s);
    } else if (id == kVcaFaceRecognitionId) {
        vcadetectionset_on_face_recog(s);
    } else if (id == kVcaFaceSaveId) {
        vcadetectionset_save_face_recog(s);
    } else if (id == kVcaEnableId) {
        vcadetectionset_on_enable(s);
    } else if (id == kVcaLinkageId || (id >= kVcaBlackLinkageId && id <= kVcaOtherLinkageId)) {
        vcadetectionset_open_linkage(s, id);
    } else if (id == kVcaRuleId) {
        if (code == COMBO_NOTE_CHANGED) vcadetectionset_change_rule(s);
    } else if (id == kVcaSceneId) {
        if (code == COMBO_NOTE_CHANGED) vcadetectionset_change_scene(s);
    } else if (id == kVcaRuleSetId) {
        vcadetectionset_open_rule_settings(s);
    } else if (id == kVcaPlateImportId) {
        vcadetectionset_import_export(s);
    } else if (id == kVcaDrawLineId || id == kVcaDrawRectId) {
        if (code == BUTTON_NOTE_CLICKED) vcadetectionset_start_drawing(s);
    } else if (id == kVcaDeleteAllId) {
        if (code != BUTTON_NOTE_CLICKED) return;
        vcadetectionset_delete_shape(vca_current_kind);
        const intptr_t draw = vca_current_kind == kVcaLine ? kVcaDrawLineId : kVcaDrawRectId;
        Enable(s, draw, true);
        Enable(s, draw + 1, true);
        Repaint(s);
        settings_page_edited(s);
    } else if (id > kVcaKindButtonBase && id <= kVcaKindButtonBase + kVcaKinds) {
        vcadetectionset_change_kind(s, id);
    }
}

POINT PointOf(const settings_page& s, WPARAM wParam, LPARAM lParam) {
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    if (wParam & KS_CAPTURED) ScreenToClient(s.page, &x, &y);
    return POINT{x, y};
}

bool RuleListOpen(const settings_page& s) {
    const HWND combo = s.item(kVcaRuleId);
    return combo != HWND_INVALID && SendMessage(combo, COMBO_IS_CURSOR_INSIDE, 0, 0) != 0;
}

// A drag holds the mouse, so that its release anywhere ends it.
void HoldMouseWhileDragging(const settings_page& s) {
    if (vca_edit.dragging) {
        if (GetCapture() != s.page) SetCapture(s.page);
    } else if (GetCapture() == s.page) {
        ReleaseCapture();
    }
}

// A release off the tab's client area (over the page's edge, or of a
// captured press) still ends a drag; where it happened is where the pointer
// is now.
void ReleasedElsewhere(settings_page& s) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(s.page, &p.x, &p.y);
    Take(s, vcadetectionset_on_button_up(vca_current_kind, p.x, p.y));
    HoldMouseWhileDragging(s);
}

bool OnMessage(settings_page& s, int message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const int kind = vca_current_kind;
    switch (message) {
        case WMSG_COMMAND:
            // The channel combo is the page's own: it drops edits and stays
            // on a channel it cannot read.
            if (LOWORD(wParam) == kVcaChannelId) {
                if (HIWORD(wParam) == COMBO_NOTE_CHANGED) vcadetectionset_change_channel(s);
                *result = 0;
                return true;
            }
            break;
        case WMSG_LBUTTON_DOWN: {
            const POINT p = PointOf(s, wParam, lParam);
            if (!RuleListOpen(s) && p.x >= vca_edit.video.left) {
                const vca_edit_result r = vcadetectionset_on_button_down(kind, p.x, p.y);
                Take(s, r);
                HoldMouseWhileDragging(s);
            }
            break;
        }
        case WMSG_MOUSE_MOVE: {
            const POINT p = PointOf(s, wParam, lParam);
            const vca_edit_result r = vcadetectionset_on_mouse_move(kind, p.x, p.y);
            SetCursor(r.cursor);
            if (r.repaint) Repaint(s);
            break;
        }
        case WMSG_LBUTTON_UP: {
            const POINT p = PointOf(s, wParam, lParam);
            Take(s, vcadetectionset_on_button_up(kind, p.x, p.y));
            HoldMouseWhileDragging(s);
            break;
        }
        case WMSG_NC_LBUTTON_UP:
            ReleasedElsewhere(s);
            break;
        case WMSG_IDLE:
            if (wParam < 2 && vca_edit.repaint_pending) {
                if (vca_edit.dragging) Repaint(s);
                vca_edit.repaint_pending = false;
            }
            break;
        default:
            break;
    }
    return false;
}

void vcadetectionset_paint(settings_page&, HDC dc) {
    SelectClipRect(dc, &vca_edit.video);
    vcadetectionset_paint_geometry(dc, CurrentDisplayIndex);
}

// ---- Making the page.

RECT Scaled(const ControlResource* r) {
    int x = r->x, w = r->w;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    return RECT{x, r->y, x + w, r->y + r->h};
}

// The video frame ("viewbg") above the face row's offset: its top stays at
// its design place, its height follows the screen's (576 lines of a PAL
// auxiliary output against 480 designed). Empty without the key.
RECT ViewFrame() {
    return settings_page_view_frame(kVcaSection, "viewbg");
}

void CreateKindButtons(settings_page& s) {
    const ControlResource* r = layout_record(kVcaSection, "mode");
    if (!r) return;
    const RECT mode = Scaled(r);
    for (int k = 1; k <= kVcaKinds; ++k) {
        RECT at;
        if (!vca_kind_slot(k, HasPlates(), mode, &at)) continue;
        const HWND b =
            CreateWindowEx(BUTTON_CLASS_NAME, "", kKindStyle, 0, kVcaKindButtonBase + k, at.left,
                           at.top, at.right - at.left, at.bottom - at.top, s.page, 0);
        SetWindowBkColor(b, WinElementColors[kKindColour]);
        // The chosen kind's underline in the accent a sheet's tab takes.
        SetWindowElementColorEx(b, WEC_FC_PROP_HILITE,
                                theme_pixel(HDC_SCREEN, theme_color::pane_frame));
        if (const char* text = find_caption(kVcaSection, kKindKeys[k])) SetWindowCaption(b, text);
    }
}

// The plate list at the top of the view's band: its title and the
// import/export button, the list below them down to the view's foot.
void CreatePlateList(vca_state& s) {
    if (!layout_record(kVcaSection, "viewbg")) return;
    const RECT frame = ViewFrame();
    const int top = frame.top, bottom = frame.bottom;
    const bool main = CurrentDisplayIndex == 2 || CurrentDisplayIndex == 3;
    if (const ControlResource* r = layout_record(kVcaSection, "vlpr_bw_list_title"))
        CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kPlateTitleStyle, kScaled,
                       kVcaPlateListTitleId, r->x, top, r->w, r->h, s.page, 0);
    const ControlResource* button = layout_record(kVcaSection, "vlpr_bw_im_ex");
    if (button)
        CreateWindowEx(BUTTON_CLASS_NAME, button->caption ? button->caption : "",
                       WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE, kScaled, kVcaPlateImportId, button->x,
                       top, button->w, button->h, s.page, 0);
    const ControlResource* r = layout_record(kVcaSection, "vlpr_bw_list");
    if (!r) return;
    const int y = top + (button ? button->h : 0);
    const int h = bottom + (main ? 0 : 5) - top - kPlateListFoot;
    CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kPlateListStyle, kScaled, kVcaPlateListId,
                   r->x, y, r->w, h, s.page, 0);
    add_list_columns(s.page, kVcaPlateListId, kVcaSection, kPlateListColumns, kPlateColumns, 0);
}

// The plate lists' linkage buttons share the linkage button's place (black
// and white a third of it each, "other" the rest); the scene combo stands
// in the rule row. All hidden until the plate kind shows them.
void CreatePlateControls(vca_state& s) {
    const HWND handle = s.item(kVcaLinkageId);
    if (handle != HWND_INVALID) {
        RECT r{};
        GetWindowRect(handle, &r);
        const int third = (r.right - r.left) / 3;
        const int widths[] = {third, third, (r.right - r.left) - 2 * third};
        int x = r.left;
        for (int i = 0; i < 3; ++i) {
            const HWND b =
                CreateWindowEx(BUTTON_CLASS_NAME, "", kPlateLinkageStyle,
                               i == 0 ? WEXSTYLE_CORNER_BOTTOM_RIGHT : 0, kVcaBlackLinkageId + i, x,
                               r.top, widths[i], r.bottom - r.top, s.page,
                               reinterpret_cast<uintptr_t>(&s.pictures.picture));
            set_linkage_button_pictures(b, &s.pictures);
            x += widths[i];
        }
    }
    if (const HWND rule = s.item(kVcaRuleId); rule != HWND_INVALID) {
        RECT r{};
        GetWindowRect(rule, &r);
        CreateWindowEx(COMBOBOX_CLASS_NAME, "", kSceneStyle,
                       WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT, kVcaSceneId,
                       r.left, r.top, r.right - r.left, r.bottom - r.top, s.page, 0);
    }
    CreatePlateList(s);
}

void CreateDrawButtons(vca_state& s) {
    const RECT frame = ViewFrame();
    const bool main = CurrentDisplayIndex == 2 || CurrentDisplayIndex == 3;
    for (int i = 0; i < kDrawButtonCount; ++i) {
        const draw_button& d = kDrawButtons[i];
        const ControlResource* r = layout_record(kVcaSection, d.key);
        if (!r) continue;
        const POINT at =
            vca_draw_button_at(i, main, frame, RECT{r->x, r->y, r->x + r->w, r->y + r->h});
        const int x = at.x, y = at.y;
        const HWND b = CreateWindowEx(BUTTON_CLASS_NAME, "", kDrawStyle, 0, d.id, x, y, r->w, r->h,
                                      s.page, reinterpret_cast<uintptr_t>(&s.draw_pictures[i][0]));
        SetWindowStateBitmaps(b, &s.draw_pictures[i][0], &s.draw_backgrounds[0], 1);
        SetWindowStateBitmaps(b, &s.draw_pictures[i][0], &s.draw_backgrounds[1], 2);
        SetWindowStateBitmaps(b, &s.draw_pictures[i][1], &s.draw_backgrounds[2], 3);
        const ControlResource* t = layout_record(kVcaSection, d.title_key);
        if (!t) continue;
        const int tx = main ? x + r->w : t->x;
        CreateWindowEx(STATIC_CLASS_NAME, t->caption ? t->caption : "", kTitleStyle, 0, d.title_id,
                       tx, y, t->w, t->h, s.page, 0);
    }
}

// The face row at its own place; everything else but the foot buttons, and
// the view, below it.
void CreateFaceRows(vca_state& s) {
    const ControlResource* r = layout_record(kVcaSection, "face_recog");
    if (!r) return;
    s.face_offset = r->h + kFaceRowGap;
    for (HWND h = GetNextChild(s.page, 0); h && h != HWND_INVALID; h = GetNextChild(s.page, h)) {
        const intptr_t id = GetDlgCtrlID(h);
        if (id == kPageApplyId || id == kPageExitId) continue;
        RECT rc{};
        GetWindowRect(h, &rc);
        MoveWindow(h, rc.left, rc.top + s.face_offset, rc.right - rc.left, rc.bottom - rc.top,
                   FALSE);
    }
    const row_table table = row_table_of(kVcaSection, kFaceRows);
    for (const control_row& row : kFaceRows)
        create_row(s.page, table, row);
    s.view.top += s.face_offset;
    s.view.bottom += s.face_offset;
    vca_edit.video = s.view;
}

// The frame round the view, below the face row when there is one.
void vcadetectionset_erase_background(settings_page& page, HDC dc) {
    settings_page_draw_view_frame(dc, kVcaSection, "viewbg", State(page).face_offset);
}

void Create(settings_page& page) {
    vca_state& s = State(page);
    set_linkage_button_pictures(s.item(kVcaLinkageId), &s.pictures);
    vca_edit = vca_edit_geometry{};
    vca_draw_mode = 0;
    vca_edit.video = s.view;
    CreateKindButtons(s);
    CreateDrawButtons(s);
    CreatePlateControls(s);
    if (HasFaceRecognition()) CreateFaceRows(s);
}

uintptr_t RowData(HWND tab, const control_row& row) {
    settings_page* page = settings_page_of(tab);
    if (!page || row.id != kVcaLinkageId) return 0;
    return reinterpret_cast<uintptr_t>(&State(*page).pictures.picture);
}

settings_page* MakeState() {
    auto* s = new vca_state();
    load_linkage_button_pictures(kVcaSection, &s->pictures);
    for (int i = 0; i < kDrawButtonCount; ++i) {
        layout_bitmap(kVcaSection, kDrawButtons[i].picture, &s->draw_pictures[i][0]);
        layout_bitmap(kVcaSection, kDrawButtons[i].disabled, &s->draw_pictures[i][1]);
    }
    const char* const backgrounds[] = {"draw_btn_bg_normal_bmp", "draw_btn_bg_hover_bmp",
                                       "draw_btn_bg_disable_bmp"};
    for (int i = 0; i < 3; ++i)
        layout_bitmap(kVcaSection, backgrounds[i], &s->draw_backgrounds[i]);
    return s;
}

// Nothing is cached: what was not applied goes with the page.
void Leave(settings_page& s) {
    vca_edit.dragging = false;
    vca_draw_mode = 0;
    HoldMouseWhileDragging(s);
}

const settings_part kPart{
    .record_size = 4,
    .sheet_key = "tab_vcadetectionset",
    .tab_key = "tab_vcadetectionset_base",
    .rows = row_table_of(kVcaSection, kRows),
    .row_data = RowData,
    .view_key = "viewpos",
    .channel_combo = kVcaChannelId,
    .channel_kind = kVcaChannelKind,
    .cache_slots = 0,
    .reread = Reread,
    .make_state = MakeState,
    .create = Create,
    .load = Load,
    .save = Save,
    .report = Report,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .erase = vcadetectionset_erase_background,
    .paint = vcadetectionset_paint,
    .saved = Saved,
    .leave = Leave,
};

} // namespace

bool vca_kind_slot(int kind, bool plates, RECT mode, RECT* out) {
    if (kind < 1 || kind > kVcaKinds || (kind == kVcaPlate && !plates)) return false;
    const int w = mode.right - mode.left, h = mode.bottom - mode.top;
    const int row = kind <= kSlots ? 0 : 1;
    int slot = (kind - 1) % kSlots;
    if (row == 0 && !plates && kind > kVcaPlate) --slot;
    const int step = w / kSlots;
    const int x = mode.left + step * slot;
    const int width = slot == kSlots - 1 ? w - step * (kSlots - 1) : step - 4;
    const int y = row == 0 ? mode.top : mode.top + h / 2 + 2;
    *out = RECT{x, y, x + width, y + h / 2};
    return true;
}

// Beside the video frame on a main output, in a row under it on an
// auxiliary one (the area button a button's height lower).
POINT vca_draw_button_at(int index, bool main, RECT frame, RECT layout) {
    if (main) return POINT{frame.right + kDrawGap, layout.top};
    const int h = layout.bottom - layout.top;
    return POINT{layout.left, frame.bottom + kDrawGap + (index == 1 ? h : 0)};
}

namespace {

// The page's window is told of a release that its tab did not see.
bool WindowMessage(HWND window, int message, WPARAM, LPARAM, LRESULT*) {
    if (message != WMSG_NC_LBUTTON_UP) return false;
    if (settings_page* s = settings_page_of(window)) ReleasedElsewhere(*s);
    return false;
}

} // namespace

const page_descriptor vcadetectionset_page{
    .section = kVcaSection,
    .window_key = "win_vcadetectionset",
    .create = settings_page_create,
    .on_message = WindowMessage,
    .settings = &kPart,
};
