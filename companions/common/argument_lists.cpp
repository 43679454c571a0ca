#include "companions/common/argument_lists.h"

#include "core/text.h"

namespace quel {

std::vector<std::string> ArgumentsForCommandText(std::string_view commandText) {
  if (commandText.empty()) return {};
  return {std::string(commandText)};
}

std::string CommandTextOfArguments(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

std::filesystem::path CompanionExecutable(const std::filesystem::path& folder, std::string_view programName) {
  constexpr std::string_view kWindowsEnding = ".exe";
  std::string_view name = programName;
  if (name.size() > kWindowsEnding.size() && EqualsNoCase(name.substr(name.size() - kWindowsEnding.size()), kWindowsEnding))
    name.remove_suffix(kWindowsEnding.size());
  return folder / std::string(name);
}

}  // namespace quel
