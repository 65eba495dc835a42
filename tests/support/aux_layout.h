// The auxiliary output's own layout for the suites that test what a window
// reads from it: a "720x576.cfg" in a temporary folder, holding the main
// layout's stock bitmaps and the sections named (as the main layout has
// them, then changed by the test's edit), loaded for a recorder with two GUI
// outputs (TwoOutputProfile). Make it after the toolkit has started and let
// it go before the toolkit ends: it gives the one output's tables back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/two_outputs.h"

namespace ov_test {

class AuxLayout {
  public:
    // Changes the file's text before it is written and loaded.
    using Edit = std::function<void(std::string& text)>;

    explicit AuxLayout(const std::vector<std::string>& sections, const Edit& edit = nullptr);
    ~AuxLayout();
    AuxLayout(const AuxLayout&) = delete;
    AuxLayout& operator=(const AuxLayout&) = delete;

    // False when the file could not be made or loaded.
    bool Loaded() const { return loaded_; }

    // Replaces the value of "key=" in the text (a failure when there is none).
    static void SetValue(std::string& text, const std::string& key, const std::string& value);

  private:
    std::optional<TwoOutputProfile> profile_;
    std::string dir_;
    std::string savedAuxPath_;
    bool loaded_ = false;
};

} // namespace ov_test
