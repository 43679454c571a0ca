#include "platform/file_dialog_system.h"

namespace quel {

std::vector<FileDialogFilterEntry> ParseFileDialogFilter(std::string_view filter) {
  std::vector<FileDialogFilterEntry> entries;
  std::vector<std::string_view> parts;
  while (!filter.empty()) {
    const std::size_t bar = filter.find('|');
    parts.push_back(filter.substr(0, bar));
    if (bar == std::string_view::npos) break;
    filter.remove_prefix(bar + 1);
  }
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    // An empty description ends the list.
    if (parts[i].empty()) break;
    std::string_view patterns = parts[i + 1];
    while (!patterns.empty() && patterns.front() == ' ') patterns.remove_prefix(1);
    if (patterns.empty()) continue;
    entries.push_back({std::string(parts[i]), std::string(patterns)});
  }
  return entries;
}

}  // namespace quel
