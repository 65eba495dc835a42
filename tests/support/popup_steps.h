// What the suites of the live view's pop-ups share beyond the dialog
// scripts: a step that takes the open pop-up's picture, and the two
// languages each pop-up is pictured in.
#pragma once

#include <string>

#include "support/dialog_steps.h"

namespace dialogs_test {

struct PictureLanguage {
    int language;
    const char* suffix;
};
inline constexpr PictureLanguage kPictureLanguages[] = {{1, "_en"}, {2, "_zh"}};

template <HWND (*Window)()> class PopupScriptTest : public DialogScriptTest<Window> {
  protected:
    // Paints the open pop-up and keeps its picture in out (saved as name).
    static Step Picture(const std::string& name, ov_test::RgbImage* out) {
        return [name, out] {
            UpdateTree(Window());
            RECT rc{};
            GetWindowRect(Window(), &rc);
            *out = DialogScriptTest<Window>::CaptureScreen(rc);
            DialogScriptTest<Window>::SaveScreenshot(name, *out);
        };
    }
    // Opens the pop-up through open in both languages, pictures it after
    // the first painting and closes it with the steps of close; each picture
    // is compared with the golden picture of base and the language's suffix.
    template <typename Open>
    void ExpectGoldenInBothLanguages(const std::string& base, Open open,
                                     const std::vector<Step>& close) {
        for (const PictureLanguage& l : kPictureLanguages) {
            const std::string name = base + l.suffix;
            SCOPED_TRACE(name);
            this->RestartIn(l.language);
            ov_test::RgbImage picture;
            std::vector<Step> steps{[] {}, Picture(name, &picture)};
            steps.insert(steps.end(), close.begin(), close.end());
            this->Run(steps, open);
            ov_test::ExpectMatchesGolden(name, picture);
        }
    }
};

} // namespace dialogs_test
