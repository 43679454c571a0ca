/*
 * Keeps the table that maps plan-side values to Open Plan user fields, and starts the write-back
 * from it. The form shows the mappings as rows of names but stores them as text made of list
 * positions, in the plan, the settings or a file. BuildMappingString and ApplyMappingString
 * convert between the two, so the order of both lists is part of the stored format. UpdateNow
 * turns the rows into field codes in the shared module before it opens the progress dialog.
 */
#include "modules/openplan_bridge/open_plan_update.h"

#include <charconv>
#include <fstream>

#include "core/prompt.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/openplan_bridge/open_plan_forms.h"
#include "modules/openplan_bridge/open_plan_helpers.h"
#include "modules/openplan_bridge/open_plan_writeback.h"
#include "platform/files/user_folders.h"

namespace quel::openplan {
namespace {

constexpr int kTextUserField = 0;

// Accepts a text only when all of it is a number from 0 up: "7" gives 7, while "", "7x", "-1" and
// a number too large for int give nothing.
std::optional<int> Position(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// A name that is not in the list gives an empty text, which Position later rejects. With duplicate
// names the first position wins.
std::string IndexOf(const std::vector<std::string>& entries, const std::string& name) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == name) return std::to_string(i);
  return {};
}

}  // namespace

// Stored mappings refer to these names by position, 0 to 10, and the plan's task user fields
// follow from 11. Inserting, removing or reordering names would change what saved mappings mean.
const std::vector<std::string>& RiskResultNames() {
  static const std::vector<std::string> names = {
      "Risk - Cost Sensitivity",     "Risk - Cost Std Dev",     "Risk - Criticality Index",
      "Risk - Duration Cruciality",  "Risk - Duration Sensitivity", "Risk - Duration Std Dev",
      "Risk - Mean Cost",            "Risk - Mean Duration",    "Risk - Mean Start",
      "Risk - Mean Finish",          "Risk - Percentage Task Existence"};
  return names;
}

const std::vector<std::string>& OpenPlanFieldEntries() {
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> list;
    // Builds 30 entries: 0 to 9 are character fields, 10 to 19 date fields and 20 to 29 number
    // fields. The numbers are padded to two digits because OpenPlanFieldCode takes the last two
    // characters.
    for (const char* kind : {"User Character Field ", "User Date Field ", "User Number Field "})
      for (int n = 1; n <= 10; ++n) list.push_back(kind + std::string(n < 10 ? "0" : "") + std::to_string(n));
    return list;
  }();
  return entries;
}

// Position 12 is "User Date Field 03" and gives "USER_DTE03"; position 9 gives "USER_CHR10". The
// limits 10 and 20 must match the groups in OpenPlanFieldEntries. A position outside the list
// gives an empty code.
std::string OpenPlanFieldCode(int position) {
  const std::vector<std::string>& entries = OpenPlanFieldEntries();
  if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) return {};
  const char* kind = position < 10 ? "USER_CHR" : position < 20 ? "USER_DTE" : "USER_NUM";
  const std::string& entry = entries[static_cast<std::size_t>(position)];
  return kind + entry.substr(entry.size() - 2);
}

OpenPlanUpdateForm::OpenPlanUpdateForm(OpenPlanModule& module, Ref<Dispatch> plan)
    : module_(module), plan_(std::move(plan)), cmbQuellarion_(RiskResultNames()), cmbOpenPlan_(OpenPlanFieldEntries()) {
  // The plan's own fields join the list before any mapping is applied, since positions from 11 up
  // refer to them and would otherwise be dropped.
  if (plan_)
    ForEachMember(*GetObjectValue(*plan_, "TaskUserFieldDefinitions"),
                  [this](Dispatch& definition) { cmbQuellarion_.push_back(GetText(definition, "ID")); });
  lblProject_ = "Project to Update : " + (plan_ ? GetPlanProjectName(*plan_) : std::string());
  // A mapping held in the plan takes precedence. The one from the settings is used only when the
  // plan has none and the setting for all plans is on.
  const std::string own = plan_ ? GetText(*GetObjectValue(*plan_, "UserFields"), "Text", {Variant::I4(2)}) : "";
  if (!own.empty()) {
    ApplyMappingString(own);
  } else if (GetModuleSettingText(module_, kLoginSettingsModule, "Update", "All Plans", "False") == "True") {
    chkApplyAll = true;
    ApplyMappingString(GetModuleSettingText(module_, kLoginSettingsModule, "Update", "Mappings", ""));
  }
}

std::string OpenPlanUpdateForm::GetQuellarionMappingIndex(const std::string& name) const {
  return IndexOf(cmbQuellarion_, name);
}

std::string OpenPlanUpdateForm::GetOpenPlanMappingIndex(const std::string& name) const {
  return IndexOf(OpenPlanFieldEntries(), name);
}

// Two rows can read "0#12|11#3": the first risk result goes to "User Date Field 03", and the
// plan's first task user field goes to "User Character Field 04".
std::string OpenPlanUpdateForm::BuildMappingString() const {
  std::string mappings;
  for (const Row& row : lstMappedFields_) {
    if (!mappings.empty()) mappings += "|";
    mappings += GetQuellarionMappingIndex(row.quellarion) + "#" + GetOpenPlanMappingIndex(row.openPlan);
  }
  return mappings;
}

void OpenPlanUpdateForm::ApplyMappingString(const std::string& mappings) {
  // An empty text means that nothing is stored and leaves the present rows alone.
  if (mappings.empty()) return;
  std::vector<Row> rows;
  const int count = CountFields(mappings, "|");
  for (int k = 1; k <= count; ++k) {
    const std::string entry = GetField(mappings, k, "|");
    const std::optional<int> left = Position(GetField(entry, 1, "#"));
    const std::optional<int> right = Position(GetField(entry, 2, "#"));
    // A position the lists no longer have (a task user field removed since)
    // names nothing.
    if (CountFields(entry, "#") != 2 || !left || !right || static_cast<std::size_t>(*left) >= cmbQuellarion_.size() ||
        static_cast<std::size_t>(*right) >= OpenPlanFieldEntries().size())
      continue;
    rows.push_back({cmbQuellarion_[static_cast<std::size_t>(*left)], "->",
                    OpenPlanFieldEntries()[static_cast<std::size_t>(*right)]});
  }
  // The new rows replace the old ones as a whole, but only if at least one entry was usable. A
  // text with no valid entry, such as a foreign file, does not empty the table.
  if (!rows.empty()) lstMappedFields_ = std::move(rows);
}

// Positions outside either list are ignored without a message. Nothing checks for repeats, so the
// same pair can be added twice.
void OpenPlanUpdateForm::Add(int quellarion, int openPlan) {
  if (quellarion < 0 || openPlan < 0 || static_cast<std::size_t>(quellarion) >= cmbQuellarion_.size() ||
      static_cast<std::size_t>(openPlan) >= OpenPlanFieldEntries().size())
    return;
  lstMappedFields_.push_back({cmbQuellarion_[static_cast<std::size_t>(quellarion)], "->",
                              OpenPlanFieldEntries()[static_cast<std::size_t>(openPlan)]});
}

void OpenPlanUpdateForm::Remove(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= lstMappedFields_.size()) return;
  lstMappedFields_.erase(lstMappedFields_.begin() + row);
}

void OpenPlanUpdateForm::SaveToFile(const std::string& path) const {
  // The line holds digits, "#" and "|" only: the same bytes in code page 1252.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << BuildMappingString() << "\r\n";
  // A file that could not be opened leaves the stream in a failed state, so this one check covers
  // opening as well as writing.
  if (!out.flush())
    ShowOpenPlanMessage("Cannot write the file '" + path + "'.", static_cast<int>(PromptIcon::Warning));
}

void OpenPlanUpdateForm::LoadFromFile(const std::string& path) {
  if (!FileExists(path, true)) return;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  // Binary mode keeps the carriage return that SaveToFile writes. Left in place, it would make the
  // last position "12\r", which Position rejects, and the last mapping would be lost.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ApplyMappingString(line);
}

std::string OpenPlanUpdateForm::UserOthersFolder() const {
  // The program folder is read-only once installed; the user's own Others
  // folder takes the files.
  const std::filesystem::path folder = DataHome() / "quellarion" / "Others";
  std::error_code ignored;
  // A failure is ignored and the path is returned all the same; it serves only as the folder in
  // which the dialogs start.
  std::filesystem::create_directories(folder, ignored);
  return folder.string();
}

void OpenPlanUpdateForm::Save() {
  ModuleFileRequest request;
  request.title = "Save As";
  request.filterName = kMappingFileFilter;
  request.pattern = "*.mfOP";
  request.defaultExtension = "mfOP";
  const std::string path = ChooseModuleFileIn(request, UserOthersFolder(), true);
  // An empty path means that no file was chosen, and nothing is written.
  if (!path.empty()) SaveToFile(path);
}

void OpenPlanUpdateForm::Load() {
  const std::string path = ShowOpenFileDialog("Open", UserOthersFolder(), kMappingFileFilter, "*.mfOP");
  if (!path.empty()) LoadFromFile(path);
}

void OpenPlanUpdateForm::Ok() {
  const std::string mappings = BuildMappingString();
  if (plan_) {
    const Ref<Dispatch> fields = GetObjectValue(*plan_, "UserFields");
    // This is the same text field, number 2, that the constructor reads, so the plan reopens with
    // these rows.
    PutValue(*fields, "Text", {Variant::I4(2), Variant::Text(mappings)});
    PutValue(*fields, "FieldDescription",
             {Variant::I4(kTextUserField), Variant::I4(2), Variant::Text(kMappingsDescription)});
  }
  if (chkApplyAll) {
    SaveModuleSettingText(module_, kLoginSettingsModule, "Update", "All Plans", "True");
    SaveModuleSettingText(module_, kLoginSettingsModule, "Update", "Mappings", mappings);
  } else {
    // Only the switch is turned off. The mappings stored earlier stay in the settings, but the
    // constructor does not read them until the switch is "True" again.
    SaveModuleSettingText(module_, kLoginSettingsModule, "Update", "All Plans", "False");
  }
}

bool OpenPlanUpdateForm::UpdateNow() {
  if (lstMappedFields_.empty()) {
    ShowOpenPlanMessage("There is nothing to update", static_cast<int>(PromptIcon::Warning));
    return false;
  }
  // The list lives in the module and survives between runs, so it is emptied first; otherwise
  // mappings from an earlier update would be applied again.
  module_.UpdateMappings.clear();
  for (const Row& row : lstMappedFields_) {
    // The row holds only the display name, so its position is looked up again. An unknown name
    // becomes -1, for which OpenPlanFieldCode returns an empty code.
    const std::optional<int> position = Position(GetOpenPlanMappingIndex(row.openPlan));
    module_.UpdateMappings.push_back({row.quellarion, OpenPlanFieldCode(position.value_or(-1)), {}});
  }
  ShowUpdateProgress(module_);
  // The mappings are stored once the progress dialog has returned. An exception from the dialog
  // would leave the stored ones as they were.
  Ok();
  return true;
}

void ShowUpdateMappings(OpenPlanModule& module) {
  // No active plan leaves the plan-side list with the risk results only.
  const Variant active = GetValue(ProgramApp(module), "ActivePlan");
  // The object is taken only when the value really holds one. Otherwise the form gets a null plan,
  // which its constructor and Ok both allow for.
  const Ref<Dispatch> plan(active.BaseType() == VT_DISPATCH ? active.ObjectValue() : nullptr);
  OpenPlanUpdateForm form(module, plan);
  ShowOpenPlanForm(form);
}

}  // namespace quel::openplan
