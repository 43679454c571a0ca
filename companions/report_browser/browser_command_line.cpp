#include "companions/report_browser/browser_command_line.h"

#include "companions/common/tool_box.h"
#include "core/text.h"

namespace quel::reportbrowser {

ReportCommandLine SplitCommandLine(std::string_view text) {
  ReportCommandLine line;
  line.text = std::string(text);
  line.reportFile = GetField(text, 1, ";");
  line.marker = GetField(text, 2, ";");
  line.pageEvents = GetField(text, 3, ";");
  line.dataSource = GetField(text, 4, ";");
  line.toolTip = GetField(text, 5, ";");
  return line;
}

std::optional<bool> ParseBooleanText(std::string_view text) {
  if (EqualsNoCase(text, "true")) return true;
  if (EqualsNoCase(text, "false")) return false;
  if (const std::optional<double> number = NumberOfText(text)) return *number != 0.0;
  return std::nullopt;
}

std::string JoinArguments(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

}  // namespace quel::reportbrowser
