/*
 * Builds the result windows' picture buttons, transport and page bar out of bitmaps looked up by
 * section and key. The pictures come through one cache, filled on first use, and the buttons are
 * handed pointers into it. Slot widths and heights follow the pictures themselves, while the
 * layout records give the transport's place and the captions, so a changed picture moves its
 * neighbours without a change here.
 */
#include "app/search/result_bar.h"

#include <cstdio>
#include <map>
#include <string>

#include "app/common/layout.h"
#include "app/common/result_paging.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/resource.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "searchresult";
constexpr DWORD kPicture =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_LAYOUT_IMAGE_ONLY | BUTTON_TYPE_IMAGE;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr int kBoxWidth = 60;
constexpr int kBoxHeight = 25;
constexpr int kBoxGap = 6;
constexpr int kGoGap = 8;
// Equals kBoxGap + kGoGap (6 + 8), the two gaps beside the number box. That is why go ends exactly
// at the bar's right edge; change the three together.
constexpr int kBarMargin = 14;
constexpr int kBandCap = 8;

// A map leaves its entries in place when others are added, so the Bitmap pointers given out stay
// good until the cache is cleared. No lock guards it: its users must share one thread.
std::map<std::string, Bitmap, std::less<>>& Bitmaps() {
    static std::map<std::string, Bitmap, std::less<>> all;
    return all;
}

int Width(const Bitmap* b) {
    return static_cast<int>(b->width);
}

int Height(const Bitmap* b) {
    return static_cast<int>(b->height);
}

// A background smaller than the picture it carries would cut it: refused.
Bitmap* Background(Bitmap* background, const Bitmap* picture) {
    // Equal sizes pass. A 40 x 30 background under a 44 x 30 picture fails on width alone, and the
    // state is then set with a null background.
    if (Width(background) >= Width(picture) && Height(background) >= Height(picture))
        return background;
    fprintf(stderr, "Error: Background bitmap cannot smaller than forceground bitmap!\n");
    return nullptr;
}

struct BarButton {
    intptr_t id;
    const char* picture;
    const char* disabled;
};
constexpr BarButton kBarButtons[] = {
    {kPageFirstId, "page_fst_bmp", "page_fst_disable_bmp"},
    {kPagePrevId, "page_prev_bmp", "page_prev_disable_bmp"},
    {kPageNextId, "page_next_bmp", "page_next_disable_bmp"},
    {kPageLastId, "page_lst_bmp", "page_lst_disable_bmp"},
};
// Kept out of kBarButtons because the number box stands between it and the last page's button.
constexpr BarButton kGo{kPageGoId, "page_go_bmp", "page_go_disable_bmp"};

HWND BarButtonAt(HWND page, const BarButton& b, int x, int y) {
    return result_picture_button(page, b.id, "", b.picture, b.disabled, "page_btn_bg",
                                 "page_btn_bg_hover", x, y, true);
}

} // namespace

Bitmap* result_bitmap(const char* key) {
    return result_bitmap_in(kSection, key);
}

Bitmap* result_bitmap_in(const char* section, const char* key) {
    auto& all = Bitmaps();
    const std::string name = std::string(section) + "/" + key;
    // A key that has no picture is cached as well, so it is not looked up again until the cache is
    // cleared. The section is part of the name, which keeps equal keys of two sections apart.
    if (auto it = all.find(name); it != all.end()) return &it->second;
    Bitmap b{};
    layout_bitmap(section, key, &b);
    return &all.emplace(name, b).first->second;
}

HWND result_picture_button(HWND parent, intptr_t id, const char* caption, const char* picture,
                           const char* disabled, const char* background, const char* hover, int x,
                           int y, bool shown) {
    return result_picture_button_in(kSection, parent, id, caption, picture, disabled, background,
                                    hover, x, y, shown);
}

HWND result_picture_button_in(const char* section, HWND parent, intptr_t id, const char* caption,
                              const char* picture, const char* disabled, const char* background,
                              const char* hover, int x, int y, bool shown) {
    Bitmap* fg = result_bitmap_in(section, picture);
    Bitmap* off = result_bitmap_in(section, disabled);
    // A hidden button is still created with its id and place; it only lacks the visible style
    // until it is shown.
    const DWORD style = shown ? kPicture : kPicture & ~WSTYLE_VISIBLE;
    const HWND b = CreateWindowEx(BUTTON_CLASS_NAME, caption, style, 0, id, x, y, Width(fg),
                                  Height(fg), parent, reinterpret_cast<uintptr_t>(fg));
    if (b == HWND_INVALID) return b;
    Bitmap* back = result_bitmap_in(section, background);
    SetWindowStateBitmaps(b, fg, Background(back, fg), BUTTON_IMAGES_NORMAL);
    SetWindowStateBitmaps(b, fg, Background(result_bitmap_in(section, hover), fg),
                          BUTTON_IMAGES_HILITE);
    // Checked against the disabled picture, not the normal one, so a larger disabled picture can
    // lose a background that the normal form keeps.
    SetWindowStateBitmaps(b, off, Background(back, off), BUTTON_IMAGES_DISABLED);
    return b;
}

void result_create_transport(HWND page, const char* section, const result_transport_ids& ids) {
    const ControlResource* band = layout_record(section, "btn_bg");
    const ControlResource* stop = layout_record(section, "stop");
    if (!band || !stop) return;
    int x = band->x, w = band->w, y = stop->y;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    ScaleDesignY(&y, nullptr, CurrentDisplayIndex);
    const std::string prefix = std::string(section) + "_";
    // Four slots are laid out, as pause takes none of its own, so the row starts two picture
    // widths left of the band's centre. A scaled band at 100, 400 wide, with pictures 40 wide
    // gives 100 + 200 - 80 = 220.
    x += w / 2 - 2 * Width(result_bitmap_in(section, (prefix + "stop").c_str()));
    struct Part {
        const char* key;
        intptr_t id;
        bool shown;
    } const parts[] = {{"stop", ids.stop, true},
                       {"pause", ids.pause, false},
                       {"play", ids.play, true},
                       {"prev", ids.prev, true},
                       {"next", ids.next, true}};
    const std::string background = prefix + "btn_bg_bmp", hover = prefix + "btn_bg_hover_bmp";
    for (const Part& p : parts) {
        // A part without a record only loses its caption; its place comes from the running x.
        const ControlResource* r = layout_record(section, p.key);
        const char* caption = r && r->caption ? r->caption : "";
        const std::string picture = prefix + p.key, disabled = picture + "_disable";
        const HWND b = result_picture_button_in(section, page, p.id, caption, picture.c_str(),
                                                disabled.c_str(), background.c_str(), hover.c_str(),
                                                x, y, p.shown);
        // Pause shares the play slot (made first, so that play, shown at the
        // start, lies above it).
        if (p.id != ids.pause && b != HWND_INVALID) {
            // Steps by the width the window really has. A button that could not be created leaves
            // no gap, since x stays where it was.
            RECT rc{};
            GetWindowRect(b, &rc);
            x += rc.right - rc.left;
        }
    }
}

extern "C" {

void searchresult_load_bitmaps(void) {
    // Each picture is taken again when first asked for.
    Bitmaps().clear();
}

void searchresult_create_page_bar(HWND page, int x, int y, int w, int h) {
    int pictures = Width(result_bitmap(kGo.picture));
    for (const BarButton& b : kBarButtons)
        pictures += Width(result_bitmap(b.picture));
    // The number box gives way when the bar is narrow. With 200 of pictures, a width of 300 keeps
    // the full 60, while 250 leaves 250 - 200 - 14 = 36.
    const int box = pictures + kBoxWidth + kBarMargin > w ? w - pictures - kBarMargin : kBoxWidth;
    int bx = x + w - pictures - box - kBarMargin;
    // Centres the buttons in the band, by the first button's height: a band 40 high and a button
    // 30 high put them 5 below the box.
    const int by =
        y + h + (Height(result_bitmap("page_bkg")) - Height(result_bitmap("page_fst_bmp"))) / 2;
    // The text runs from x + 6 to 6 short of the first button. Without its record the bar simply
    // has no text.
    if (const ControlResource* text = layout_record(kSection, "result"))
        CreateWindowEx(STATIC_CLASS_NAME, text->caption ? text->caption : "", kVisibleChild, 0,
                       kPageTextId, x + 6, y + h + 2, bx - x - 12, text->h, page, 0);
    for (const BarButton& b : kBarButtons) {
        BarButtonAt(page, b, bx, by);
        bx += Width(result_bitmap(b.picture));
    }
    const HWND edit = CreateWindowEx(EDIT_CLASS_NAME, "", kVisibleChild | EDIT_STYLE_DIGITS, 0,
                                     kPageBoxId, bx + kBoxGap, by + 2, box, kBoxHeight, page, 0);
    SendMessage(edit, EDIT_LIMIT_TEXT, kPageBoxChars, 0);
    BarButtonAt(page, kGo, bx + kBoxGap + box + kGoGap, by);
}

void searchresult_paint_page_band(HDC dc, const RECT& box) {
    const Bitmap* band = result_bitmap("page_bkg");
    if (!band->bits) return;
    // The strip starts at the box's bottom edge and is as high as its picture, the same band in
    // which the page bar centres its buttons.
    FillBoxWithBitampCombineEx(dc, box.left, box.bottom, box.right - box.left, Height(band), band,
                               kBandCap, kBandCap, 0, 0);
}
}
