/*
 * Searches a window and everything shown inside it for texts a user should not see: format
 * place-holders left unfilled, row labels and list column heads cut short, and list cells too
 * close to the next column. The searches for place-holders, labels and heads walk the tree depth
 * first, adding to one vector, so a window's finding comes before those of its children. Cut texts
 * are found by asking the controls themselves, while crowded cells are measured. The column head
 * search also moves the pointer, so it needs a running screen.
 */
#include "support/shown_texts.h"

#include <strings.h>

#include <cctype>

#include "ov/control.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/scrolled.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/window.h"
#include "support/gui_fixture.h"
#include "support/wait.h"

namespace ov_test {
namespace {

constexpr int kTextMax = 1024;

// Looks at the window's own style only. The walks return at the first window that fails this,
// which leaves out visible children of a hidden parent as well.
bool Shown(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w) && (GetWindowStyle(w) & WSTYLE_VISIBLE);
}

void Collect(HWND window, std::vector<std::string>* found) {
    if (!Shown(window)) return;
    char text[kTextMax] = {};
    GetWindowText(window, text, sizeof text - 1);
    if (HoldsPlaceHolder(text)) {
        const char* cls = GetClassName(window);
        // A main window has no control id, so it is listed with 0.
        found->push_back(std::string(cls ? cls : "?") + " " +
                         std::to_string(IsControl(window) ? GetDlgCtrlID(window) : 0) + ": " +
                         text);
    }
    for (HWND c = GetNextChild(window, 0); c && c != HWND_INVALID; c = GetNextChild(window, c))
        Collect(c, found);
}

// The label of a labelled row is the static whose id is its control's + 256.
constexpr int kLabelIdOffset = 256;

// Static 258 counts as a label only if its parent also has a control 2. Ids up to 256 are turned
// down first, since they would lead to a control id of zero or less.
bool IsRowLabel(HWND window) {
    const char* cls = GetClassName(window);
    if (!IsControl(window) || !cls || strcasecmp(cls, STATIC_CLASS_NAME) != 0) return false;
    const int id = GetDlgCtrlID(window);
    if (id <= kLabelIdOffset) return false;
    const HWND control = GetDlgItem(GetParent(window), id - kLabelIdOffset);
    return control && control != HWND_INVALID && IsWindow(control);
}

void CollectCut(HWND window, std::vector<std::string>* found) {
    if (!Shown(window)) return;
    // A caption wider than its room asks for a tip: it is drawn cut short.
    if (IsRowLabel(window) && SendMessage(window, WMSG_BUBBLE_QUERY, 0, 0) > 0) {
        char text[kTextMax] = {};
        GetWindowText(window, text, sizeof text - 1);
        found->push_back(std::to_string(GetDlgCtrlID(window)) + ": " + text);
    }
    for (HWND c = GetNextChild(window, 0); c && c != HWND_INVALID; c = GetNextChild(window, c))
        CollectCut(c, found);
}

// A head has no window of its own to ask, so the pointer is put on each head in turn and the list
// is asked for the tip at that place. An answer above 0 means the head is cut short, and the tip
// carries its text.
void CollectCutHeads(HWND window, std::vector<std::string>* found) {
    if (!Shown(window)) return;
    const char* cls = GetClassName(window);
    if (IsControl(window) && cls && strcasecmp(cls, LISTVIEW_CLASS_NAME) == 0) {
        const int left = static_cast<int>(SendMessage(window, SCROLLWND_GET_LEFT_MARGIN, 0, 0));
        const int header = static_cast<int>(SendMessage(window, SCROLLWND_GET_TOP_MARGIN, 0, 0));
        const int count = static_cast<int>(SendMessage(window, LISTVIEW_GET_COLUMN_COUNT, 0, 0));
        POINT kept{};
        GetCursorPos(&kept);
        for (int c = 0, x = left; c < count; ++c) {
            const int w = static_cast<int>(SendMessage(window, LISTVIEW_GET_COLUMN_WIDTH, c, 0));
            // Aims at the middle of the head. With a left margin of 0 and widths 30 and 80, the
            // pointer goes to x 15 and then, from the second column's start at 30, to 70.
            int px = x + w / 2, py = header / 2;
            ClientToScreen(window, &px, &py);
            InjectMove(px, py);
            // The move has to be handled before the tip is asked for, or the answer could belong
            // to the head visited before.
            Settle();
            BubbleTipInfo tip{};
            tip.capacity = sizeof tip.text;
            if (SendMessage(window, WMSG_BUBBLE_FILL, reinterpret_cast<WPARAM>(&tip), 0) > 0)
                found->push_back(std::to_string(GetDlgCtrlID(window)) + " column " +
                                 std::to_string(c) + ": " + tip.text);
            x += w;
        }
        // Puts the pointer back before the walk goes on, so the next list and the caller find it
        // where it was.
        InjectMove(kept.x, kept.y);
        Settle();
    }
    for (HWND c = GetNextChild(window, 0); c && c != HWND_INVALID; c = GetNextChild(window, c))
        CollectCutHeads(c, found);
}

} // namespace

std::vector<std::string> CutColumnHeadsShown(HWND window) {
    std::vector<std::string> found;
    CollectCutHeads(window, &found);
    return found;
}

std::vector<std::string> CrowdedCells(HWND list, int clear) {
    // Each cell's text starts as far into its column as the next one's does:
    // the gap between the two is the column's width less the text's.
    std::vector<std::string> found;
    const int columns = static_cast<int>(SendMessage(list, LISTVIEW_GET_COLUMN_COUNT, 0, 0));
    const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Zeroed for each cell, so a cell that supplies no text reads as empty instead of
            // repeating the one before.
            char text[kTextMax] = {};
            ListViewSubItemRecord cell{};
            cell.row = r;
            cell.column = c;
            cell.text = text;
            cell.textLength = sizeof text;
            SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&cell));
            SIZE size{};
            ControlTextExtent(list, text, -1, &size);
            const int width = static_cast<int>(SendMessage(list, LISTVIEW_GET_COLUMN_WIDTH, c, 0));
            // With clear at 12, a text of 70 pixels in a column of 80 leaves 10 and is listed; one
            // of 68 leaves exactly 12 and passes. Empty cells have nothing to run into the next
            // column, however narrow theirs is.
            if (text[0] && width - size.cx < clear)
                found.push_back(std::to_string(r) + "," + std::to_string(c) + ": " + text);
        }
    }
    return found;
}

std::vector<std::string> CutLabelsShown(HWND window) {
    std::vector<std::string> found;
    CollectCut(window, &found);
    return found;
}

std::vector<std::string> CutLabelsOnScreen() {
    std::vector<std::string> found;
    for (HWND w = GetNextMainWindow(HWND_NULL); w && w != HWND_INVALID; w = GetNextMainWindow(w))
        CollectCut(w, &found);
    return found;
}

// In "%02d" the scan steps over 0 and 2 and stops at d, which makes it a place-holder. "100% done"
// is none, because a blank is not stepped over, and neither is a percent sign at the end of the
// text.
bool HoldsPlaceHolder(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        // The cast matters for bytes above 127, as in UTF-8 captions: isdigit is undefined for
        // negative values.
        while (j < text.size() && (text[j] == '-' || text[j] == '.' ||
                                   std::isdigit(static_cast<unsigned char>(text[j]))))
            ++j;
        if (j < text.size() && (text[j] == 'd' || text[j] == 's' || text[j] == 'x')) return true;
    }
    return false;
}

std::vector<std::string> PlaceHoldersShown(HWND window) {
    std::vector<std::string> found;
    Collect(window, &found);
    return found;
}

std::vector<std::string> PlaceHoldersOnScreen() {
    std::vector<std::string> found;
    for (HWND w = GetNextMainWindow(HWND_NULL); w && w != HWND_INVALID; w = GetNextMainWindow(w))
        Collect(w, &found);
    return found;
}

} // namespace ov_test
