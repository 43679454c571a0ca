/*
 * Works out the derived state of the import pages: which controls are enabled, which workspace
 * file is shown, and which items sit in which list. The functions hold no state; each changes only
 * the page handed to it, so it has to run again after an input such as planningUnit or
 * createDistribution changes. EnableCostControls ends by running EnableCostRanges, so one call
 * settles the whole cost page.
 */
#include "exchange/enterprise/dialogs/import_mapping_pages.h"

#include <fstream>
#include <system_error>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "exchange/string_ids.h"

namespace quel::enterprise {
namespace {

constexpr const char* kDefaultWorkspaceName = "Varendel.wkspc";

// The file name of a path that can be opened for reading; empty otherwise.
std::string ReadableFileName(const std::filesystem::path& path) {
  if (path.empty()) return {};
  std::error_code error;
  // The error_code overload reports a missing or inaccessible path as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream in(path);
  return in ? path.filename().string() : std::string();
}

}  // namespace

void EnableHoursPerDay(GeneralImportPage& page) { page.hoursEnabled = page.planningUnit == 0; }

void UpdateWorkspaceLabel(GeneralImportPage& page, const std::filesystem::path& path,
                          const std::filesystem::path& programFolder) {
  // Only the name survives: a readable D:/plans/Site.wkspc becomes Site.wkspc under Others in
  // programFolder, and its own folder is dropped.
  std::string name = ReadableFileName(path);
  if (name.empty()) name = kDefaultWorkspaceName;
  page.workspacePath = programFolder / "Others" / name;
  page.workspaceLabel = Format(LoadResString(kStrWorkspaceShown), name);
}

void EnableDurationRanges(TasksImportPage& page) { page.rangesEnabled = page.createDistribution; }

void EnableCostControls(CostsImportPage& page) {
  // With option 1 only the expense group gets its distribution box, with 2 all four do, and with 0
  // or any other number none.
  const bool costs = page.resourceCosts == 1 || page.resourceCosts == 2;
  for (int group = 0; group < kCostGroupCount; ++group) {
    CostGroupControls& controls = page.groups[static_cast<std::size_t>(group)];
    controls.groupEnabled = costs;
    // Roles and resources bring their expenses only; summarised costs all four.
    controls.distributionEnabled = group == kExpenseCosts ? costs : page.resourceCosts == 2;
  }
  page.functionEnabled = true;
  EnableCostRanges(page);
}

void EnableCostRanges(CostsImportPage& page) {
  // The box alone decides, so a ticked box that is disabled keeps its range.
  for (CostGroupControls& controls : page.groups) controls.rangesEnabled = controls.createDistribution;
}

void MoveToSelected(ChoiceListPage& page) { MoveSelectedItems(page.available, page.selected); }
void MoveToAvailable(ChoiceListPage& page) { MoveSelectedItems(page.selected, page.available); }
void MoveAllToSelected(ChoiceListPage& page) { MoveAllItems(page.available, page.selected); }
void MoveAllToAvailable(ChoiceListPage& page) { MoveAllItems(page.selected, page.available); }

}  // namespace quel::enterprise
