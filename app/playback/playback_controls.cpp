/*
 * Builds the child controls of the playback window: the tabs, texts and time bar, the button bars
 * of the different modes and the smart search's drawing tools. playback_create_controls makes the
 * full set and playback_aux_create_controls a reduced one; both hand the client rectangle to
 * helpers that compute places from layout records and picture sizes. g_auxSource decides which
 * output's layout and bitmap cache the lookups use, and playback_layout_scope switches it for a
 * block. Pictures load on first use and stay cached until playback_load_bitmaps empties the set,
 * so that call must come before controls are given pointers into it. Legend and thumbnail
 * positions are kept per display in g_geometry.
 */
#include "app/playback/playback_controls.h"

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "app/common/theme_colors.h"
#include "app/core/menu_frame.h"
#include "app/playback/playback_ids.h"
#include "app/playback/picture_step.h"
#include "app/playback/playback_state.h"
#include "app/playback/sidebar.h"
#include "app/playback/summary_panel.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/text.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Bitmap buttons (picture only), shown or hidden; tabs (picture and caption).
constexpr DWORD kButtonShown =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_LAYOUT_IMAGE_ONLY | BUTTON_TYPE_IMAGE;
constexpr DWORD kButtonHidden = WSTYLE_CHILD | BUTTON_LAYOUT_IMAGE_ONLY | BUTTON_TYPE_IMAGE;
constexpr DWORD kTabStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_LAYOUT_IMAGE_LEFT |
                            BUTTON_SUB_CAPTION | BUTTON_TYPE_IMAGE;
// BUTTON_TYPE_AUTO_CHECKBOX makes the button flip its own check state on a click, so the click's
// handler reads the state and need not set it.
constexpr DWORD kDrawFrameStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY |
                                  BUTTON_SUB_CAPTION | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kTextStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_TYPE_LEFT;
// Without WSTYLE_VISIBLE: the device bar's speed text and the smart bar's legend start out hidden,
// as the buttons of those bars do.
constexpr DWORD kTextHidden = WSTYLE_CHILD | STATIC_TYPE_LEFT;
constexpr DWORD kTextEx = WEXSTYLE_TRANSPARENT | WEXSTYLE_ALT_FONT;
constexpr DWORD kTimeBarStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | TRACKBAR_STYLE_ZOOM_RIGHT |
                                TRACKBAR_STYLE_TIME_BELOW | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kVolumeStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kHiddenBarStyle = WSTYLE_CHILD | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kThumbStyle = WSTYLE_CHILD | STATIC_TYPE_BITMAP;
// The auxiliary output has sound (preview_mouse_flags).
constexpr uint32_t kAuxSoundFlag = 0x8;
// Gaps and sizes the screen keeps.
constexpr int kRowGapMain = 6;
// A smaller gap than the main output's; RowY takes it as its default, and the device bar passes 4
// instead.
constexpr int kRowGapAux = 2;
constexpr int kTransportGap = 10;
constexpr int kThumbMainW = 128, kThumbMainH = 104;
constexpr int kThumbAuxW = 96, kThumbAuxH = 78;
// How far the thumbnail's top lies above the time bar's top. Each is the thumbnail's height plus
// 13 pixels: 78 + 13 = 91 and 104 + 13 = 117. The 26 is the difference of the two heights, so a
// changed thumbnail height needs its lift changed with it.
constexpr int kThumbLiftAux = 91, kThumbLiftMain = 91 + 26;

// Whether lookups read the auxiliary output's layout (the auxiliary
// window's messages, on the main thread like the main window's).
bool g_auxSource = false;

// Looked up by the key's text without making a string of it each time; one
// set per output.
using BitmapMap = std::map<std::string, Bitmap, std::less<>>;
// Chosen anew at each call by g_auxSource, so the same key can give a different picture inside a
// playback_layout_scope than outside it.
BitmapMap& Bitmaps() {
    static BitmapMap main, aux;
    return g_auxSource ? aux : main;
}

// One slot per display index 0 to 3. CreateProgress fills thumb_y and CreateLegend the legend's
// places; playback_geometry_of hands a slot out.
std::array<playback_geometry, 4> g_geometry{};

// False as well while g_dev_ability is null, so without a device's abilities the optional controls
// are left out.
bool HasFeature(uint32_t bit) {
    return g_dev_ability && (g_dev_ability->features1 & bit);
}

// A missing record counts as width 0, so a margin read this way simply vanishes instead of
// stopping the layout.
int Width(const char* key) {
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    return r ? r->w : 0;
}

bool AuxSound() {
    return g_dev_ability && (g_dev_ability->preview_mouse_flags & kAuxSoundFlag);
}

// Goes by the current display index and not by g_auxSource: the row gaps and thumbnail sizes
// follow this test, while records and pictures follow the layout scope.
bool MainOutput() {
    return CurrentDisplayIndex == 2 || CurrentDisplayIndex == 3;
}

// Gives an empty text for a missing record or caption, never null, so the result can go straight
// to CreateWindowEx.
const char* CaptionOf(const char* key) {
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    return r && r->caption ? r->caption : "";
}

// Puts the parent first and the creation data last. For picture buttons data is the address of a
// cached Bitmap, which must outlive its use by the button.
HWND Create(HWND w, const char* cls, const char* caption, DWORD style, DWORD ex, intptr_t id, int x,
            int y, int cx, int cy, uintptr_t data = 0) {
    return CreateWindowEx(cls, caption, style, ex, id, x, y, cx, cy, w, data);
}

// Returned by value: a caller that passes c_str() on within the same call is fine, since the
// temporary lives until that whole expression ends. Don't keep the pointer beyond it.
std::string Disabled(const char* picture) {
    return std::string(picture) + "_disable";
}

// The row of a bar whose reference picture is ref.
int RowY(const RECT& rc, const char* ref, int auxGap = kRowGapAux) {
    // With a bottom of 100 and a picture 32 high, the row starts at 100 - 32 - 6 = 62 on the main
    // output and at 100 - 32 - 2 = 66 with the default auxiliary gap. auxGap has no effect on the
    // main output.
    return rc.bottom - static_cast<int>(playback_bitmap(ref)->height) -
           (MainOutput() ? kRowGapMain : auxGap);
}

void CreateTopBar(HWND w, const RECT& rc, int tabs) {
    int shift = 0;
    if (const ControlResource* r =
            layout_record(kPlaybackSection, "top_btn_enable_drawframe", playback_layout_from())) {
        // Where the device can't draw frames the checkbox is not made, and its width becomes the
        // shift that moves the tabs left into its place. Without a layout record there is neither
        // a checkbox nor a shift.
        if (HasFeature(SIM_FEATURE_DRAW_FRAME))
            Create(w, BUTTON_CLASS_NAME, r->caption, kDrawFrameStyle, 0, kIdDrawFrame, r->x, r->y,
                   r->w, r->h);
        else
            shift = r->w;
    }
    for (int i = 0; i < tabs; ++i) {
        const ControlResource* r =
            layout_record(kPlaybackSection, kPlaybackTabKeys[i][0], playback_layout_from());
        if (!r) continue;
        Bitmap* picture = playback_bitmap(kPlaybackTabKeys[i][1]);
        // The id comes from the tab's index in kPlaybackTabKeys and not from a running count, so a
        // tab skipped for want of a record does not change the ids of those after it.
        const HWND tab =
            Create(w, BUTTON_CLASS_NAME, r->caption, kTabStyle, 0, kIdTabFirst + i, r->x - shift,
                   r->y, r->w, r->h, reinterpret_cast<uintptr_t>(picture));
        // The tab's own picture is the same in all three states; only the background behind it
        // changes.
        SetWindowStateBitmaps(tab, picture, playback_bitmap("playback_top_btn_normal_bmp"),
                              BUTTON_IMAGES_NORMAL);
        SetWindowStateBitmaps(tab, picture, playback_bitmap("playback_top_btn_hover_bmp"),
                              BUTTON_IMAGES_HILITE);
        SetWindowStateBitmaps(tab, picture, playback_bitmap("playback_top_btn_disable_bmp"),
                              BUTTON_IMAGES_DISABLED);
    }
    const int close = static_cast<int>(playback_bitmap("playback_top_close_normal_bmp")->width);
    // Room for two buttons of the close button's width, then the margin. With a right edge of
    // 1920, a width of 40 and a margin of 10, hide starts at 1830 and close at 1870, provided both
    // pictures are equally wide.
    int x = rc.right - 2 * close - Width("playback_margin_right");
    const struct {
        intptr_t id;
        const char* key;
        const char* normal;
        const char* hover;
        const char* disabled;
    } kButtons[] = {
        {kIdHide, "playback_hide", "playback_top_hide_normal_bmp", "playback_top_hide_hover_bmp",
         "playback_top_hide_disable_bmp"},
        {kIdExit, "playback_exit", "playback_top_close_normal_bmp", "playback_top_close_hover_bmp",
         "playback_top_close_disable_bmp"},
    };
    for (const auto& k : kButtons) {
        Bitmap* normal = playback_bitmap(k.normal);
        const int bw = static_cast<int>(normal->width);
        const HWND b =
            Create(w, BUTTON_CLASS_NAME, CaptionOf(k.key), kButtonShown, 0, k.id, x, 2, bw,
                   static_cast<int>(normal->height), reinterpret_cast<uintptr_t>(normal));
        // No background here: each state has a complete picture of its own, unlike the tabs, where
        // the background shows the state.
        SetWindowStateBitmaps(b, normal, nullptr, BUTTON_IMAGES_NORMAL);
        SetWindowStateBitmaps(b, playback_bitmap(k.hover), nullptr, BUTTON_IMAGES_HILITE);
        SetWindowStateBitmaps(b, playback_bitmap(k.disabled), nullptr, BUTTON_IMAGES_DISABLED);
        x += bw;
    }
}

// Both texts share one line, placed by the duration record's y, which counts up from the bottom
// edge. The speed record's own y is not used, and without a duration record neither text is made.
void CreateTexts(HWND w, const RECT& rc) {
    const ControlResource* duration =
        layout_record(kPlaybackSection, "playback_record_duration", playback_layout_from());
    if (!duration) return;
    const int y = rc.bottom - duration->y;
    Create(w, STATIC_CLASS_NAME, "", kTextStyle, kTextEx, kIdDurationText, duration->x, y,
           duration->w, duration->h);
    if (const ControlResource* s =
            layout_record(kPlaybackSection, "playback_speed", playback_layout_from()))
        Create(w, STATIC_CLASS_NAME, s->caption, kTextStyle | STATIC_TYPE_RIGHT,
               kTextEx | WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W, kIdSpeedText, s->x, y, s->w, s->h);
}

void CreateProgress(int d, HWND w, const RECT& rc) {
    const int x0 = rc.left + Width("playback_time_margin_left");
    const int x1 = rc.right - Width("playback_time_margin_right");
    const ControlResource* p =
        layout_record(kPlaybackSection, "playback_progress", playback_layout_from());
    if (!p) return;
    // The record's y is the space below the bar and its height, with the interval picture's height
    // added on top. With a bottom of 200, y 60, h 20 and a picture 10 high, the bar starts at 110.
    const int y = rc.bottom - p->y - p->h -
                  static_cast<int>(playback_bitmap("playback_interval_bmp")->height);
    const HWND bar = Create(w, TRACKBAR_CLASS_NAME, "", kTimeBarStyle, WEXSTYLE_ALT_FONT,
                            kIdTimeBar, x0, y, x1 - x0, p->h);
    // The range equals the bar's width in pixels, so one position step is one pixel. If the bar's
    // width ever changes, the range has to follow.
    SendMessage(bar, TRACKBAR_SET_RANGE, 0, static_cast<LPARAM>(x1 - x0));
    SendMessage(bar, TRACKBAR_SET_TIME_RANGE, reinterpret_cast<WPARAM>("0"),
                reinterpret_cast<LPARAM>("24"));
    // The cursor and its time in the bar's own light accent: the shared
    // highlight colour is a dark ground that the time would not stand out on.
    SetWindowElementColorEx(bar, WEC_BKC_CONTROL_HILITE,
                            theme_pixel(HDC_SCREEN, theme_color::playback_cursor));
    // An index out of range is skipped here, whereas CreateLegend and playback_geometry_of fall
    // back to slot 0.
    if (d >= 0 && d < 4)
        g_geometry[static_cast<size_t>(d)].thumb_y =
            y - (MainOutput() ? kThumbLiftMain : kThumbLiftAux);
    const ControlResource* in =
        layout_record(kPlaybackSection, "playback_zoomin", playback_layout_from());
    const ControlResource* out =
        layout_record(kPlaybackSection, "playback_zoomout", playback_layout_from());
    // Sent only as a pair: if either record is missing, the bar keeps its own texts.
    if (in && out)
        SendMessage(bar, TRACKBAR_SET_ZOOM_TEXTS, reinterpret_cast<WPARAM>(in->caption),
                    reinterpret_cast<LPARAM>(out->caption));
}

// Measured in the font the legend texts are drawn with: another font's
// width leaves a gap after them that differs between the languages.
int TextWidth(const char* key) {
    // Gives -1 when the record or its caption is missing, otherwise the text's width plus 2 spare
    // pixels. The old font is selected back because HDC_SCREEN is shared, and other drawing would
    // otherwise go on in this one.
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    if (!r || !r->caption) return -1;
    SIZE size{};
    LogFont* const font = g_SysLogFont[SYSFONT_ALT];
    LogFont* const old = font ? SelectFont(HDC_SCREEN, font) : nullptr;
    GetTextExtent(HDC_SCREEN, r->caption, -1, &size);
    if (font && old) SelectFont(HDC_SCREEN, old);
    return size.cx + 2;
}

// The two legend texts at the right end of the bar row, after their colour squares.
void CreateLegend(int d, HWND w, const RECT& rc, intptr_t firstId, bool shown) {
    playback_geometry& g = g_geometry[static_cast<size_t>(d >= 0 && d < 4 ? d : 0)];
    // The widths must be known first, as the entries are placed from the right edge inwards.
    g.legend_w[0] = TextWidth(kPlaybackLegendKeys[0]);
    g.legend_w[1] = TextWidth(kPlaybackLegendKeys[1]);
    g.legend_w[2] = 0;
    // Each square stands a little apart from its text, and the first text
    // apart from the second square: drawn edge to edge they ran together.
    constexpr int kEntry = kPlaybackLegendSquare + kPlaybackLegendTextGap;
    // With a right edge of 1000, text widths 62 and 52, kEntry 16 and an entry gap of 12, the
    // first entry starts at 1000 - 62 - 52 - 32 - 12 = 842 and the second at 842 + 16 + 62 + 12 =
    // 932. The second text then runs from 948 to exactly 1000.
    g.legend_x[0] = rc.right - g.legend_w[0] - g.legend_w[1] - 2 * kEntry - kPlaybackLegendEntryGap;
    g.legend_x[1] = g.legend_x[0] + kEntry + g.legend_w[0] + kPlaybackLegendEntryGap;
    for (int i = 0; i < 2; ++i) {
        const ControlResource* r =
            layout_record(kPlaybackSection, kPlaybackLegendKeys[i], playback_layout_from());
        if (!r) continue;
        // The record's x is a distance to the left. It is taken off after both places are
        // computed, so each entry moves by its own amount. legend_x stays the left edge of the
        // colour square; the text begins kEntry further on.
        g.legend_x[i] -= r->x;
        Create(w, STATIC_CLASS_NAME, r->caption, shown ? kTextStyle : kTextHidden, kTextEx,
               firstId + i, g.legend_x[i] + kEntry, rc.bottom - r->y, g.legend_w[i], r->h);
    }
}

// The auxiliary output's bar has no volume and of the left tools only the
// voice buttons, when that output has sound.
void CreateGeneralBar(int d, HWND w, const RECT& rc, bool reduced) {
    const int y = RowY(rc, "playback_left_voice_off");
    int x = rc.left + Width("playback_margin_left");
    static const char* const kTools[8][2] = {
        {"playback_voice_off", "playback_left_voice_off"},
        {"playback_clip_start", "playback_left_clip_start"},
        {"playback_snapshot", "playback_left_snapshot"},
        {"playback_lock", "playback_left_lock"},
        {"playback_tag_default", "playback_left_tag_default"},
        {"playback_tag_custom", "playback_left_tag_custom"},
        {"playback_tag_manage", "playback_left_tag_manage"},
        {"playback_digital_zoomin", "playback_left_zoomin"},
    };
    // The tools are cut off from the front of the table, so voice must stay its first row: the
    // reduced bar makes one tool with sound and none without.
    const int tools = !reduced ? 8 : AuxSound() ? 1 : 0;
    for (int i = 0; i < tools; ++i) {
        // Skipping leaves x as it is, so the next tool closes the gap, while i still counts on and
        // the ids keep matching the table's rows.
        if (i == 2 && !HasFeature(SIM_FEATURE_PICTURES)) continue;
        playback_picture_button(w, kIdVoiceOff + i, kTools[i][0], kTools[i][1],
                                Disabled(kTools[i][1]).c_str(), x, y, true);
        // Two-state tools are two buttons on the same spot, of which the second starts hidden.
        // Both are made before x moves on, so showing one and hiding the other swaps them in
        // place.
        if (i == 0) {
            playback_picture_button(w, kIdVoiceOn, "playback_voice_on", "playback_left_voice_on",
                                    "playback_left_voice_on_disable", x, y, false);
        } else if (i == 1) {
            playback_picture_button(w, kIdClipStop, "playback_clip_stop", "playback_left_clip_stop",
                                    "playback_left_clip_stop_disable", x, y, false);
        }
        x += static_cast<int>(playback_bitmap(kTools[i][1])->width);
        // The volume bar sits between the voice buttons and the clip button and pushes the
        // remaining tools to the right by its width.
        if (i == 0 && !reduced) {
            if (const ControlResource* v =
                    layout_record(kPlaybackSection, "volume", playback_layout_from())) {
                Create(w, TRACKBAR_CLASS_NAME, "", kVolumeStyle, WEXSTYLE_TRANSPARENT, kIdVolume, x,
                       y, v->w, v->h);
                x += v->w;
            }
        }
    }
    static const char* const kCentre[9][2] = {
        {"playback_play_backward", "playback_center_play_backward"},
        {"playback_stop", "playback_center_stop"},
        {"playback_play", "playback_center_play"},
        {"playback_jump_backward", "playback_center_jump_backward"},
        {"playback_jump_forward", "playback_center_jump_forward"},
        {"playback_speeddown", "playback_center_speeddown"},
        {"playback_speedup", "playback_center_speedup"},
        {"playback_prev", "playback_center_prev"},
        {"playback_next", "playback_center_next"},
    };
    // A limit of 0 means no backward playback: the row then loses its first button, and both the
    // count and the loop's start must follow. Ids still come from j, so stop keeps its id either
    // way.
    const bool backward = playback_backward_limit() != 0;
    const int n = backward ? 9 : 8;
    const int W = static_cast<int>(playback_bitmap("playback_center_play")->width);
    const int toolsEnd = x;
    // Centres the row by the play button's width. On a window 1000 wide with W 40, nine buttons
    // start at 500 - 180 = 320 and eight at 500 - 160 = 340.
    x = rc.left + (rc.right - rc.left) / 2 - W * n / 2;
    // On a narrow window the centred row would run into the tools, so it starts 10 pixels after
    // them instead: tools ending at 330 move a start of 320 to 340.
    if (x <= toolsEnd) x = toolsEnd + kTransportGap;
    for (int j = backward ? 0 : 1; j < 9; ++j) {
        playback_picture_button(w, kIdPlayBackward + j, kCentre[j][0], kCentre[j][1],
                                Disabled(kCentre[j][1]).c_str(), x, y, true);
        if (j == 0)
            playback_picture_button(w, kIdPauseBackward, "playback_pause_backward",
                                    "playback_center_pause_backward",
                                    "playback_center_play_backward_disable", x, y, false);
        else if (j == 2)
            playback_picture_button(w, kIdPause, "playback_pause", "playback_center_pause",
                                    "playback_center_pause_disable", x, y, false);
        x += static_cast<int>(playback_bitmap(kCentre[j][1])->width);
    }
    CreateLegend(d, w, rc, kIdLegendNormal, true);
}

// Four places for six buttons, since both play buttons share their spot with a pause button. All
// start hidden, and the start lies two play-button widths left of the centre.
void CreatePictureBar(HWND w, const RECT& rc) {
    const int y = RowY(rc, "playback_center_play");
    const int W = static_cast<int>(playback_bitmap("playback_center_play")->width);
    int x = rc.left + (rc.right - rc.left) / 2 - 2 * W;
    static const char* const kKeys[4][2] = {
        {"playback_play_backward", "playback_center_play_backward"},
        {"playback_play", "playback_center_play"},
        {"playback_prev", "playback_center_prev"},
        {"playback_next", "playback_center_next"},
    };
    for (int i = 0; i < 4; ++i) {
        playback_picture_button(w, kIdPicFirst + i, kKeys[i][0], kKeys[i][1],
                                Disabled(kKeys[i][1]).c_str(), x, y, false);
        if (i == 0)
            playback_picture_button(w, kIdPicPauseBackward, "playback_pause_backward",
                                    "playback_center_pause_backward",
                                    "playback_center_play_backward_disable", x, y, false);
        else if (i == 1)
            playback_picture_button(w, kIdPicPause, "playback_pause", "playback_center_pause",
                                    "playback_center_pause_disable", x, y, false);
        x += static_cast<int>(playback_bitmap(kKeys[i][1])->width);
    }
}

void CreateDeviceBar(HWND w, const RECT& rc) {
    const int y = RowY(rc, "playback_center_pause", 4);
    const ControlResource* speed =
        layout_record(kPlaybackSection, "playback_dev_speed", playback_layout_from());
    const int stopW = static_cast<int>(playback_bitmap("playback_center_stop")->width);
    const int playW = static_cast<int>(playback_bitmap("playback_center_pause")->width);
    const int slowW = static_cast<int>(playback_bitmap("playback_center_speeddown")->width);
    const int fastW = static_cast<int>(playback_bitmap("playback_center_speedup")->width);
    // Laid out from the right edge, with the speed record's x as the margin there. Pause and play
    // share a place, so four widths count: with a right edge of 400, w 50, x 10 and buttons of 32,
    // the row starts at 400 - 60 - 128 = 212. The speed text then runs from 340 to 390.
    const int start = rc.right - (speed ? speed->w + speed->x : 0) - stopW - slowW - fastW - playW;
    int x = start;
    playback_picture_button(w, kIdDevStop, "playback_stop", "playback_center_stop",
                            "playback_center_stop_disable", x, y, false);
    x += stopW;
    playback_picture_button(w, kIdDevPause, "playback_pause", "playback_center_pause",
                            "playback_center_pause_disable", x, y, false);
    playback_picture_button(w, kIdDevPlay, "playback_play", "playback_center_play",
                            "playback_center_play_disable", x, y, false);
    x += playW;
    playback_picture_button(w, kIdDevSlower, "playback_speeddown", "playback_center_speeddown",
                            "playback_center_speeddown_disable", x, y, false);
    x += slowW;
    playback_picture_button(w, kIdDevFaster, "playback_speedup", "playback_center_speedup",
                            "playback_center_speedup_disable", x, y, false);
    x += fastW;
    if (speed)
        Create(w, STATIC_CLASS_NAME, speed->caption, kTextHidden, WEXSTYLE_TRANSPARENT, kIdDevSpeed,
               x, y, speed->w, speed->h);
    // The progress bar takes whatever is left between the left margin and the first button, so it
    // can only be placed once start is known.
    const int left = rc.left + Width("playback_prog_margin_left");
    const int right = start - Width("playback_prog_margin_right");
    const HWND bar = Create(w, TRACKBAR_CLASS_NAME, "", kHiddenBarStyle, WEXSTYLE_TRANSPARENT,
                            kIdDevProgress, left, y, right - left,
                            static_cast<int>(playback_bitmap("playback_center_play")->height));
    SendMessage(bar, TRACKBAR_SET_RANGE, 0, 100);
    SendMessage(bar, TRACKBAR_SET_POS, 0, 0);
}

void CreateSmartBar(int d, HWND w, const RECT& rc) {
    // The first seven rows are the places from left to right and give the ids from kIdSmartFirst
    // on. Rows 7 and 8 are the second states of clip start (row 0) and play (row 3) and take no
    // place of their own, so a row added in between shifts these indexes.
    static const char* const kKeys[9][3] = {
        {"playback_clip_start", "playback_left_clip_start", "playback_left_clip_start_disable"},
        {"playback_tag_manage", "playback_left_tag_manage", "playback_left_tag_manage_disable"},
        {"playback_stop", "playback_center_stop", "playback_center_stop_disable"},
        {"playback_play", "playback_center_play", "playback_center_play_disable"},
        {"playback_set", "playback_set_bmp", "playback_set_dis_bmp"},
        {"playback_search", "playback_search_bmp", "playback_search_dis_bmp"},
        {"playback_filter", "playback_filter_bmp", "playback_filter_dis_bmp"},
        {"playback_clip_stop", "playback_left_clip_stop", "playback_left_clip_stop_disable"},
        {"playback_pause", "playback_center_pause", "playback_center_pause_disable"},
    };
    const int y = RowY(rc, "playback_center_play");
    const int W = static_cast<int>(playback_bitmap("playback_center_play")->width);
    int x = rc.left + (rc.right - rc.left) / 2 - 7 * W / 2;
    // A window too narrow for seven buttons would give a start at or beyond the left edge; the row
    // then begins at 10 and runs on to the right.
    if (x < 1) x = 10;
    for (int i = 0; i < 7; ++i) {
        playback_picture_button(w, kIdSmartFirst + i, kKeys[i][0], kKeys[i][1], kKeys[i][2], x, y,
                                false);
        if (i == 0)
            playback_picture_button(w, kIdSmartClipStop, kKeys[7][0], kKeys[7][1], kKeys[7][2], x,
                                    y, false);
        else if (i == 3)
            playback_picture_button(w, kIdSmartPause, kKeys[8][0], kKeys[8][1], kKeys[8][2], x, y,
                                    false);
        x += static_cast<int>(playback_bitmap(kKeys[i][1])->width);
    }
    // Computes the same places as the general bar's legend, from the same rectangle, so rewriting
    // the display's geometry changes nothing. Only the ids differ, and these texts start hidden.
    CreateLegend(d, w, rc, kIdSmartLegendNormal, false);
}

// The smart search's drawing tools, a column at the left area's top corner.
void CreateSmartTools(int d, HWND w) {
    static const char* const kTools[5][3] = {
        {"smartsearch_draw_line", "smartsearch_line_bmp", "smartsearch_line_dis_bmp"},
        {"smartsearch_draw_area", "smartsearch_area_bmp", "smartsearch_area_dis_bmp"},
        {"smartsearch_draw_rect", "smartsearch_rect_bmp", "smartsearch_rect_dis_bmp"},
        {"smartsearch_addfull", "smartsearch_addfull_bmp", "smartsearch_addfull_dis_bmp"},
        {"smartsearch_delall", "smartsearch_delall_bmp", "smartsearch_delall_dis_bmp"},
    };
    // Read once, at creation: the slot's left area must already be set by then, and the buttons do
    // not follow a later change of it.
    const RECT& area = playback_slot_read(d).left_area;
    int y = area.top;
    for (int j = 0; j < 5; ++j) {
        // The captions come from the smartsearch section with the default layout source, while the
        // pictures come from the playback section through playback_bitmap.
        const ControlResource* r = layout_record("smartsearch", kTools[j][0]);
        const char* caption = r && r->caption ? r->caption : "";
        Bitmap* fg = playback_bitmap(kTools[j][1]);
        const HWND b = Create(w, BUTTON_CLASS_NAME, caption, kButtonHidden, 0,
                              kIdSmartToolFirst + j, area.left, y, static_cast<int>(fg->width),
                              static_cast<int>(fg->height), reinterpret_cast<uintptr_t>(fg));
        playback_set_button_pictures(b, fg, playback_bitmap(kTools[j][2]));
        y += static_cast<int>(fg->height);
    }
}

// Made hidden at 0,0 with only its size settled. The height it belongs at is the thumb_y that
// CreateProgress stored.
void CreateThumbnail(HWND w) {
    Create(w, STATIC_CLASS_NAME, "", kThumbStyle, STATIC_EXSTYLE_WHITE_FRAME, kIdThumbnail, 0, 0,
           playback_thumb_width(), playback_thumb_height());
}

} // namespace

// Fills one static array again at each call, for the output selected at that moment, so a later
// call overwrites what an earlier pointer shows. An entry's resource is null where the layout has
// no record for that tab. count may be null.
const menu_entry* playback_entries(int* count) {
    static std::array<menu_entry, std::size(kPlaybackTabKeys)> entries{};
    for (size_t i = 0; i < entries.size(); ++i) {
        menu_entry& e = entries[i];
        e.resource =
            layout_record(kPlaybackSection, kPlaybackTabKeys[i][0], playback_layout_from());
        e.normal = e.selected = *playback_bitmap(kPlaybackTabKeys[i][1]);
    }
    if (count) *count = static_cast<int>(entries.size());
    return entries.data();
}

// 128 by 104 on the main output and 96 by 78 elsewhere, three quarters of it, so the picture keeps
// its proportions.
int playback_thumb_width() {
    return MainOutput() ? kThumbMainW : kThumbAuxW;
}

int playback_thumb_height() {
    return MainOutput() ? kThumbMainH : kThumbAuxH;
}

// A row's index is also the tab's offset from kIdTabFirst, and a bar with fewer tabs takes the
// first rows. Reordering the rows therefore changes which id each tab answers to and which tab the
// auxiliary window gets.
const char* const kPlaybackTabKeys[8][2] = {
    {"playback_top_gen", "playback_top_gen_bmp"},
    {"playback_top_event", "playback_top_event_bmp"},
    {"playback_top_tag", "playback_top_tag_bmp"},
    {"playback_top_smart", "playback_top_smart_bmp"},
    {"playback_top_summary", "playback_top_summary_bmp"},
    {"playback_top_multi", "playback_top_multi_bmp"},
    {"playback_top_device", "playback_top_dev_bmp"},
    {"playback_top_pic", "playback_top_pic_bmp"},
};

// The index matches legend_w and legend_x and is the offset from the first legend id.
const char* const kPlaybackLegendKeys[2] = {"playback_record_type_normal",
                                            "playback_record_type_event"};

// An index out of range gets slot 0, so the reference is always valid but may belong to another
// display.
playback_geometry& playback_geometry_of(int display) {
    return g_geometry[static_cast<size_t>(display >= 0 && display < 4 ? display : 0)];
}

// Keeps the earlier source, so scopes can be nested: a main scope inside an auxiliary one returns
// to the auxiliary layout at its end.
playback_layout_scope::playback_layout_scope(bool aux) : saved_(g_auxSource) {
    g_auxSource = aux;
}

// Runs on early returns too, so the auxiliary source can't stay switched on for the main window's
// next lookup.
playback_layout_scope::~playback_layout_scope() {
    g_auxSource = saved_;
}

layout_source playback_layout_from() {
    return g_auxSource ? layout_source::aux : layout_source::main;
}

// Never gives null. A std::map does not move its elements, so the pointer stays good while other
// pictures are added, until playback_load_bitmaps clears the set. The Bitmap starts zeroed and is
// cached whatever layout_bitmap made of it, so a key is not tried again before the next clear.
Bitmap* playback_bitmap(const char* key) {
    auto& all = Bitmaps();
    auto it = all.find(std::string_view(key));
    if (it != all.end()) return &it->second;
    Bitmap b{};
    layout_bitmap(kPlaybackSection, key, &b, playback_layout_from());
    return &all.emplace(key, b).first->second;
}

// The button takes its size from the picture, which is why callers can advance x by the same
// picture's width. The id and the caption's key are independent, so several bars use the same
// caption under different ids.
HWND playback_picture_button(HWND w, intptr_t id, const char* key, const char* picture,
                             const char* disabled, int x, int y, bool shown) {
    Bitmap* fg = playback_bitmap(picture);
    const HWND b = Create(
        w, BUTTON_CLASS_NAME, CaptionOf(key), shown ? kButtonShown : kButtonHidden, 0, id, x, y,
        static_cast<int>(fg->width), static_cast<int>(fg->height), reinterpret_cast<uintptr_t>(fg));
    playback_set_button_pictures(b, fg, playback_bitmap(disabled));
    return b;
}

// The normal and disabled states share the plain background, and only hovering changes it. The
// disabled state has its own foreground picture instead.
void playback_set_button_pictures(HWND button, Bitmap* picture, Bitmap* disabled) {
    Bitmap* bg = playback_bitmap("playback_btn_bg_bmp");
    SetWindowStateBitmaps(button, picture, bg, BUTTON_IMAGES_NORMAL);
    SetWindowStateBitmaps(button, picture, playback_bitmap("playback_btn_bg_hover_bmp"),
                          BUTTON_IMAGES_HILITE);
    SetWindowStateBitmaps(button, disabled, bg, BUTTON_IMAGES_DISABLED);
}

extern "C" {

// Empties only the set that g_auxSource selects. Pointers taken from that set earlier are invalid
// afterwards.
void playback_load_bitmaps(void) {
    // The pictures belong to the toolkit's resources: a toolkit started
    // again has them anew, so the screen's copies are taken again too, each
    // when first asked for (the live view, which starts this, shows none).
    Bitmaps().clear();
}

void playback_create_controls(int display, HWND window) {
    // Has to come first: clearing after the buttons are made would leave them with pointers to
    // freed pictures.
    playback_load_bitmaps();
    RECT rc{};
    GetClientRect(window, &rc);
    CreateTopBar(window, rc, kModeTabs);
    CreateTexts(window, rc);
    CreateProgress(display, window, rc);
    CreateGeneralBar(display, window, rc, false);
    CreatePictureBar(window, rc);
    // Sets captions on buttons that CreatePictureBar has just made, so it can't come before that
    // call.
    playback_set_picture_captions(window);
    CreateDeviceBar(window, rc);
    CreateSmartBar(display, window, rc);
    playback_create_summary_bar(display, window, rc);
    sidebar_create(display, window, &rc);
    sidebar_create_picture_sheet(display, window, &rc);
    CreateSmartTools(display, window);
    if (HasFeature(SIM_FEATURE_PICTURES)) CreateThumbnail(window);
}
void playback_aux_load_bitmaps(void) {
    // The scope must be open before the clear, or the main output's pictures would be dropped in
    // place of the auxiliary ones.
    const playback_layout_scope aux(true);
    playback_load_bitmaps();
}

// Does not empty the picture cache as the main window's version does; that is left to
// playback_aux_load_bitmaps. Of the mode bars it makes only the general one, so a single tab is
// enough.
void playback_aux_create_controls(int display, HWND window) {
    const playback_layout_scope aux(true);
    // A single output has no auxiliary layout, and so no controls.
    if (!layout_record(kPlaybackSection, "playback_rect", playback_layout_from())) return;
    RECT rc{};
    GetClientRect(window, &rc);
    CreateTopBar(window, rc, 1);
    sidebar_aux_create(window, &rc);
    CreateTexts(window, rc);
    CreateProgress(display, window, rc);
    CreateGeneralBar(display, window, rc, true);
}
}
