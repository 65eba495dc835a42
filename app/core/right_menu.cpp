// The right-click menu of the live view: captions and pictures from section
// "rightmenu", one pop-up per display with the rows its recorder offers, and
// the sub-menus of frequent pages, channels, screen divisions, record kinds
// and camera adding.
#include "app/core/right_menu.h"

#include <cstdio>
#include <cstring>

#include "app/common/channel_names.h"
#include "app/common/layout.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/menu_frame.h"
#include "app/core/seams.h"
#include "base/big_bit.h"
#include "base/display_model.h"
#include "ov/popupmenu.h"
#include "ov/resource.h"
#include "sim/device.h"

namespace {

// One picture row: its layout key and the stem of its pictures
// ("<stem>_bmp" and "<stem>_sel_bmp").
struct RowKey {
    const char* key;
    const char* picture;
};

// The fourteen rows and the stop form of the sequence row.
constexpr RowKey kRowKeys[kRightMenuRows + 1] = {
    {"usualmenu", "menu_usualmenu"},
    {"mainmenu", "menu_mainmenu"},
    {"single", "menu_singlepic"},
    {"multi", "menu_multipic"},
    {"prevscreen", "menu_prevscr"},
    {"nextscreen", "menu_nextscr"},
    {"startturn", "menu_startcruise"},
    {"startrecord", "menu_startrecord"},
    {"addipc", "menu_addipc"},
    {"playallday", "menu_playallday"},
    {"ptz", "menu_ptz"},
    {"quicknet", "menu_quicknetset"},
    {"outputmode", "menu_outputmode"},
    {"viceout", "menu_auxvout"},
    {"stopturn", "menu_stopcruise"},
};
constexpr RowKey kDivisionPictures[kScreenDivisionModes] = {
    {"mode_screen4", "submenu_4div"},   {"mode_screen6", "submenu_6div"},
    {"mode_screen8", "submenu_8div"},   {"mode_screen9", "submenu_9div"},
    {"mode_screen16", "submenu_16div"}, {"mode_screen25", "submenu_25div"},
    {"mode_screen32", "submenu_32div"}, {"mode_screen36", "submenu_36div"},
    {"mode_screen64", "submenu_64div"},
};
struct SubRow {
    RowKey key;
    int id;
};
constexpr SubRow kRecordRows[] = {
    {{"startrec_time", "menu_startrec_time"}, kCmdRecordTiming},
    {{"startrec_motion", "menu_startrec_motion"}, kCmdRecordMotion},
};
constexpr SubRow kAddIpcRows[] = {
    {{"addipc_auto", "menu_addipc_auto"}, kCmdAddIpcAuto},
    {{"addipc_manual", "menu_addipc_manual"}, kCmdAddIpcManual},
};

// The caption and both pictures of a row, loaded by rightmenu_load_resources;
// the menus point at the pictures, so they live here for the whole run.
struct RowResources {
    const ControlResource* caption = nullptr;
    Bitmap normal{};
    Bitmap selected{};
};
RowResources g_rows[kRightMenuRows + 1];
RowResources g_divisions[kScreenDivisionModes];
RowResources g_records[2];
RowResources g_addipc[2];

// The board capability record's word at byte 52: quick network set-up.
constexpr int kBspQuickNetOffset = 52;

void LoadPicture(const char* stem, const char* suffix, Bitmap* out) {
    char name[64];
    snprintf(name, sizeof name, "%s%s", stem, suffix);
    layout_bitmap("rightmenu", name, out);
}

void LoadRow(const RowKey& key, RowResources* out) {
    out->caption = layout_record("rightmenu", key.key);
    LoadPicture(key.picture, "_bmp", &out->normal);
    LoadPicture(key.picture, "_sel_bmp", &out->selected);
}

const char* CaptionOf(const RowResources& r) {
    return r.caption ? r.caption->caption : "";
}

// A picture row; without its picture it becomes a text row (a picture row
// needs one).
MenuItemInfo PictureRow(int id, const char* caption, Bitmap* normal, Bitmap* selected, HMENU sub) {
    MenuItemInfo info{};
    info.mask =
        MENU_INFO_TYPE | MENU_INFO_STATE | MENU_INFO_ID | MENU_INFO_SUBMENU | MENU_INFO_PICTURES;
    const bool pictured = normal && normal->width > 0;
    info.type = pictured ? MENU_TYPE_PICTURE_TEXT : MENU_TYPE_TEXT;
    info.id = id;
    info.subMenu = sub;
    info.picture = pictured ? normal : nullptr;
    info.secondPicture = pictured && selected->width > 0 ? selected : info.picture;
    info.typeData = const_cast<char*>(caption);
    return info;
}

MenuItemInfo RowOf(int id, RowResources& r, HMENU sub) {
    return PictureRow(id, CaptionOf(r), &r.normal, &r.selected, sub);
}

// A pop-up with an empty header, whose rows are added and whose header is
// then stripped: what the menus take as a list of rows.
class RowList {
  public:
    RowList() {
        MenuItemInfo head{};
        head.mask = MENU_INFO_TYPE | MENU_INFO_STATE | MENU_INFO_ID;
        head.type = MENU_TYPE_TEXT;
        head.state = MENU_STATE_DISABLED;
        head.typeData = const_cast<char*>("");
        popup_ = CreatePopupMenu(&head);
    }
    ~RowList() {
        if (popup_) DestroyMenu(popup_);
    }
    RowList(const RowList&) = delete;
    RowList& operator=(const RowList&) = delete;

    // Appends a row; a sub-menu that cannot be attached is freed.
    void Add(const MenuItemInfo& info) {
        if (popup_ && InsertMenuItem(popup_, GetMenuItemCount(popup_), 1, &info) == MENU_OK) {
            ++rows_;
            return;
        }
        if (info.subMenu) DestroyMenu(info.subMenu);
    }
    int rows() const { return rows_; }
    // The rows without the header (0 when there were none or no pop-up).
    HMENU Strip() {
        const HMENU popup = popup_;
        popup_ = 0;
        if (!popup) return 0;
        if (rows_ == 0) {
            DestroyMenu(popup);
            return 0;
        }
        return StripPopupHead(popup);
    }

  private:
    HMENU popup_ = 0;
    int rows_ = 0;
};

// A sub-menu of fixed rows.
template <size_t N> HMENU FixedSubmenu(const SubRow (&rows)[N], RowResources (&res)[N]) {
    RowList list;
    for (size_t i = 0; i < N; ++i)
        list.Add(RowOf(rows[i].id, res[i], 0));
    return list.Strip();
}

bool HasIpChannels() {
    return g_dev_ability && g_dev_ability->ip_channels > 0;
}

int BoardQuickNetWord() {
    uint8_t record[SIM_BSP_ABILITY_SIZE] = {};
    zaduv_get_bsp_ability(record);
    int32_t word = 0;
    std::memcpy(&word, record + kBspQuickNetOffset, sizeof word);
    return word;
}

// Whether row i is offered on the main (aux false) or the auxiliary display.
bool RowOffered(int row, bool aux) {
    const dev_ability* a = g_dev_ability;
    switch (row) {
        case 0:
            return !aux && menu_usage_has_frequent(MainDisplayIndex);
        case 1:
        case 6:
        case 7:
            return !aux;
        case 8:
            return !aux && HasIpChannels();
        case 11:
            return aux ? zaduv_get_bsp_ability(nullptr) != 0 : BoardQuickNetWord() != 0;
        case 12:
            return a && (a->features3 & SIM_FEATURE3_OUTPUT_MODE);
        case 13:
            return HasTwoGuiOutputs() && (aux || HasMainOutput());
        default:
            return true;
    }
}

HMENU SubmenuOf(int row, int display) {
    switch (row) {
        case 0:
            return rightmenu_build_usual_items();
        case 2:
            return rightmenu_build_channel_submenu();
        case 3:
            return rightmenu_build_division_submenu(display);
        case 7:
            return rightmenu_build_record_submenu();
        case 8:
            return g_dev_ability && (g_dev_ability->ipc_features & SIM_IPC_FEATURE_ADD_MODES)
                       ? rightmenu_build_addipc_submenu()
                       : 0;
        default:
            return 0;
    }
}

HMENU TrackFor(int display, bool aux) {
    RowList list;
    for (int row = 0; row < kRightMenuRows; ++row) {
        if (!RowOffered(row, aux)) continue;
        RowResources& r = g_rows[row];
        // The auxiliary display's switch row names the way back to the main output.
        const ControlResource* mainOut =
            aux && row == 13 ? layout_record("rightmenu", "mainout") : nullptr;
        if (mainOut) {
            list.Add(PictureRow(kCmdMenuFirst + row, mainOut->caption, &r.normal, &r.selected, 0));
            continue;
        }
        list.Add(RowOf(kCmdMenuFirst + row, r, SubmenuOf(row, display)));
    }
    return list.Strip();
}

} // namespace

const screen_division_mode screen_division_modes[kScreenDivisionModes] = {
    {"mode_screen4", 0, 4},   {"mode_screen6", 1, 6},   {"mode_screen8", 2, 8},
    {"mode_screen9", 3, 9},   {"mode_screen16", 4, 16}, {"mode_screen25", 5, 25},
    {"mode_screen32", 6, 32}, {"mode_screen36", 7, 36}, {"mode_screen64", 8, 64},
};

const char* rightmenu_row_resources(int row, Bitmap** normal, Bitmap** selected) {
    if (row < 0 || row > kRightMenuRows) return "";
    if (normal) *normal = &g_rows[row].normal;
    if (selected) *selected = &g_rows[row].selected;
    return CaptionOf(g_rows[row]);
}

HMENU rightmenu_usual_items_of(const menu_usage_row* rows, int count) {
    RowList list;
    for (int i = 0; rows && i < count && i < kUsualMenuRows; ++i) {
        const menu_usage_row& row = rows[i];
        if (row.count <= kUsualMenuMinUses) continue;
        int count = 0;
        const menu_entry* entries = menu_group_entries(row.group, &count);
        if (!entries || row.item < 0 || row.item >= count) continue;
        const menu_entry& e = entries[row.item];
        const char* caption = e.resource ? e.resource->caption : "";
        list.Add(PictureRow(ShortcutCommand(row.group, row.item), caption,
                            const_cast<Bitmap*>(&e.normal), const_cast<Bitmap*>(&e.selected), 0));
    }
    return list.Strip();
}

void rightmenu_show(int display, HWND window, int x, int y) {
    live_view_shared& v = live_view_values();
    const bool aux = display != MainDisplayIndex;
    HMENU& menu = aux ? v.output_menu : v.pane_menu;
    // DestroyMenu ends the chain first when this menu is still tracked, so the
    // desktop never walks a freed menu.
    if (menu) DestroyMenu(menu);
    menu = aux ? rightmenu_track_output() : rightmenu_track();
    if (menu) TrackPopupMenu(menu, 0, x, y, window);
}

extern "C" {

void rightmenu_load_resources(void) {
    for (int i = 0; i <= kRightMenuRows; ++i)
        LoadRow(kRowKeys[i], &g_rows[i]);
    for (int i = 0; i < kScreenDivisionModes; ++i)
        LoadRow(kDivisionPictures[i], &g_divisions[i]);
    for (int i = 0; i < 2; ++i) {
        LoadRow(kRecordRows[i].key, &g_records[i]);
        LoadRow(kAddIpcRows[i].key, &g_addipc[i]);
    }
    menu_groups_load_entries();
}

HMENU rightmenu_track(void) {
    return TrackFor(MainDisplayIndex, false);
}

HMENU rightmenu_track_output(void) {
    return TrackFor(AuxDisplayIndex, true);
}

HMENU rightmenu_build_usual_items(void) {
    menu_usage_row rows[kMenuUsageRows] = {};
    const int count = menu_usage_copy(MainDisplayIndex, rows, kMenuUsageRows);
    return rightmenu_usual_items_of(rows, count);
}

HMENU rightmenu_build_channel_submenu(void) {
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    big_bit active{};
    sim_get_ip_channel_set(&active);
    RowList list;
    char caption[64];
    auto add = [&](int channel) {
        format_channel_name(channel, caption, sizeof caption);
        MenuItemInfo info{};
        info.mask = MENU_INFO_TYPE | MENU_INFO_STATE | MENU_INFO_ID;
        info.type = MENU_TYPE_SCROLL; // a long channel list scrolls
        info.id = kCmdChannelBase + channel;
        info.typeData = caption;
        list.Add(info);
    };
    for (int c = 1; c <= analog; ++c)
        add(c);
    for (int k = 0; k < ip && k < 256; ++k)
        if (big_bit_check(&active, static_cast<uint32_t>(k))) add(analog + k + 1);
    return list.Strip();
}

HMENU rightmenu_build_division_submenu(int display) {
    RowList list;
    for (int i = 0; i < kScreenDivisionModes; ++i) {
        const screen_division_mode& m = screen_division_modes[i];
        if (!sim_is_preview_split_supported(display, m.panes)) continue;
        list.Add(RowOf(kCmdDivisionBase + m.index, g_divisions[i], 0));
    }
    return list.Strip();
}

HMENU rightmenu_build_record_submenu(void) {
    return FixedSubmenu(kRecordRows, g_records);
}

HMENU rightmenu_build_addipc_submenu(void) {
    return FixedSubmenu(kAddIpcRows, g_addipc);
}

} // extern "C"
