#pragma once
// The report's options: written by the dialog's Show Report, read by the
// report's builder; they keep their values while the module is loaded.
#include <string>
#include <string_view>

namespace quel::critpath {

inline constexpr std::string_view kCritPathTitle = "Criticality Path Report";

struct CriticalPathOptions {
  // The task whose path is reported; empty when none was chosen.
  std::string SelectedTaskID;
  bool ShowSuccessors = false;
  // Linked tasks of criticality 0 % are left out of the lists.
  bool OnlyCriticalLinks = false;
  bool ColouredFields = true;
};

}  // namespace quel::critpath
