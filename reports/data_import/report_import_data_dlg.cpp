/*
 * Keeps the user's choice of plans, data types and tasks, and turns it into the result lists when
 * the import is confirmed. The picked plans decide which tasks are common and whether IRR and NPV
 * can be ticked, so each change of plans goes through FillTaskGrids. Tasks change lists only
 * through MoveRows, which also records what is chosen, so that a rebuild can choose it again.
 * OnImportData fills the results, has missing analyses run and only then writes the profile.
 */
#include "reports/data_import/report_import_data_dlg.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "model/string_ids.h"
#include "platform/profile/profile.h"
#include "reports/data_import/report_import_plan.h"
#include "reports/string_ids.h"

namespace quel {
namespace {

// Compares labels as plain text, byte by byte: "10 - Test" comes before "2 - Build".
bool LabelLess(const ReportImportEntry& a, const ReportImportEntry& b) { return a.label < b.label; }

// The tasks every plan has, labelled from the first plan, in label order.
std::vector<ReportImportEntry> CommonTaskEntries(const std::vector<IReportImportPlan*>& plans) {
  std::vector<ReportImportEntry> entries;
  if (plans.empty()) return entries;
  IReportImportPlan& first = *plans.front();
  entries.reserve(first.TaskCount());
  for (std::size_t t = 0; t < first.TaskCount(); ++t) {
    ReportImportEntry entry;
    entry.id = first.TaskId(t);
    entry.label = Format("%s - %s", entry.id, std::string(first.TaskDescription(t)));
    entries.push_back(std::move(entry));
  }
  // Each further plan strikes out the IDs it lacks: with A, B, C in the first plan, B, C in the
  // second and C, D in the third, only C is left. The set holds views, so the texts TaskId gives
  // must stay valid until the erase below is done.
  std::unordered_set<std::string_view> ids;
  for (std::size_t p = 1; p < plans.size() && !entries.empty(); ++p) {
    ids.clear();
    ids.reserve(plans[p]->TaskCount());
    for (std::size_t t = 0; t < plans[p]->TaskCount(); ++t) ids.insert(plans[p]->TaskId(t));
    std::erase_if(entries, [&ids](const ReportImportEntry& entry) { return !ids.contains(entry.id); });
  }
  std::stable_sort(entries.begin(), entries.end(), LabelLess);
  return entries;
}

ReportImportEntry EntirePlanEntry() {
  ReportImportEntry entry;
  entry.label = LoadResString(kStrEntirePlan);
  entry.entirePlan = true;
  return entry;
}

std::vector<std::string> HashParts(std::string_view text) {
  StringArray parts;
  SplitTokens(parts, text, U'#');
  return parts;
}

std::string JoinHash(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += '#';
    text += parts[i];
  }
  return text;
}

}  // namespace

CReportImportDataDlg::CReportImportDataDlg(std::vector<IReportImportPlan*> openPlans, Profile& profile,
                                           IPrompt& prompt)
    : openPlans_(std::move(openPlans)), profile_(profile), prompt_(prompt) {}

// The order matters. The boxes decide which plans are picked, the picked plans decide the common
// tasks and whether IRR and NPV are available, and the restored types and tasks are checked
// against both.
void CReportImportDataDlg::OnInitDialog() {
  SetupProjectsGrid();
  RestorePlanChoice();
  FillTaskGrids();
  RestoreTypesAndTasks();
}

void CReportImportDataDlg::OnPlansChanged(std::vector<IReportImportPlan*> openPlans) {
  openPlans_ = std::move(openPlans);
  SetupProjectsGrid();
  RestorePlanChoice();
  FillTaskGrids();
}

void CReportImportDataDlg::SetupProjectsGrid() {
  planRows_.clear();
  for (IReportImportPlan* plan : openPlans_) {
    ReportImportPlanRow row;
    row.plan = plan;
    row.fileName = plan->DocumentTitle();
    row.title = plan->PlanTitle();
    if (row.title.empty()) row.title = LoadResString(kStrImportNoTitle);
    row.validResults = plan->HasCurrentResults();
    planRows_.push_back(std::move(row));
  }
}

// The profile names the plans left out, so a plan it has never seen starts ticked.
void CReportImportDataDlg::RestorePlanChoice() {
  // Whole titles: "Plan" is not unchecked because "Plan2" is.
  const std::vector<std::string> unchecked =
      HashParts(profile_.GetProfileString(kReportImportSection, kReportImportNotSelectedPlans, ""));
  for (ReportImportPlanRow& row : planRows_)
    row.import = std::find(unchecked.begin(), unchecked.end(), row.fileName) == unchecked.end();
}

void CReportImportDataDlg::SetPlanImported(std::size_t row, bool import) {
  if (row >= planRows_.size()) return;
  planRows_[row].import = import;
  FillTaskGrids();
}

void CReportImportDataDlg::CollectSelectedPlans() {
  selectedPlans_.clear();
  for (const ReportImportPlanRow& row : planRows_)
    if (row.import) selectedPlans_.push_back(row.plan);
}

// Rebuilds both lists from the picked plans. With no plan picked, all_of is true, so IRR and NPV
// stay available while the lists stay empty.
void CReportImportDataDlg::FillTaskGrids() {
  commonTasks_.clear();
  importTasks_.clear();
  if (openPlans_.empty()) return;
  CollectSelectedPlans();
  npvIrrAvailable_ = std::all_of(selectedPlans_.begin(), selectedPlans_.end(),
                                 [](const IReportImportPlan* plan) { return plan->KeepsNpvAndIrr(); });
  // The ticks are really cleared, not just hidden: they do not come back when the plan without
  // these values is unticked.
  if (!npvIrrAvailable_) {
    types_[kReportImportIrrOrder] = false;
    types_[kReportImportNpvOrder] = false;
  }
  if (!selectedPlans_.empty()) {
    std::vector<ReportImportEntry> common = CommonTaskEntries(selectedPlans_);
    commonTasks_.reserve(common.size() + 1);
    commonTasks_.push_back(EntirePlanEntry());
    std::move(common.begin(), common.end(), std::back_inserter(commonTasks_));
  }
  // The chosen entries that are still common are chosen again.
  const std::set<std::string, std::less<>> chosen = chosenTasks_;
  SelectChosenAndMove(chosen, entirePlanChosen_);
}

// The rows are collected before anything moves, since the move changes the indexes of
// commonTasks_.
void CReportImportDataDlg::SelectChosenAndMove(const std::set<std::string, std::less<>>& ids, bool entirePlan) {
  std::vector<std::size_t> rows;
  for (std::size_t r = 0; r < commonTasks_.size(); ++r) {
    const ReportImportEntry& entry = commonTasks_[r];
    if (entry.entirePlan ? entirePlan : ids.contains(entry.id)) rows.push_back(r);
  }
  MoveToImport(rows);
}

void CReportImportDataDlg::RestoreTypesAndTasks() {
  std::string types = profile_.GetProfileString(kReportImportSection, kReportImportSelectedTypes, "");
  // With nothing stored, the type with code 3, first on the dialog, and the entire plan are
  // chosen.
  if (types.empty()) types = "3";
  std::string tasks = profile_.GetProfileString(kReportImportSection, kReportImportSelectedTasks, "");
  if (tasks.empty()) {
    tasks = kReportImportEntirePlan;
    entirePlanChosen_ = true;
  }
  for (const std::string& part : HashParts(types)) {
    int code = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), code);
    // The whole part must be a number: "3x" is skipped, as is a code not in the table.
    if (error != std::errc() || end != part.data() + part.size()) continue;
    const auto found = std::find(kReportImportTypeCodes.begin(), kReportImportTypeCodes.end(), code);
    if (found == kReportImportTypeCodes.end()) continue;
    // types_ is indexed by place on the dialog, not by code: code 5 stands fourth in the table and
    // so ticks types_[3].
    const int order = static_cast<int>(found - kReportImportTypeCodes.begin());
    if ((order == kReportImportIrrOrder || order == kReportImportNpvOrder) && !npvIrrAvailable_) continue;
    types_[static_cast<std::size_t>(order)] = true;
  }
  std::set<std::string, std::less<>> ids;
  bool entirePlan = false;
  for (std::string& part : HashParts(tasks)) {
    if (part == kReportImportEntirePlan)
      entirePlan = true;
    else
      ids.insert(std::move(part));
  }
  SelectChosenAndMove(ids, entirePlan);
}

bool CReportImportDataDlg::TypeChecked(int order) const {
  return order >= 0 && order < kReportImportTypeCount && types_[static_cast<std::size_t>(order)];
}

// Unticking works even when IRR and NPV are unavailable; only ticking them is refused.
void CReportImportDataDlg::SetTypeChecked(int order, bool checked) {
  if (order < 0 || order >= kReportImportTypeCount) return;
  if (checked && !npvIrrAvailable_ && (order == kReportImportIrrOrder || order == kReportImportNpvOrder)) return;
  types_[static_cast<std::size_t>(order)] = checked;
}

void CReportImportDataDlg::MoveToImport(const std::vector<std::size_t>& rows) {
  MoveRows(commonTasks_, importTasks_, rows, true);
}

void CReportImportDataDlg::MoveToCommon(const std::vector<std::size_t>& rows) {
  MoveRows(importTasks_, commonTasks_, rows, false);
}

void CReportImportDataDlg::MoveAllToImport() {
  std::vector<std::size_t> rows(commonTasks_.size());
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = r;
  MoveToImport(rows);
}

void CReportImportDataDlg::MoveAllToCommon() {
  std::vector<std::size_t> rows(importTasks_.size());
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = r;
  MoveToCommon(rows);
}

// Both lists must already be in label order, with the entire plan, if present, on top. `choosing`
// tells whether the moved rows join or leave the remembered choice.
void CReportImportDataDlg::MoveRows(std::vector<ReportImportEntry>& from, std::vector<ReportImportEntry>& to,
                                    const std::vector<std::size_t>& rows, bool choosing) {
  // Marking rows by flag makes duplicates harmless and drops indexes past the end.
  std::vector<bool> picked(from.size(), false);
  for (std::size_t row : rows)
    if (row < from.size()) picked[row] = true;
  // Visited from the last row up: among equal labels the rows moved later
  // land after those moved before them, behind the target's own.
  std::vector<ReportImportEntry> moved;
  bool entirePlanMoved = false;
  for (std::size_t r = from.size(); r-- > 0;) {
    if (!picked[r]) continue;
    ReportImportEntry& entry = from[r];
    // The whole-plan row is not carried over: its flag is noted here and a new entry is made at
    // the top of the target.
    if (entry.entirePlan) {
      entirePlanMoved = true;
      entirePlanChosen_ = choosing;
      continue;
    }
    // The ID has to be used before the entry is moved from below.
    if (choosing)
      chosenTasks_.insert(entry.id);
    else if (const auto found = chosenTasks_.find(entry.id); found != chosenTasks_.end())
      chosenTasks_.erase(found);
    moved.push_back(std::move(entry));
  }
  if (!entirePlanMoved && moved.empty()) return;
  // Closes the gaps left by the picked rows, keeping the order of the rest.
  std::size_t kept = 0;
  for (std::size_t r = 0; r < from.size(); ++r)
    if (!picked[r]) from[kept++] = std::move(from[r]);
  from.resize(kept);

  std::stable_sort(moved.begin(), moved.end(), LabelLess);
  std::vector<ReportImportEntry> merged;
  merged.reserve(to.size() + moved.size() + 1);
  // The whole-plan entry is taken out ahead of the merge, because it stands on top regardless of
  // its label and would break the order std::merge needs. On equal labels the merge takes the
  // target's own entry first.
  auto own = to.begin();
  if (entirePlanMoved)
    merged.push_back(EntirePlanEntry());
  else if (own != to.end() && own->entirePlan)
    merged.push_back(std::move(*own++));
  std::merge(std::make_move_iterator(own), std::make_move_iterator(to.end()), std::make_move_iterator(moved.begin()),
             std::make_move_iterator(moved.end()), std::back_inserter(merged), LabelLess);
  to = std::move(merged);
}

// The result lists are rebuilt on each call, even one that ends in false; the profile is written
// only after the analyses went through.
bool CReportImportDataDlg::OnImportData() {
  CollectSelectedPlans();
  dataTypes_.clear();
  for (int order = 0; order < kReportImportTypeCount; ++order)
    if (types_[static_cast<std::size_t>(order)]) dataTypes_.push_back(kReportImportTypeCodes[static_cast<std::size_t>(order)]);
  selectedTasks_.clear();
  for (const ReportImportEntry& entry : importTasks_) selectedTasks_.push_back(entry.entirePlan ? std::string() : entry.id);
  if (!CheckRiskFiles()) return false;
  SaveChoices();
  return true;
}

// One question covers all plans without current results. Cancel, or the first analysis that fails,
// stops the import, and the window is enabled again on either way out of the loop.
bool CReportImportDataDlg::CheckRiskFiles() {
  std::vector<IReportImportPlan*> stale;
  for (IReportImportPlan* plan : selectedPlans_)
    if (!plan->HasCurrentResults()) stale.push_back(plan);
  if (stale.empty()) return true;
  std::string list;
  for (const IReportImportPlan* plan : stale) {
    std::string title = plan->DocumentTitle();
    if (title.empty()) title = plan->PlanTitle();
    if (title.empty()) title = LoadResString(kStrImportNoTitle);
    list += title + "\r\n";
  }
  PromptRequest request;
  request.text = Format(LoadResString(kStrImportPlansWithoutResults), list);
  request.buttons = PromptButtons::OkCancel;
  request.icon = PromptIcon::Question;
  if (prompt_.Ask(request).result == PromptResult::Cancel) return false;
  if (enableWindow_) enableWindow_(false);
  for (IReportImportPlan* plan : stale) {
    if (!plan->RunRiskAnalysis()) {
      if (enableWindow_) enableWindow_(true);
      return false;
    }
  }
  if (enableWindow_) enableWindow_(true);
  return true;
}

// Needs selectedTasks_ as OnImportData has just filled it. Types ticked at places 0 and 3 are
// stored as "3#5". An empty list is stored as an empty text, which the next start reads as the
// default choice for types and tasks.
void CReportImportDataDlg::SaveChoices() {
  std::vector<std::string> unchecked;
  for (const ReportImportPlanRow& row : planRows_)
    if (!row.import) unchecked.push_back(row.fileName);
  std::vector<std::string> codes;
  for (int order = 0; order < kReportImportTypeCount; ++order)
    if (types_[static_cast<std::size_t>(order)])
      codes.push_back(std::to_string(kReportImportTypeCodes[static_cast<std::size_t>(order)]));
  std::vector<std::string> tasks;
  // The empty ID is stored by name, since an empty part could not be told from no choice at all.
  for (const std::string& id : selectedTasks_) tasks.push_back(id.empty() ? std::string(kReportImportEntirePlan) : id);
  profile_.WriteProfileString(kReportImportSection, kReportImportNotSelectedPlans, JoinHash(unchecked));
  profile_.WriteProfileString(kReportImportSection, kReportImportSelectedTypes, JoinHash(codes));
  profile_.WriteProfileString(kReportImportSection, kReportImportSelectedTasks, JoinHash(tasks));
}

}  // namespace quel
