// Message boxes asked for while the calling thread paints. A box runs a
// modal loop, and a loop that dispatches paints while a paint DC is held
// would draw over (and release) a DC that its caller still uses; so the box
// waits in the thread's queue until EndPaint gives the last DC back.
#include <deque>
#include <string>

#include "gui/dialogs/dialogs.h"
#include "ov/paint.h"

namespace {

struct DeferredBox {
    HWND owner;
    std::string text;
    std::string title;
    bool hasTitle;
    DWORD style;
};

thread_local std::deque<DeferredBox> t_deferred;

} // namespace

bool DeferBoxWhilePainting(HWND owner, const char* text, const char* title, DWORD style) {
    if (!IsThreadPainting()) return false;
    t_deferred.push_back(
        DeferredBox{owner, text ? text : "", title ? title : "", title != nullptr, style});
    return true;
}

int DeferredBoxCount() {
    return static_cast<int>(t_deferred.size());
}

void ShowDeferredBoxes() {
    // A box shown here may ask for another from a paint of its own; that one
    // joins the queue and is shown after it, in the order asked.
    while (!t_deferred.empty() && !IsThreadPainting()) {
        const DeferredBox box = std::move(t_deferred.front());
        t_deferred.pop_front();
        MessageBox(box.owner, box.text.c_str(), box.hasTitle ? box.title.c_str() : nullptr,
                   box.style);
    }
}
