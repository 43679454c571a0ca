// The stored toolbars of the profile: any text is read, and what was read
// must come back unchanged and complete through the writer.
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/toolbar_customization.h"
#include "fuzz/fuzz_targets.h"
#include "platform/commands/command_ids.h"

namespace quel {

void FuzzStoredToolbars(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const std::vector<int> applicationToolbars = {commands::kStandardToolbar, commands::kGanttToolbar};
  const StoredToolbarsRead read = ReadStoredToolbars(text, applicationToolbars);
  const StoredToolbarsRead again = ReadStoredToolbars(WriteStoredToolbars(read.toolbars), applicationToolbars);
  if (again.toolbars != read.toolbars || !again.unreadLines.empty())
    FuzzFailure("stored toolbars do not survive writing");
}

std::vector<std::string> StoredToolbarsSeeds() {
  return {WriteStoredToolbars({{commands::kStandardToolbar, "", {{57603, "Save", 0}, {}, {57607, "Print", 0}}},
                               {33438, "Mine\twith a tab", {{33216, "Macro Button", 1}}}}),
          "toolbar\t33439\tA\r\nbutton\t57603\t7\tSave\\\\\r\nrubbish\nseparator\n"};
}

}  // namespace quel
