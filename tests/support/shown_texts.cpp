#include "support/shown_texts.h"

#include <cctype>

#include "ov/window.h"

namespace ov_test {
namespace {

constexpr int kTextMax = 1024;

bool Shown(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w) && (GetWindowStyle(w) & WSTYLE_VISIBLE);
}

void Collect(HWND window, std::vector<std::string>* found) {
    if (!Shown(window)) return;
    char text[kTextMax] = {};
    GetWindowText(window, text, sizeof text - 1);
    if (HoldsPlaceHolder(text)) {
        const char* cls = GetClassName(window);
        found->push_back(std::string(cls ? cls : "?") + " " +
                         std::to_string(IsControl(window) ? GetDlgCtrlID(window) : 0) + ": " +
                         text);
    }
    for (HWND c = GetNextChild(window, 0); c && c != HWND_INVALID; c = GetNextChild(window, c))
        Collect(c, found);
}

} // namespace

bool HoldsPlaceHolder(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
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
