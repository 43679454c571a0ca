/*
 * Thin helpers over the shared file and text functions, adding the module's title, the host's
 * prompt and the clean-up of the chosen path.
 */
#include "modules/user_field_linker/link_tool_box.h"

#include <algorithm>

#include "companions/common/tool_box.h"
#include "modules/common/module_host.h"
#include "modules/user_field_linker/link_user_field_form.h"

namespace quel::userfields {

bool LinkFileExists(std::string_view path, bool showMessage) {
  ModuleHost* host = CurrentModuleHost();
  // With no module host the check still runs, with a null prompt.
  return FileExists(path, showMessage, host != nullptr ? host->prompt : nullptr, kModuleTitle);
}

std::string ShowLinkFileDialog(std::string_view title, std::string_view folder, std::string_view filterName,
                               std::string_view pattern, std::string_view defaultName) {
  ModuleFileRequest request;
  request.title = std::string(title);
  request.filterName = filterName.empty() ? "All Files (*.*)" : std::string(filterName);
  // The pattern is used only along with a filter name; without one, both fall back to all files.
  request.pattern = filterName.empty() ? "*.*" : std::string(pattern);
  // The dialog offers no default name of its own; it opens in the folder.
  (void)defaultName;
  std::string chosen = ChooseModuleFileIn(request, std::string(folder), false);
  // NULs go before the trimming, so that blanks standing in front of a trailing NUL are trimmed
  // too.
  std::erase(chosen, '\0');
  const auto blank = [](char c) { return c == ' '; };
  const auto first = std::find_if_not(chosen.begin(), chosen.end(), blank);
  const auto last = std::find_if_not(chosen.rbegin(), chosen.rend(), blank).base();
  // For a text of blanks only, first is the end and last the beginning, so the result is empty.
  return first < last ? std::string(first, last) : std::string();
}

std::string LinkField(std::string_view text, int number, std::string_view delimiter) {
  return GetField(text, number, delimiter);
}

}  // namespace quel::userfields
