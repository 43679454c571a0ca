/*
 * Supplies the text, file and rounding helpers that other parts of the bridge call. GetField and
 * CountFields work as a pair: a caller counts the fields, then fetches each by its number from 1.
 * The functions share no state and can be called in any order.
 */
#include "modules/openplan_bridge/open_plan_helpers.h"

#include <cmath>
#include <filesystem>

#include "companions/common/placeholders.h"
#include "core/prompt.h"
#include "core/text.h"
#include "modules/common/module_host.h"
#include "modules/openplan_bridge/open_plan_module.h"

namespace quel::openplan {

std::string GetField(std::string_view text, int fieldNumber, std::string_view delimiter) {
  // An empty delimiter splits nothing, so field 1 is the whole text and other numbers give an
  // empty string.
  if (fieldNumber < 1 || delimiter.empty()) return fieldNumber == 1 ? std::string(text) : std::string();
  std::size_t start = 0;
  // Each pass skips one delimiter. For field 2 of "a|b|c", start moves to 2 and the next delimiter
  // is at 3, which gives "b".
  for (int field = 1; field < fieldNumber; ++field) {
    const std::size_t at = text.find(delimiter, start);
    if (at == std::string_view::npos) return {};
    start = at + delimiter.size();
  }
  const std::size_t end = text.find(delimiter, start);
  return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

int CountFields(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty()) return 1;
  int count = 0;
  // Each search starts one character after the previous occurrence began.
  for (std::size_t at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter, at + 1)) ++count;
  return count + 1;
}

bool FileExists(const std::string& path, bool showMessage) {
  std::error_code error;
  // The error_code overload reports a path that cannot be examined as not existing instead of
  // throwing.
  const bool exists = !path.empty() && std::filesystem::is_regular_file(path, error);
  if (!exists && showMessage)
    ShowOpenPlanMessage(FillPlaceholders("The file '%x' does not exist.", {path}),
                        static_cast<int>(PromptIcon::Question));
  return exists;
}

std::string ShowOpenFileDialog(const std::string& title, const std::string& initialFolder,
                               const std::string& filterDescription, const std::string& filterPattern) {
  ModuleFileRequest request;
  request.title = title;
  if (filterDescription.empty()) {
    request.filterName = "All Files (*.*)";
    request.pattern = "*.*";
  } else {
    request.filterName = filterDescription;
    request.pattern = filterPattern;
  }
  std::string chosen = ChooseModuleFileIn(request, initialFolder, false);
  std::erase(chosen, '\0');
  return Trim(chosen);
}

double RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction < 0.5) return lower;
  if (fraction > 0.5) return lower + 1;
  // Only an exact half gets here: 2.5 has the even floor 2 and stays 2, 3.5 becomes 4, and -2.5
  // has the odd floor -3 and becomes -2.
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace quel::openplan
