#pragma once
// The linker's small file and text helpers: a file check that can say the
// file is missing under the module's title, the program's file-open dialog
// for one filter, and the n-th field of a delimited text.
#include <string>
#include <string_view>

namespace quel::userfields {

// A file (not a folder, not a hidden file) at the path, wildcards allowed.
// With `showMessage` a missing one is told as "The file '<path>' does not
// exist.".
bool LinkFileExists(std::string_view path, bool showMessage);

// The program's open dialog in `folder` for one filter ("All Files (*.*)"
// when `filterName` is empty); the chosen path, trimmed and without NULs,
// or "" when cancelled.
std::string ShowLinkFileDialog(std::string_view title, std::string_view folder, std::string_view filterName,
                               std::string_view pattern, std::string_view defaultName);

// Field `number` (from 1) of `text` split at every `delimiter`; "" below 1
// or past the last field.
std::string LinkField(std::string_view text, int number, std::string_view delimiter);

}  // namespace quel::userfields
