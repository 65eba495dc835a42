// What the camera dialogs' scripts share: the dialog fixture with a recorder
// of IP cameras (support/ipc_camera_double.h) on a recorder of 4 analog and
// 16 IP channels, and reading the rows of an open dialog.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/scrollwnd.h"
#include "support/dialog_steps.h"
#include "support/ipc_camera_double.h"
#include "support/page_check.h"

namespace dialogs_test {

template <HWND (*Window)()> class IpcDialogTest : public DialogScriptTest<Window> {
  protected:
    void SetUp() override {
        DialogScriptTest<Window>::SetUp();
        this->UseChannels(4, 16);
    }

    // The open dialog.
    static HWND Dialog() { return Window(); }
    static HWND Item(intptr_t id) { return GetDlgItem(Window(), id); }
    static std::string Text(intptr_t id) {
        char text[128] = {};
        GetWindowText(Item(id), text, sizeof text);
        return text;
    }
    // Shown: the control and its label visible.
    static bool Shown(intptr_t id) {
        return IsWindowVisible(Item(id)) && IsWindowVisible(Item(id + kLabelIdOffset));
    }
    // Enabled: the control and its label.
    static bool Enabled(intptr_t id) {
        return IsWindowEnabled(Item(id)) && IsWindowEnabled(Item(id + kLabelIdOffset));
    }
    static int Value(intptr_t id) {
        return static_cast<int>(SendMessage(Item(id), COMBO_GET_CUR_INDEX, 0, 0));
    }
    static bool Focused(intptr_t id) { return GetFocusChild(Window()) == Item(id); }
    // Chooses the combo's item of value as the user does: the change is notified.
    static Step Choose(intptr_t id, int value) {
        return [id, value] {
            SendMessage(Item(id), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
            SendMessage(Window(), WMSG_COMMAND, MAKEWPARAM(id, COMBO_NOTE_CHANGED),
                        static_cast<LPARAM>(Item(id)));
        };
    }
    // Paints the window and what is shown inside it now (a combo box's
    // hidden drop-down list would paint over the dialog).
    static void PaintShown(HWND window) {
        UpdateWindow(window, TRUE);
        for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
            if (IsWindowVisible(h)) PaintShown(h);
    }
    // A picture of the open dialog, kept among the artifacts.
    Step Picture(const char* name, ov_test::RgbImage* image) {
        return [this, name, image] {
            RECT rc{};
            GetWindowRect(Window(), &rc);
            PaintShown(Window());
            *image = this->CaptureScreen(rc);
            this->SaveScreenshot(name, *image);
        };
    }

    ov_test::IpcCameraDouble device_;
};

} // namespace dialogs_test
