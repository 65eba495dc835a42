// Language files ("string/gui_value<n>.cfg" of the resource tree): the
// captions of a language other than the built-in two, one a line, read in
// order from the section of each window.
#pragma once

#include <string>
#include <string_view>

#include "base/etc_line.h"

namespace winres {

class LanguageFile {
  public:
    // Reads language file index of the resource tree; false when it cannot.
    bool Load(int index);
    // Takes the file's text as it is (tests).
    void SetText(std::string text);

    // Positions the reader after the first header of that name.
    bool Seek(const std::string& section);

    // The next caption of the section: text up to the first '=', trailing
    // blanks removed; false at the next header or the end of the file.
    bool Next(std::string_view* caption);

  private:
    std::string text_;
    etc::TextLines lines_{std::string_view()};
};

} // namespace winres
