#pragma once
// The report browser's command line: the whole argument text split at ";"
// into the report file, a marker, the page-events flag, the Crystal data
// source and the tab's tool tip.
#include <optional>
#include <string>
#include <string_view>

namespace quel::reportbrowser {

struct ReportCommandLine {
  std::string text;
  std::string reportFile;
  std::string marker;
  std::string pageEvents;
  std::string dataSource;
  std::string toolTip;
};

ReportCommandLine SplitCommandLine(std::string_view text);

// A Boolean text: "true"/"false" in any case, or a number (0 false, any
// other true). None for anything else (the start then ends with the
// conversion's message, "Type mismatch").
std::optional<bool> ParseBooleanText(std::string_view text);
inline constexpr const char* kTypeMismatch = "Type mismatch";

// The whole argument text: the arguments joined by blanks.
std::string JoinArguments(int argc, char** argv);

}  // namespace quel::reportbrowser
