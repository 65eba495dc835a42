// Stand-in windows: one per destination, modeless, closed by Esc, a right
// click or the close box; a second open raises the first. The stand-in page
// is a page descriptor like any other, hosted by its frame; both say that
// the window is not available yet.
#include "app/core/stand_in.h"

#include <cstring>
#include <mutex>

#include "app/common/layout.h"
#include "app/common/theme_colors.h"
#include "app/common/window_tail.h"
#include "app/core/menu_page.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

constexpr DWORD kStandInStyle = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
// The text's margin inside the client area, and the room under a title.
constexpr int kTextInset = 24;
constexpr int kTitleGap = 8;

// The keys a stand-in may be opened for, each with its open window.
struct Slot {
    const char* key;
    HWND window;
};
Slot g_slots[] = {
    {"win_mainmenu", HWND_INVALID},    {"win_playback", HWND_INVALID},
    {"win_backup", HWND_INVALID},      {"win_vcasearch", HWND_INVALID},
    {"win_manual", HWND_INVALID},      {"win_disk", HWND_INVALID},
    {"win_record", HWND_INVALID},      {"win_system", HWND_INVALID},
    {"win_maintenance", HWND_INVALID}, {"win_quicknetset", HWND_INVALID},
    {"win_ipcadding", HWND_INVALID},   {"win_ipcmanage", HWND_INVALID},
    {"win_camera", HWND_INVALID},      {"win_eventset", HWND_INVALID},
    {"win_searching", HWND_INVALID},   {"win_tag_custom", HWND_INVALID},
    {"win_tagmanage", HWND_INVALID},   {"win_filter", HWND_INVALID},
    {"win_managefac", HWND_INVALID},
};
std::mutex g_mutex;

Slot* SlotOf(const char* key) {
    if (!key) return nullptr;
    for (Slot& s : g_slots)
        if (strcmp(s.key, key) == 0) return &s;
    return nullptr;
}

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

void Forget(HWND window) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (Slot& s : g_slots)
        if (s.window == window) s.window = HWND_INVALID;
}

const char* NotBuiltText() {
    const ControlResource* r = layout_record(kStandInSection, "unavailable");
    return r && r->caption ? r->caption : "";
}

constexpr window_tail kTail{.kind = window_kind::main_window, .forget = Forget};

// The line saying the window is not built yet, centred both ways and broken
// into lines as the width asks; with a title (a page, which has no caption
// bar of its own) the title above it, in the quieter colour below.
void Paint(HWND window, const char* title) {
    const HDC dc = BeginPaint(window);
    RECT rc{};
    GetClientRect(window, &rc);
    rc.left += kTextInset;
    rc.right -= kTextInset;
    const uint32_t oldMode = SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    const uint32_t oldText = SetDCAttr(dc, DC_ATTR_TEXT_COLOR, theme_pixel(dc, theme_color::text));
    constexpr UINT kFormat = DTF_CENTER | DTF_WORDBREAK;
    const bool titled = title && *title;
    const char* text = NotBuiltText();
    const auto heightOf = [&](const char* s) {
        RECT block = rc;
        DrawText(dc, s, -1, &block, kFormat | DTF_CALCRECT);
        return static_cast<int>(block.bottom - block.top);
    };
    const int titleHeight = titled ? heightOf(title) + kTitleGap : 0;
    const int height = titleHeight + heightOf(text);
    rc.top += (rc.bottom - rc.top - height) / 2;
    if (titled) {
        RECT line{rc.left, rc.top, rc.right, rc.top + titleHeight};
        DrawText(dc, title, -1, &line, kFormat);
        rc.top += titleHeight;
        SetDCAttr(dc, DC_ATTR_TEXT_COLOR, theme_pixel(dc, theme_color::text_hint));
    }
    rc.bottom = rc.top + height - titleHeight;
    DrawText(dc, text, -1, &rc, kFormat);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, oldText);
    SetDCAttr(dc, DC_ATTR_BK_MODE, oldMode);
    EndPaint(window, dc);
}

// The stand-in page paints its name and the line over the page background.
bool StandInPageMessage(HWND page, int message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WMSG_PAINT) return false;
    Paint(page, GetWindowCaption(page));
    *result = 0;
    return true;
}

LRESULT StandInProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_ESCAPE) {
                SendNotifyMessage(window, WMSG_CLOSE, 0, 0);
                return 0;
            }
            break;
        case WMSG_RBUTTON_UP:
            SendNotifyMessage(window, WMSG_CLOSE, 0, 0);
            return 0;
        case WMSG_PAINT:
            Paint(window, nullptr);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

} // namespace

// The frame hosts it; its section is the entry's. Counted, as a seam is.
const page_descriptor stand_in_page{
    .section = nullptr,
    .window_key = nullptr,
    .create = stand_in_page_create,
    .on_message = StandInPageMessage,
};

HWND stand_in_window(const char* key) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const Slot* slot = SlotOf(key);
    return slot && Valid(slot->window) ? slot->window : HWND_INVALID;
}

HWND open_stand_in(HWND owner, const char* key) {
    std::unique_lock<std::mutex> lock(g_mutex);
    Slot* slot = SlotOf(key);
    if (!slot) return HWND_INVALID;
    if (Valid(slot->window)) {
        const HWND open = slot->window;
        lock.unlock();
        ShowWindow(open, SW_SHOW);
        SetActiveWindow(open);
        return open;
    }
    const ControlResource* r = layout_record(kStandInSection, key);
    if (!r) return HWND_INVALID;
    int x = r->x, y = r->y, w = r->w, h = r->h;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    ScaleDesignY(&y, &h, CurrentDisplayIndex);
    MainWindowCreateInfo info{};
    info.dwStyle = kStandInStyle;
    info.dwExStyle = WEXSTYLE_TOPMOST;
    info.spCaption = r->caption ? r->caption : "";
    info.MainWindowProc = StandInProc;
    info.hHosting = Valid(owner) ? GetMainWindowHandle(owner) : HWND_INVALID;
    info.hCursor = GetSystemCursor(IDC_ARROW);
    info.lx = x;
    info.ty = y;
    info.rx = x + w;
    info.by = y + h;
    info.iBkColor = GetWindowElementColorEx(0, WEC_BKC_DIALOG_NORMAL);
    const HWND window = CreateMainWindow(&info);
    if (!Valid(window)) return HWND_INVALID;
    slot->window = window;
    lock.unlock();
    SetActiveWindow(window);
    return window;
}
