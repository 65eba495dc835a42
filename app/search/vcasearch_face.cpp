// The face search page of the VCA-search frame: the behaviour page's upper
// half, then a large placeholder picture, a grid of face slots (a picture
// and a check box each), the upload button, the similarity and the
// calendars' colour legend. A chosen slot searches with its picture (kind
// 17), no slot without one (kind 12).
#include <cstdlib>
#include <cstring>

#include "app/common/channel_checks.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/search/search.h"
#include "app/search/search_pages.h"
#include "app/search/vcasearch_pages.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/scrolled.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "vcasearch_face";
constexpr DWORD kVisible = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kPictureStyle = kVisible | STATIC_STYLE_OWN_MOUSE | STATIC_TYPE_BITMAP;
constexpr DWORD kUploadStyle = kVisible | BUTTON_STYLE_AUTOSIZE | BUTTON_TYPE_BITMAP_PUSH;
// The similarity label and its edit are both created disabled, so the edit shows its starting text
// and takes no typing while in that state.
constexpr DWORD kSimilarLabelStyle =
    kVisible | WSTYLE_DISABLED | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kSimilarStyle = kVisible | WSTYLE_DISABLED | EDIT_STYLE_DIGITS;
// The legend styles leave out WSTYLE_VISIBLE, so the rows start hidden.
// vcasearch_face_on_date_combo shows them while a calendar is dropped down.
constexpr DWORD kLegendBoxStyle = WSTYLE_CHILD;
constexpr DWORD kLegendTextStyle = WSTYLE_CHILD | STATIC_STYLE_NOTIFY;
constexpr DWORD kGridStyle = kVisible | WSTYLE_VSCROLL | WSTYLE_BORDER | SCROLLWND_STYLE_FOCUS;
constexpr DWORD kSlotPictureStyle = kVisible | STATIC_TYPE_BITMAP;
// The check boxes are created hidden as well, and vcasearch_face_run skips a box without the
// visible style, so a slot counts only after its box has been shown.
constexpr DWORD kSlotCheckStyle = WSTYLE_CHILD | BUTTON_TYPE_AUTO_RADIO;
constexpr DWORD kBothLeft = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kBothRight = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// Three characters are just enough for the largest value, 100. The text buffer in
// vcasearch_face_build_condition is sized from this constant too.
constexpr int kSimilarityChars = 3;
constexpr int kSimilarityMax = 100;
constexpr char kSimilarityStart[] = "40";
constexpr int kMonthDays = 31;
constexpr int kAuxMargin = 16;
constexpr int kMainCellW = 120, kMainCellH = 160, kAuxCellW = 48, kAuxCellH = 64;
// Minimum space beside a cell, used only to decide how many columns fit. The real gap is worked
// out afterwards and is at least this wide.
constexpr int kColumnRoom = 30;
constexpr int kCheckBoxSize = 20;
constexpr int kMainBase = 1024, kAuxBase = 704;

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kBlue{99, 125, 236};
constexpr Rgb kRed{232, 63, 66};

// Index into g_slots of the slot to search with, or -1 for none. Each run works it out again from
// the check boxes.
int g_chosen = -1;
face_slot g_slots[kFaceSlots]{};
Bitmap g_slotPictures[kFaceSlots]{};
Bitmap g_uploaded{};
// The controls are created with the addresses of the big, small and upload pictures, so these need
// static storage and can't become locals of the create functions.
Bitmap g_uploadPicture{}, g_bigPicture{}, g_smallPicture{};
face_picture g_loaded{};
// The search's own copy of g_loaded. Its buffer is resized from one search to the next and freed
// when the page's window is destroyed.
face_picture g_copy{};

void* Reallocate(void* old, size_t size) {
    return std::realloc(old, size);
}
// A replacement has to behave like realloc: accept a null old block, keep the old block when it
// returns null, and return memory that std::free accepts, since ReleasePicture frees it that way.
face_copy_allocator g_allocate = Reallocate;

// GetDlgItem and SendMessage results pass through here, so null, HWND_INVALID and handles of
// windows already gone are all turned down in one place.
bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// Every failure becomes HWND_INVALID, which leaves callers a single value to compare with. SlotBox
// does the same.
HWND Grid(HWND tab) {
    const HWND g = GetDlgItem(tab, kVcaFaceGridId);
    return Exists(g) ? g : HWND_INVALID;
}

HWND SlotBox(HWND grid, int slot) {
    // The boxes are looked up through the scroll window by id, which is the first check id plus
    // the slot number.
    const auto box = static_cast<HWND>(SendMessage(
        grid, SCROLLWND_GET_CONTROL, static_cast<WPARAM>(kVcaFaceSlotCheckId + slot), 0));
    return Exists(box) ? box : HWND_INVALID;
}

void ColourBox(HWND tab, intptr_t id, Rgb c) {
    const HWND box = GetDlgItem(tab, id);
    if (!Exists(box)) return;
    // The colour has to be converted to a pixel value for this window's device context. The
    // context is released before the message is sent.
    const HDC dc = GetClientDC(box);
    const uint32_t pixel = RGB2Pixel(dc, c.r, c.g, c.b);
    ReleaseDC(dc);
    SendMessage(box, WMSG_SET_BK_COLOR, 0, static_cast<LPARAM>(pixel));
}

// A legend row: the colour box (text id + 256) and its text, hidden.
int LegendRow(HWND tab, const char* key, intptr_t id, int x, int y, Rgb colour) {
    const ControlResource* r = layout_record(kSection, key);
    // Without a layout record the row is left out and y comes back unchanged, so the next row
    // takes its place.
    if (!r) return y;
    const int h = r->h;
    // The box is two thirds of the row height and centred in it. With h = 30 it is 20 by 20 and
    // starts 5 below y, and the text begins 20 to the right of x.
    CreateWindowEx(STATIC_CLASS_NAME, "", kLegendBoxStyle, WEXSTYLE_SCALE_X, id + kLabelIdOffset, x,
                   y + h / 6, 2 * h / 3, 2 * h / 3, tab, 0);
    ColourBox(tab, id + kLabelIdOffset, colour);
    CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kLegendTextStyle,
                   WEXSTYLE_SCALE_X, id, x + 2 * h / 3, y, r->w, h, tab, 0);
    return y + h;
}

// Returns the height the grid takes up, which CreateControls adds to y, or 0 when there is no
// rectangle record or the grid can't be created.
int CreateSlots(HWND tab, int offset, int y, int display) {
    const ControlResource* rect = layout_record(kSection, "vcasearch_face_pic_rect");
    if (!rect) return 0;
    int screenW = 0, screenH = 0;
    GetScreenExtentEx(display, &screenW, &screenH);
    const bool aux = IsAuxOutput(display) != 0;
    // The layout width is meant for the base screen width and grows with the real one. On a main
    // output 1280 wide the scale is 1280 / 1024 = 1.25. An unknown screen width gives 0, so the
    // grid ends up with no columns.
    const double scale =
        screenW > 0 ? static_cast<double>(screenW) / (aux ? kAuxBase : kMainBase) : 0;
    const int x = rect->x + offset;
    // Adding 0.5 rounds to the nearest pixel. A layout width of 801 at scale 1.25 is 1001.25 and
    // becomes 1001; the offset then comes off, because x moved right by the same amount.
    const int width = static_cast<int>(rect->w * scale + 0.5) - offset;
    const ControlResource* pic = layout_record(kSection, "vcasearch_face_pic");
    const bool auxNow = IsAuxOutput(CurrentDisplayIndex) != 0;
    face_grid g{};
    if (pic) {
        const int margin = auxNow ? kAuxMargin : GetWindowElementMetricsEx(tab, WMM_CYVSCROLL);
        g = face_grid_of(width, margin, pic->x, pic->y, pic->h, auxNow);
    }
    const HWND grid = CreateWindowEx(SCROLLWND_CLASS_NAME, "", kGridStyle, 0, kVcaFaceGridId, x, y,
                                     width, g.height, tab, 0);
    if (!Exists(grid)) return 0;
    SendMessage(grid, SCROLLWND_SET_CONTAINER_PROC, 0,
                reinterpret_cast<LPARAM>(DefaultContainerProc));
    // This test also protects pic: without its record g stays zeroed, columns is 0, and the loop
    // that reads pic->h and pic->y is not entered.
    if (g.columns >= 1) {
        for (int i = 0; i < kFaceSlots; ++i) {
            // Slots fill row by row. With 5 columns, slot 7 lands in column 7 % 5 = 2 and row 7 /
            // 5 = 1. The vertical step has to match the one in face_grid_of, or the content height
            // won't fit the rows.
            const int xi = (i % g.columns) * (g.gap + g.cell_w);
            const int yi = (i / g.columns) * (pic->h + g.cell_h) + pic->y;
            // The check box sits at the cell's left edge and the picture starts one box width
            // further right, so they don't overlap. Both ids grow with the slot number, which is
            // how a click is traced back to its slot.
            const ControlTemplate t[2] = {
                {STATIC_CLASS_NAME, kSlotPictureStyle, xi + kCheckBoxSize, yi, g.cell_w, g.cell_h,
                 kVcaFaceSlotPictureId + i, "", reinterpret_cast<uintptr_t>(&g_smallPicture), 0},
                {BUTTON_CLASS_NAME, kSlotCheckStyle, xi, yi, kCheckBoxSize, kCheckBoxSize,
                 kVcaFaceSlotCheckId + i, "", 0, 0},
            };
            SendMessage(grid, SCROLLWND_ADD_CONTROLS, 2, reinterpret_cast<LPARAM>(t));
        }
    }
    SendMessage(grid, SCROLLWND_SET_CONTENT_SIZE, static_cast<WPARAM>(width),
                static_cast<LPARAM>(g.content_h));
    SendMessage(grid, SCROLLWND_SET_CONTENT_POS, 0, 0);
    return g.height;
}

void CreateControls(int display, HWND tab) {
    int y = search_page_vca_top(tab, display, kSection, kVcaFaceSearchId, kVcaFaceCloseId);
    int offset = 0;
    if (const ControlResource* r = layout_record(kSection, "face_none")) {
        y += r->y;
        CreateWindowEx(STATIC_CLASS_NAME, "", kPictureStyle, WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W,
                       kVcaFaceBigPictureId, r->x, y, r->w, r->h, tab,
                       reinterpret_cast<uintptr_t>(&g_bigPicture));
        // The right edge of the big picture becomes the grid's left shift. Without that picture it
        // stays 0 and the grid starts at its own layout x.
        offset = r->x + r->w;
    }
    // From here y is the bottom of the grid. The upload button is placed at y minus its height, so
    // its lower edge lines up with the grid's.
    y += CreateSlots(tab, offset, y, display);
    int legendX = offset;
    if (const ControlResource* r = layout_record(kSection, "face_upload")) {
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption ? r->caption : "", kUploadStyle,
                       WEXSTYLE_SCALE_X, kVcaFaceUploadId, r->x, y - r->h, r->w, r->h, tab,
                       reinterpret_cast<uintptr_t>(&g_uploadPicture));
        legendX = r->x;
    }
    if (const ControlResource* r = layout_record(kSection, "face_similar")) {
        const int rowY = y + r->y;
        // The control scale counts in tenths and gives the label's share of the row. For a row 200
        // wide and a scale of 6, the label gets 120 and the edit the remaining 80.
        const int labelWidth = r->w * load_ctrl_scale() / 10;
        CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kSimilarLabelStyle,
                       kSearchScaleXW | kBothLeft, kVcaFaceSimilarityId + kLabelIdOffset, r->x,
                       rowY, labelWidth, r->h, tab, 0);
        const HWND edit = CreateWindowEx(EDIT_CLASS_NAME, kSimilarityStart, kSimilarStyle,
                                         kSearchScaleXW | kBothRight, kVcaFaceSimilarityId,
                                         r->x + labelWidth, rowY, r->w - labelWidth, r->h, tab, 0);
        if (Exists(edit)) {
            // The length limit and the value range work together: three digits could still spell
            // 999, so the range holds the value to 0 through 100.
            SendMessage(edit, EDIT_LIMIT_TEXT, kSimilarityChars, 0);
            SendMessage(edit, EDIT_SET_VALUE_RANGE, 0, kSimilarityMax);
        }
        y += r->h;
    }
    y = LegendRow(tab, "frstate_blue", kVcaFaceBlueLegendId, legendX, y, kBlue);
    LegendRow(tab, "frstate_red", kVcaFaceRedLegendId, legendX, y, kRed);
}

void ReleasePicture(face_picture& p) {
    if (p.length > 0 && p.data) std::free(p.data);
    // Clearing the record along with the free means a second call finds length 0 and a null
    // pointer and frees nothing.
    p = face_picture{};
}

void UnloadIfLoaded(Bitmap& b) {
    // A non-null bits pointer marks a loaded bitmap. The struct is emptied afterwards, so a
    // repeated call doesn't unload it twice.
    if (b.bits) UnloadBitmap(&b);
    b = Bitmap{};
}

// The close button: the pictures the page loaded go, then the frame closes.
void Close() {
    UnloadIfLoaded(g_uploaded);
    for (Bitmap& b : g_slotPictures)
        UnloadIfLoaded(b);
    search_page_close_frame(kVcaSearchArea);
}

// The low word of wParam is the control id. The date combos get the whole wParam, because their
// handler also needs the notification code in the high word.
void OnCommand(HWND tab, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case kTimeRangeStartDateId:
        case kTimeRangeEndDateId:
            vcasearch_face_on_date_combo(tab, wParam);
            break;
        case kVcaFaceUploadId:
            vcasearch_face_upload(MainDisplayIndex, tab);
            break;
        case kVcaFaceCloseId:
            Close();
            break;
        default:
            break;
    }
}

constexpr search_tab kTab{
    .area = &kVcaSearchArea,
    .create =
        [](int display, HWND tab) {
            // The reset has to come first: it loads the placeholder and upload pictures that
            // CreateControls then hands to the new controls.
            vcasearch_face_reset();
            CreateControls(display, tab);
        },
    .init =
        [](HWND tab) {
            // These starting values need the controls to exist, so they belong in the init step
            // and not in create.
            set_all_channel_checks(tab, 1, 0);
            init_time_range_fields(tab, kTimeRangeStartTimeId);
            init_time_range_fields(tab, kTimeRangeEndTimeId);
        },
    .search_id = kVcaFaceSearchId,
    .run = vcasearch_face_run,
    .close_id = 0,
    .background = ipcmanage_erase_background,
    .on_container = vcasearch_face_on_slot_check,
    .on_command = OnCommand,
};

LRESULT TabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return search_tab_proc(kTab, tab, message, wParam, lParam);
}

void CreatePage(HWND page) {
    search_page_build(page, kSection, "tab_vcasearch_face", "tab_vcasearch_face_base", TabProc);
}

// The page's window goes: the pictures it held go with it.
bool OnMessage(HWND, int message, WPARAM, LPARAM, LRESULT*) {
    if (message == WMSG_DESTROY) {
        // Both picture buffers live in globals, so destroying the window doesn't free them by
        // itself.
        ReleasePicture(g_copy);
        ReleasePicture(g_loaded);
    }
    return false;
}

} // namespace

const page_descriptor vcasearch_face_page{
    .section = kSection,
    .window_key = "win_vcasearch_face",
    .create = CreatePage,
    .on_message = OnMessage,
};

// Pure arithmetic with no window calls. The height covers one row of cells plus the padding, and
// further rows are reached by scrolling. For example, a main grid with width 800, margin 20 and px
// 10 has room 770, so 770 / 150 = 5 columns with a gap of (800 - 600 - 30) / 5 = 34.
face_grid face_grid_of(int width, int margin, int px, int py, int eh, bool aux) {
    face_grid g;
    g.cell_w = aux ? kAuxCellW : kMainCellW;
    g.cell_h = aux ? kAuxCellH : kMainCellH;
    g.height = g.cell_h + 2 * py + 4 + eh;
    const int room = width - margin - px;
    g.columns = room > 0 ? room / (g.cell_w + kColumnRoom) : 0;
    // A grid too narrow for one cell returns here, which also keeps the divisions by columns below
    // from dividing by zero.
    if (g.columns < 1) {
        g.columns = 0;
        g.content_h = py;
        return g;
    }
    g.gap = (width - g.cell_w * g.columns - margin - px) / g.columns;
    // Top of the row that holds the last slot. Using kFaceSlots - 1 avoids counting an extra row
    // when the slots fill the last one exactly.
    const int lastY = ((kFaceSlots - 1) / g.columns) * (eh + g.cell_h) + py;
    g.content_h = lastY + g.cell_h + eh + py;
    return g;
}

// Returns a reference, so a caller can also change the choice. That is why
// vcasearch_face_build_condition checks the range before it uses the index.
int& vcasearch_face_chosen_slot() {
    return g_chosen;
}

face_slot* vcasearch_face_slots() {
    return g_slots;
}

face_picture& vcasearch_face_loaded_picture() {
    return g_loaded;
}

face_picture& vcasearch_face_picture_copy() {
    return g_copy;
}

// Passing null puts the realloc-based default back.
void set_face_copy_allocator(face_copy_allocator allocate) {
    g_allocate = allocate ? allocate : Reallocate;
}

extern "C" {

void vcasearch_face_reset(void) {
    g_chosen = -1;
    // A byte-wise clear, so face_slot has to stay a plain struct without constructors or owning
    // members.
    std::memset(g_slots, 0, sizeof g_slots);
    face_search_condition() = face_search_record{};
    face_search_condition().model = 1;
    g_uploaded = Bitmap{};
    for (Bitmap& b : g_slotPictures)
        b = Bitmap{};
    layout_bitmap(kSection, "face_upload_bmp", &g_uploadPicture);
    layout_bitmap(kSection, "face_none_big_bmp", &g_bigPicture);
    layout_bitmap(kSection, "face_none_small_bmp", &g_smallPicture);
}

// Returns 0 on success and -1 when the picture can't be copied. On failure the event condition
// keeps its previous content, but the face record already holds the new channels and similarity.
int vcasearch_face_build_condition(int display, HWND tab) {
    smart_search_condition c{};
    big_bit set{};
    get_channel_check_set(tab, 0, &set);
    set_condition_channels(c.channels, set, search_channel_slots());
    const uint32_t type = kEventSearchFace;
    // Writes four bytes starting at kind, where the behaviour page assigns kind and sub_kind
    // separately. The layout of the fields after kind therefore matters here.
    std::memcpy(&c.kind, &type, sizeof type);
    get_time_range_value(tab, 1, &c.start_time);
    get_time_range_value(tab, 0, &c.end_time);
    face_search_record& face = face_search_condition();
    face.channels = set;
    // Five zeroed bytes, of which the control is offered four, so the last one stays zero and ends
    // the string. If the edit is missing the text stays empty and atoi gives a similarity of 0.
    char text[kSimilarityChars + 2] = {};
    if (const HWND edit = GetDlgItem(tab, kVcaFaceSimilarityId); Exists(edit))
        SendMessage(edit, WMSG_GET_TEXT, sizeof text - 1, reinterpret_cast<LPARAM>(text));
    face.similarity = static_cast<uint8_t>(std::atoi(text));
    // The picture goes along only when the run found a ticked slot and set the matching search
    // kind; otherwise the picture fields of the face record are left as they are.
    if (search_kind_of(display) == kSearchKindFaces2 && g_chosen >= 0 && g_chosen < kFaceSlots) {
        // An empty picture still asks for one byte, because a realloc to size 0 may return null,
        // which the next check would take for a failure.
        const size_t size = g_loaded.length > 0 ? static_cast<size_t>(g_loaded.length) : 1;
        void* copy = g_allocate(g_copy.data, size);
        // Leaves before g_copy is touched, so its old pointer and length still belong together and
        // can be freed later.
        if (!copy) return -1;
        g_copy.data = static_cast<uint8_t*>(copy);
        g_copy.length = g_loaded.length;
        if (g_loaded.data && g_loaded.length > 0)
            std::memcpy(g_copy.data, g_loaded.data, static_cast<size_t>(g_loaded.length));
        face.picture_length = g_loaded.length;
        face.model = 1;
        // The key comes from the chosen slot, while the picture bytes come from g_loaded.
        std::memcpy(face.slot_key, g_slots[g_chosen].key, kFaceSlotKeyBytes);
    }
    event_search_condition() = c;
    return 0;
}

void vcasearch_face_run(int display, HWND tab) {
    // The choice and the kind start from "no slot" on each run, so a slot ticked for an earlier
    // search has no effect once it is cleared.
    g_chosen = -1;
    search_kind_of(display) = kSearchKindFaces;
    const HWND grid = Grid(tab);
    for (int i = 0; grid != HWND_INVALID && i < kFaceSlots; ++i) {
        const HWND box = SlotBox(grid, i);
        if (box == HWND_INVALID || SendMessage(box, BUTTON_GET_CHECK, 0, 0) != 1) continue;
        // A ticked box counts only if it has the visible style itself and the grid is visible on
        // screen. The first box that passes wins and ends the loop.
        if (!(GetWindowStyle(box) & WSTYLE_VISIBLE) || !IsWindowVisible(grid)) continue;
        g_chosen = i;
        search_kind_of(display) = kSearchKindFaces2;
        break;
    }
    // This has to follow the loop, since building the condition reads both the search kind and
    // g_chosen.
    if (vcasearch_face_build_condition(display, tab) != 0) {
        // Without the picture's copy the search would run on the last
        // condition: say so and search nothing.
        show_msg_box(tab, kSection, "face_copy_failed", MSGBOX_ICON_ERROR);
        return;
    }
    search_page_run(display, tab, kVcaSearchArea);
}

void vcasearch_face_on_slot_check(HWND tab, WPARAM command) {
    // Only notification code 0, the click, is handled.
    if (HIWORD(command) != 0) return;
    const HWND grid = Grid(tab);
    if (grid == HWND_INVALID) return;
    // Undoes the id numbering from CreateSlots: the first check id plus 3 gives slot 3. Ids of
    // other controls fall outside the range and are dropped on the next line.
    const int slot = static_cast<int>(LOWORD(command) - kVcaFaceSlotCheckId);
    if (slot < 0 || slot >= kFaceSlots) return;
    const HWND clicked = SlotBox(grid, slot);
    // The other boxes are cleared only when the clicked one is now ticked. This keeps at most one
    // slot chosen, and clearing a box leaves the others alone.
    if (clicked == HWND_INVALID || SendMessage(clicked, BUTTON_GET_CHECK, 0, 0) != 1) return;
    for (int i = 0; i < kFaceSlots; ++i)
        if (i != slot)
            if (const HWND box = SlotBox(grid, i); box != HWND_INVALID)
                SendMessage(box, BUTTON_SET_CHECK, 0, 0);
}

void vcasearch_face_on_date_combo(HWND tab, WPARAM command) {
    const HWND combo = GetDlgItem(tab, LOWORD(command));
    const int code = HIWORD(command);
    // The -1 is just a filler for a missing combo. The block that uses month checks the combo
    // again, so it isn't sent.
    const int month =
        Exists(combo) ? static_cast<int>(SendMessage(combo, COMBO_GET_MONTH, 0, 0)) : -1;
    if ((code == COMBO_NOTE_DROPDOWN || code == COMBO_NOTE_CALENDAR_MARK) && Exists(combo)) {
        // No day of the month holds a face capture this recorder knows of.
        uint8_t marks[kMonthDays] = {};
        SendMessage(combo, COMBO_SET_MONTH_MARKS, static_cast<WPARAM>(month - 1),
                    reinterpret_cast<LPARAM>(marks));
    }
    // The legend follows the calendar: shown on drop-down and hidden on close-up. A mark request
    // only refreshes the days and leaves the legend as it is.
    if (code == COMBO_NOTE_DROPDOWN || code == COMBO_NOTE_CLOSEUP) {
        const int show = code == COMBO_NOTE_DROPDOWN ? SW_SHOW : SW_HIDE;
        show_labelled_control(tab, kVcaFaceBlueLegendId, show);
        show_labelled_control(tab, kVcaFaceRedLegendId, show);
    }
}

// Drops the uploaded bitmap and the loaded bytes together. g_copy is not touched and keeps its
// buffer for the next search or until the window goes.
void vcasearch_face_release_upload(void) {
    UnloadIfLoaded(g_uploaded);
    ReleasePicture(g_loaded);
}

void vcasearch_face_upload(int, HWND tab) {
    // Every output's login goes with the request, as for a search.
    for (int d = 0; d <= 3; ++d)
        refresh_display_context(d);
    show_msg_box(tab, "commons", "savefailed", MSGBOX_ICON_ERROR);
}

} // extern "C"
