#include "gui/controls/common/tip_text.h"

#include <algorithm>
#include <cstring>

#include "ov/window.h"

namespace ctrl {

int FillTipText(HWND window, BubbleTipInfo* info, int clearBits, int setBits) {
    const char* caption = GetWindowCaption(window);
    if (!info || !caption || !*caption) return 0;
    // The record says how much it holds; a capacity beyond its own buffer
    // would let a long caption run over what follows.
    const size_t room = std::min<size_t>(info->capacity, sizeof info->text);
    if (room == 0) return 0;
    memset(info->text, 0, room);
    const size_t count = std::min(strlen(caption), room - 1);
    memcpy(info->text, caption, count);
    info->placement = (info->placement & ~clearBits) | setBits;
    return static_cast<int>(count);
}

} // namespace ctrl
