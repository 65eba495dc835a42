// Answers the login dialog that the next call opens, from inside the
// dialog's modal loop: a hidden window of the test's thread gets one posted
// step, which runs once the dialog's loop takes messages, finds the
// display's login dialog and cancels it or confirms a password.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/common/page_helpers.h"
#include "app/core/live_view_popups.h"
#include "app/core/login_dialog.h"
#include "base/display_model.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace login_test {

// The administrator's password of TestSettings.
constexpr char kTestPassword[] = "Adm1n";

// The simulator's settings from a file of the test's own while the object
// lives: the administrator's password and the lowest hashing limits, so that
// each login takes no noticeable time.
class TestSettings {
  public:
    explicit TestSettings(const char* password = kTestPassword) {
        const char* base = getenv("TMPDIR");
        path_ = std::string(base && *base ? base : "/tmp") + "/login_settings_XXXXXX";
        const int fd = mkstemp(path_.data());
        const std::string text = std::string("[simulator]\ndefault_admin_password=") + password +
                                 "\npassword_hash_opslimit=1\npassword_hash_memlimit=8192\n";
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            ADD_FAILURE() << "cannot write " << path_;
        if (fd >= 0) close(fd);
        sim_set_settings_file(path_.c_str());
    }
    ~TestSettings() {
        sim_set_settings_file(nullptr);
        unlink(path_.c_str());
    }
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

  private:
    std::string path_;
};

constexpr int kAnswerStep = WMSG_USER + 0x78;

class LoginAnswer {
  public:
    // Cancels the dialog; with a password, types it and presses OK.
    LoginAnswer() : LoginAnswer(nullptr) {}
    explicit LoginAnswer(const char* password)
        : cancel_(password == nullptr), password_(password ? password : "") {
        MainWindowCreateInfo info{};
        info.spCaption = "";
        info.MainWindowProc = Proc;
        info.dwAddData = reinterpret_cast<uintptr_t>(this);
        helper_ = CreateMainWindow(&info);
        PostMessage(helper_, kAnswerStep, 0, 0);
    }
    ~LoginAnswer() {
        // A step no dialog took goes with the window.
        MessageRecord msg;
        while (PeekMessage(&msg, helper_, kAnswerStep, kAnswerStep, 1)) {
        }
        if (DestroyMainWindow(helper_)) MainWindowThreadCleanup(helper_);
    }
    LoginAnswer(const LoginAnswer&) = delete;
    LoginAnswer& operator=(const LoginAnswer&) = delete;

    // The login dialogs the step found open (0 or 1).
    int Answered() const { return answered_; }

  private:
    static LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
        if (message == kAnswerStep) {
            reinterpret_cast<LoginAnswer*>(GetWindowAdditionalData(window))->Answer();
            return 0;
        }
        return DefaultWindowProc(window, message, wParam, lParam);
    }
    void Answer() {
        const HWND dialog = get_login_dialog_window(CurrentDisplayIndex);
        if (!IsWindow(dialog)) return;
        ++answered_;
        if (cancel_) {
            PostMessage(dialog, WMSG_COMMAND, kLoginCancelId, 0);
            return;
        }
        SetDlgItemText(dialog, kLoginPasswordId, password_.c_str());
        PostMessage(dialog, WMSG_COMMAND, kPageOkId, 0);
    }

    bool cancel_;
    std::string password_;
    HWND helper_ = HWND_INVALID;
    int answered_ = 0;
};

} // namespace login_test
