// Replacing a file's whole content so that readers see either the old or the
// new text, never a part of it.
#pragma once

#include <string>
#include <string_view>

enum class ReplaceResult { Ok, TempFailed, WriteFailed };

// Writes text into a new temporary file beside path, then renames it over path
// (a symbolic link is followed, so the file it names is replaced). An existing
// file keeps its permission bits; one that is not a regular file is left alone
// (WriteFailed). The temporary, ".<name>.tmp.<pid>.<n>", never outlives a call
// that returns; one that a writer killed part-way left is removed by the next
// replacement of the same file.
ReplaceResult ReplaceFileContent(const std::string& path, std::string_view text);
