// The background of the small centred dialogs that carry the menus' title
// picture (login, risky password, activation): the menu colour, the title
// picture along the top and the dark tip band at the bottom.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/resource.h"
#include "ov/types.h"

// Where the tip band's height is read: the current display's layout, or
// always the main output's.
enum class TipLayout { kDisplay, kMain };

// Loads the menus' title picture ("mainmenu", "mainmenu_topmiddle_bmp") into
// out from the layout tip names; out is emptied without it.
void load_dialog_title(Bitmap* out, TipLayout layout);

// Erase-background painter: dc may be 0 (a client context is used) and rc a
// screen rectangle to clip to (null: the whole client area).
void paint_titled_dialog_background(HWND window, HDC dc, const RECT* rc, const Bitmap* title,
                                    TipLayout tip);

// Erase-background painters of the dialogs without a title picture: the
// current display's tip band, or always the main output's.
extern "C" void paint_dialog_background(HWND window, HDC dc, const RECT* rc);
extern "C" void paint_main_dialog_background(HWND window, HDC dc, const RECT* rc);

// The context an erase-background painter draws with: dc, or else a client
// context of window that it releases; clipped to rc (a screen rectangle,
// null: the whole client area). client receives the client rectangle.
class dialog_paint_dc {
  public:
    dialog_paint_dc(HWND window, HDC dc, const RECT* rc);
    ~dialog_paint_dc();
    dialog_paint_dc(const dialog_paint_dc&) = delete;
    dialog_paint_dc& operator=(const dialog_paint_dc&) = delete;
    bool ok() const { return dc_ != HDC_INVALID; }
    HDC dc() const { return dc_; }
    const RECT& client() const { return client_; }

  private:
    HDC dc_;
    bool owned_;
    RECT client_{};
};

// The background of the small start-up dialogs (start guide, resolution
// selection): the menu colour over a dark band at the foot.
extern "C" void paint_small_dialog_background(HWND window, HDC dc, const RECT* rc);
