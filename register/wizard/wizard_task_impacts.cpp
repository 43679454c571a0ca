/*
 * Lists the risks by score and turns ticks on plan tasks into impacts of the selected risk.
 * OnActivate comes first: it keeps a pointer to the caller's risk list, and OnSelectRow looks
 * risks up there through an index stored in each grid row. OnTickChanged and TickedTasks then work
 * on that current risk. The risks stay the caller's, so the list must live on while the step is in
 * use.
 */
#include "register/wizard/wizard_task_impacts.h"

#include <algorithm>
#include <cctype>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "register/wizard/wizard_impacts.h"

namespace quel {

namespace {

constexpr int kScoreColumn = 2;

// An empty text is not a number. The cast keeps isdigit defined for bytes above 127, which may be
// negative as char.
bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

void RemoveTaskImpacts(std::vector<CRiskImpact>& impacts, const std::string& taskId) {
  impacts.erase(std::remove_if(impacts.begin(), impacts.end(),
                               [&](const CRiskImpact& impact) { return impact.TaskID == taskId; }),
                impacts.end());
}

}  // namespace

CRiskRegisterWizardPage4::CRiskRegisterWizardPage4(CBrenmoDoc& plan, const CRiskPID& scheme,
                                                   const RR2Options& options)
    : plan_(plan), scheme_(scheme), options_(options) {
  grid_.SetHeaderSort(true);
  grid_.SetSortCompareHook([this](int column) { return CompareOf(column); });
}

// IDs sort as numbers only while every data row is all digits, so 9 comes before 10. A single
// "R10" or empty ID turns the whole column to text order.
GridTextCompare CRiskRegisterWizardPage4::CompareOf(int column) const {
  if (column == kScoreColumn) return CompareGridDigits;
  if (column == 0) {
    bool numbers = true;
    for (int row = 1; row < grid_.RowCount(); ++row) numbers = numbers && AllDigits(grid_.GetItemText(row, 0));
    if (numbers) return CompareGridDigits;
  }
  return CompareGridTextNoCase;
}

void CRiskRegisterWizardPage4::OnActivate(RegisterRiskList& risks) {
  risks_ = &risks;
  // The pointer is only compared, not followed, since the risk may have been deleted in the
  // meantime.
  if (current_ != nullptr &&
      std::none_of(risks.begin(), risks.end(), [this](const auto& risk) { return risk.get() == current_; }))
    current_ = nullptr;
  const int rows = static_cast<int>(risks.size()) + 1;
  grid_.SetSize(0, 0);
  grid_.SetSize(rows, 3);
  grid_.SetFixedRowCount(1);
  grid_.SetItemText(0, 0, "ID");
  grid_.SetItemText(0, 1, "Title");
  grid_.SetItemText(0, kScoreColumn, "Score");
  for (int row = 1; row < rows; ++row) {
    CQualitativeRisk& risk = *risks[static_cast<std::size_t>(row - 1)];
    risk.RecalculateScores();
    grid_.SetItemText(row, 0, risk.ID);
    // The risk's index in the list has to travel with its row, because sorting breaks the match
    // between the two. With scores 5 and 20 the second risk moves up to row 1, and its data 1
    // still finds risks[1].
    grid_.SetItemData(row, 0, row - 1);
    grid_.SetItemText(row, 1, risk.Title);
    grid_.SetItemText(row, kScoreColumn, std::to_string(risk.PreMitigation.Score));
    grid_.Cell(row, kScoreColumn)->background = scheme_.GetToleranceColour(risk.PreMitigation.Score);
  }
  grid_.SortItems(kScoreColumn, false);
  grid_.SetColumnWidth(0, 40);
  grid_.SetColumnWidth(kScoreColumn, 40);
}

void CRiskRegisterWizardPage4::OnSelectRow(int row) {
  if (risks_ == nullptr || row < 1 || row >= grid_.RowCount()) return;
  const auto index = static_cast<std::size_t>(grid_.GetItemData(row, 0));
  if (index >= risks_->size()) return;
  current_ = (*risks_)[index].get();
  selectorEnabled_ = true;
}

// An untick removes every impact with the task's ID.
void CRiskRegisterWizardPage4::OnTickChanged(int task, bool ticked) {
  if (current_ == nullptr || task < 0 || task >= plan_.GetTaskCount()) return;
  const CTask& planTask = *plan_.GetTask(task);
  if (!ticked) {
    RemoveTaskImpacts(current_->PreMitigation.TaskImpacts, planTask.ID);
    if (options_.LinkImpacts) RemoveTaskImpacts(current_->PostMitigation.TaskImpacts, planTask.ID);
    return;
  }
  CRiskImpact& impact = current_->PreMitigation.TaskImpacts.emplace_back(current_, planTask, options_.DefaultShape);
  // The linked copy is made before the pricing, so it keeps the values of
  // a new impact.
  if (options_.LinkImpacts) {
    CRiskImpact copy(impact);
    copy.SetOwner(current_);
    current_->PostMitigation.TaskImpacts.push_back(copy);
  }
  // Priced as the only task of the risk: the register shares the values
  // once it takes the risks.
  ComputeImpactFromAssessment(impact, *current_, scheme_, options_, 1);
}

std::vector<std::string> CRiskRegisterWizardPage4::TickedTasks() const {
  std::vector<std::string> ids;
  if (current_ == nullptr) return ids;
  for (const CRiskImpact& impact : current_->PreMitigation.TaskImpacts) ids.push_back(impact.TaskID);
  return ids;
}

// An index outside the plan clears the current task. Each impact's owner is then pointed at the
// risk that holds it now.
void CRiskRegisterWizardPage4::OnCurrentTask(int task) {
  m_strTask = task >= 0 && task < plan_.GetTaskCount() ? plan_.GetTask(task)->ID : std::string();
  if (risks_ == nullptr) return;
  for (const auto& risk : *risks_)
    for (CRiskImpact& impact : risk->PreMitigation.TaskImpacts) impact.SetOwner(risk.get());
}

}  // namespace quel
