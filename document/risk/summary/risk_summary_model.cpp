/*
 * Lets the user edit all of a plan's risks through private copies and writes them back in Apply. A
 * copy keeps its index until the next Initialise, and rows are a sorted list of those indexes, so
 * sorting or removing rows never renumbers the copies. Selecting a row makes its copy current and
 * fills the controls and grids from it. Edits and grid notices change the copy, rebuild the
 * affected row texts and inform the window through callbacks. Deleting only marks a copy as
 * unlisted until Apply.
 */
#include "document/risk/summary/risk_summary_model.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_edit/risk/risk_point_file.h"
#include "platform/profile/profile.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

constexpr const char* kSummarySection = "RiskAllDistribsDlg";
constexpr const char* kSortColumnKey = "RiskColNum";
constexpr int kTypeColumn = 0;
constexpr int kDescriptionColumn = 1;
constexpr int kDetailsColumn = 2;
constexpr int kOnColumn = 3;
constexpr int kCorrelationColumn = 4;

// The sort column is kept for the whole program run.
int& SummarySortColumn() {
  // Being static, the value is shared by all models, so a new one without a profile starts with
  // the column used last.
  static int column = 0;
  return column;
}

// Shows only the first character of the word for yes, and nothing for a risk that is off.
std::string OnText(const CRisk& risk) { return risk.m_bRiskOn ? LoadResString(kStrYes).substr(0, 1) : std::string(); }

}  // namespace

// The notes and correlation tabs decide the group alone; otherwise the kind of the risk does, and
// a missing or unlisted kind gives the group for no risk.
int RiskSummaryGroupFor(RiskSummaryTab tab, const CRisk* risk) {
  if (tab == RiskSummaryTab::Notes) return kNotesGroup;
  if (tab == RiskSummaryTab::Correlation) return kCorrelationGroup;
  if (risk == nullptr) return kNoRiskGroup;
  switch (risk->m_nKind) {
    case kRiskKindDuration:
    case kRiskKindAssignment:
    case kRiskKindSubResource: return kDistributionGroup;
    case kRiskKindLinks:
    case kRiskKindBranch: return kProbabilityGroup;
    case kRiskKindCalendar: return kCalendarGroup;
    case kRiskKindExistence: return kExistenceGroup;
    default: return kNoRiskGroup;
  }
}

RiskSummaryModel::RiskSummaryModel(CBrenmoDoc& plan, IDeferredCalls& calls, Profile* profile)
    : plan_(plan),
      profile_(profile),
      distributionGrid_(calls, [this](RiskGridNotice notice) { HearDistributionGrid(notice); }),
      branchGrid_(calls, [this](ProbabilityGridNotice notice) { HearBranchGrid(notice); }),
      correlationsGrid_(calls, plan.GetNumberFormat(), [this](CorrelationGridNotice notice) { HearCorrelationsGrid(notice); }) {
  if (profile_ != nullptr) {
    const int column = profile_->GetProfileInt(kSummarySection, kSortColumnKey, 0);
    // A stored column outside the list becomes 0. SortBy ignores such a column, which would leave
    // rowOf_ unbuilt.
    SummarySortColumn() = column >= 0 && column < kRiskSummaryColumnCount ? column : 0;
  }
}

RiskSummaryModel::~RiskSummaryModel() = default;

void RiskSummaryModel::Initialise(RiskSummaryTab tab) {
  // While this is set, SelectRow and ShowCurrent return early, so a listener reacting to the new
  // rows cannot show a risk before everything is ready.
  initialising_ = true;
  plan_.UpdateRiskCache();
  const int count = plan_.GetRiskList().GetCount();
  copies_.clear();
  copies_.reserve(static_cast<std::size_t>(count));
  byKey_.clear();
  byKey_.reserve(static_cast<std::size_t>(count));
  copyOf_.clear();
  sameAsFollowers_.clear();
  copyOf_.reserve(static_cast<std::size_t>(count));
  std::vector<CRisk*> partners;
  partners.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    RiskSummaryCopy copy;
    // Each copy lives on the heap, so the pointers kept in copyOf_, the partner list and the grids
    // survive moves of the struct that owns it.
    copy.risk = std::make_unique<CRisk>(*plan_.GetRisk(i));
    // A copy's index equals the risk's index in the plan's list, and Apply depends on this to
    // write it back.
    copy.risk->m_nOwnIndex = i;
    // If two risks share a key, the first one is the one found by it.
    byKey_.emplace(copy.risk->m_strKey, i);
    // Filed under the parent's index: if risks 4 and 7 name risk 2 as parent, entry 2 holds 4 and
    // 7. DeleteSelected uses this to find followers without a search.
    if (copy.risk->m_nCorrelParent >= 0) sameAsFollowers_[copy.risk->m_nCorrelParent].push_back(i);
    copyOf_.emplace(copy.risk.get(), i);
    partners.push_back(copy.risk.get());
    copies_.push_back(std::move(copy));
  }
  // Has to precede the first selection, which fills the correlations grid from these partners.
  correlationsGrid_.SetPartners(partners);
  controls_ = RiskSummaryControls();
  controls_.onEnabled = count > 0;
  controls_.existenceShown = count > 0;
  Fill();
  tab_ = tab;
  selectedRow_ = -1;
  // Must be cleared before SelectRow, which would otherwise record the row and show nothing.
  initialising_ = false;
  SelectRow(rows_.empty() ? -1 : 0);
  // With no row to select, nothing above has told the window about the controls.
  if (rows_.empty()) Tell(onControls);
}

CRisk* RiskSummaryModel::GetCopy(int index) {
  if (index < 0 || index >= GetCopyCount()) return nullptr;
  return copies_[static_cast<std::size_t>(index)].risk.get();
}

// Gives the copies in plan order, not in the order of the sorted rows.
std::vector<CRisk*> RiskSummaryModel::ListedCopies() const {
  std::vector<CRisk*> listed;
  listed.reserve(copies_.size());
  for (const RiskSummaryCopy& copy : copies_)
    if (copy.listed) listed.push_back(copy.risk.get());
  return listed;
}

int RiskSummaryModel::CopyOfRow(int row) const {
  return row >= 0 && row < GetRowCount() ? rows_[static_cast<std::size_t>(row)] : -1;
}

// rowOf_ is the inverse of rows_ and holds -1 for a copy that is not listed.
int RiskSummaryModel::RowOfCopy(int copy) const {
  return copy >= 0 && copy < static_cast<int>(rowOf_.size()) ? rowOf_[static_cast<std::size_t>(copy)] : -1;
}

const std::string& RiskSummaryModel::RowText(int row, int column) const {
  // The method returns a reference, so positions outside the list need an empty string that
  // outlives the call.
  static const std::string kNone;
  const int copy = CopyOfRow(row);
  if (copy < 0 || column < 0 || column >= kRiskSummaryColumnCount) return kNone;
  return copies_[static_cast<std::size_t>(copy)].texts[static_cast<std::size_t>(column)];
}

std::string RiskSummaryModel::CorrelationText(const CRisk& risk) const {
  std::string list;
  for (const auto& entry : risk.m_mapCorrelations) {
    const auto found = byKey_.find(entry.first);
    // Partners that were deleted or are unknown to the plan are left out of the text.
    if (found == byKey_.end() || !copies_[static_cast<std::size_t>(found->second)].listed) continue;
    if (!list.empty()) list += " ; ";
    list += FormatCorrelationWith(*copies_[static_cast<std::size_t>(found->second)].risk, risk, false);
  }
  return list;
}

void RiskSummaryModel::BuildTexts(RiskSummaryCopy& copy) const {
  const CRisk& risk = *copy.risk;
  copy.texts[kTypeColumn] = GetKindWord(risk);
  copy.texts[kDescriptionColumn] = GetOwnerDescription(risk);
  copy.texts[kDetailsColumn] = FormatDistribution(risk);
  copy.texts[kOnColumn] = OnText(risk);
  copy.texts[kCorrelationColumn] = CorrelationText(risk);
}

// Remembers the selection as a risk, because row numbers mean nothing once the rows are rebuilt.
void RiskSummaryModel::Fill() {
  const CRisk* selected = current_;
  rows_.clear();
  for (std::size_t i = 0; i < copies_.size(); ++i) {
    RiskSummaryCopy& copy = copies_[i];
    copy.risk->m_nOwnIndex = static_cast<int>(i);
    if (!copy.listed) continue;
    BuildTexts(copy);
    rows_.push_back(static_cast<int>(i));
  }
  SortBy(GetSortColumn());
  // SortBy has just carried an old row number over to the new rows, so that result is dropped. The
  // real row can be looked up only now that SortBy has rebuilt rowOf_.
  selectedRow_ = -1;
  if (selected != nullptr) {
    const auto found = copyOf_.find(selected);
    if (found != copyOf_.end()) selectedRow_ = RowOfCopy(found->second);
  }
  Tell(onRows);
}

void RiskSummaryModel::SortBy(int column) {
  if (column < 0 || column >= kRiskSummaryColumnCount) return;
  SummarySortColumn() = column;
  // Noted as a copy before sorting, so the same risk is still selected afterwards on its new row.
  const int selectedCopy = CopyOfRow(selectedRow_);
  const auto at = static_cast<std::size_t>(column);
  // Rows with equal texts keep their order, so sorting by description and then by type leaves each
  // type ordered by description. The comparison is by character code, which puts "B" before "a".
  std::stable_sort(rows_.begin(), rows_.end(), [this, at](int a, int b) {
    return copies_[static_cast<std::size_t>(a)].texts[at] < copies_[static_cast<std::size_t>(b)].texts[at];
  });
  // With three copies and rows_ holding 2 and 0, rowOf_ becomes 1, -1, 0.
  rowOf_.assign(copies_.size(), -1);
  for (std::size_t row = 0; row < rows_.size(); ++row) rowOf_[static_cast<std::size_t>(rows_[row])] = static_cast<int>(row);
  selectedRow_ = RowOfCopy(selectedCopy);
}

int RiskSummaryModel::GetSortColumn() const { return SummarySortColumn(); }

// An invalid row clears the selected row but leaves the current risk as it was.
void RiskSummaryModel::SelectRow(int row) {
  selectedRow_ = row >= 0 && row < GetRowCount() ? row : -1;
  if (selectedRow_ < 0 || initialising_) return;
  CRisk* risk = copies_[static_cast<std::size_t>(CopyOfRow(selectedRow_))].risk.get();
  // Done before the test for an unchanged risk, so selecting the same risk again still hands it to
  // both grids but skips the rest of the display.
  distributionGrid_.SetRisk(risk);
  branchGrid_.SetRisk(risk);
  if (risk == current_) return;
  current_ = risk;
  ShowCurrent();
}

void RiskSummaryModel::SetTab(RiskSummaryTab tab) {
  tab_ = tab;
  if (!copies_.empty()) ShowCurrent();
}

void RiskSummaryModel::ShowCurrent() {
  if (initialising_ || current_ == nullptr) return;
  // The group depends on both tab and risk, so it is worked out again whenever either changes.
  shownGroup_ = RiskSummaryGroupFor(tab_, current_);
  FillControls();
  correlationsGrid_.Fill(current_);
  Tell(onControls);
  Tell(onPreview);
  Tell(onScatter);
}

void RiskSummaryModel::FillControls() {
  if (current_ == nullptr) return;
  CRisk& risk = *current_;
  controls_.onChecked = risk.m_bRiskOn != 0;
  controls_.selectEnabled = risk.m_bRiskOn != 0;
  controls_.notes = risk.GetNotes();
  // All three pages are first reset and then only the one for the risk's kind is filled, so no
  // values of the previous risk remain.
  controls_.distribution = HideDistributionControls();
  controls_.probability = ProbabilityPageControls();
  controls_.existence = FillEmptyExistencePage();
  switch (risk.m_nKind) {
    case kRiskKindDuration:
    case kRiskKindAssignment:
    case kRiskKindSubResource:
      controls_.distribution = ShowDistributionControls(risk, distributionGrid_.Cells());
      // Points cannot be edited while a risk analysis is running, whatever the risk itself allows.
      controls_.distribution.gridEnabled = controls_.distribution.gridEnabled && !plan_.IsRiskRunning();
      break;
    case kRiskKindLinks: controls_.probability = FillLinkPage(risk, plan_, branchGrid_); break;
    case kRiskKindBranch: controls_.probability = FillBranchPage(risk, plan_, branchGrid_); break;
    case kRiskKindExistence: controls_.existence = FillExistencePage(risk); break;
    default: break;
  }
}

// Rebuilds one text in place and leaves the row where it is, even if that column is the sort
// column; the order changes only in SortBy or Fill. Columns other than details, on and correlation
// are ignored, as are a null risk and a deleted one.
void RiskSummaryModel::RefreshRow(const CRisk* risk, int column) {
  if (risk == nullptr) return;
  const auto found = copyOf_.find(risk);
  if (found == copyOf_.end()) return;
  RiskSummaryCopy& copy = copies_[static_cast<std::size_t>(found->second)];
  if (!copy.listed) return;
  switch (column) {
    case kDetailsColumn: copy.texts[kDetailsColumn] = FormatDistribution(*copy.risk); break;
    case kOnColumn: copy.texts[kOnColumn] = OnText(*copy.risk); break;
    case kCorrelationColumn: copy.texts[kCorrelationColumn] = CorrelationText(*copy.risk); break;
    default: return;
  }
  const int row = RowOfCopy(found->second);
  if (row >= 0 && onRow) onRow(row);
}

void RiskSummaryModel::SetOn(bool on) {
  if (current_ == nullptr) return;
  current_->m_bRiskOn = on ? 1 : 0;
  // Other controls depend on the on flag too, so the whole set is derived again.
  FillControls();
  RefreshRow(current_, kOnColumn);
  RefreshRow(current_, kDetailsColumn);
  Tell(onControls);
  Tell(onScatter);
}

void RiskSummaryModel::SetNotes(const std::string& notes) {
  if (current_ != nullptr) current_->SetNotes(notes);
}

void RiskSummaryModel::SetExistenceProbabilityText(const std::string& text) {
  if (current_ == nullptr || current_->m_lstTaskExist.empty()) return;
  // Only the first entry of the list is changed, and the parsed number is stored without scaling.
  current_->m_lstTaskExist.front().m_dProbability = plan_.ParseNumber(text, true);
  RefreshRow(current_, kDetailsColumn);
}

void RiskSummaryModel::SetRemoveLinks(bool remove) {
  if (current_ == nullptr) return;
  current_->m_nProbabilityType = remove ? kRiskRemoveLinksToOtherTasks : kRiskKeepLinksToOtherTasks;
  RefreshRow(current_, kDetailsColumn);
}

void RiskSummaryModel::InsertPoint() {
  if (current_ == nullptr) return;
  distributionGrid_.InsertPoint();
  // The distribution controls are derived from the grid's cells, so they follow the new number of
  // points.
  FillControls();
  RefreshRow(current_, kDetailsColumn);
  Tell(onControls);
  Tell(onPreview);
}

void RiskSummaryModel::DeletePoint() {
  if (current_ == nullptr) return;
  distributionGrid_.DeletePoint(plan_.Context().Prompt());
  FillControls();
  RefreshRow(current_, kDetailsColumn);
  Tell(onControls);
  Tell(onPreview);
}

bool RiskSummaryModel::SavePoints(const std::string& path) {
  if (current_ == nullptr) return false;
  return SavePointFile(distributionGrid_.Cells(), path, plan_.Context().Prompt());
}

bool RiskSummaryModel::LoadPoints(const std::string& path) {
  if (current_ == nullptr) return false;
  const bool loaded = LoadPointFile(*current_, path, plan_.Context().Prompt());
  // Runs whether or not the load succeeded, so the display matches whatever the risk now holds.
  FillControls();
  RefreshRow(current_, kDetailsColumn);
  Tell(onControls);
  Tell(onPreview);
  return loaded;
}

void RiskSummaryModel::HearDistributionGrid(RiskGridNotice notice) {
  if (current_ == nullptr) return;
  // A new type can change which controls apply, so the page is filled again; a preview notice
  // needs only the details text and the picture.
  if (notice == RiskGridNotice::TypeChanged) {
    FillControls();
    RefreshRow(current_, kDetailsColumn);
    Tell(onControls);
    Tell(onPreview);
  } else if (notice == RiskGridNotice::Preview) {
    RefreshRow(current_, kDetailsColumn);
    Tell(onPreview);
  }
}

void RiskSummaryModel::HearBranchGrid(ProbabilityGridNotice notice) {
  // The total follows every notice, while the row's details text waits for a committed edit.
  if (current_ != nullptr) UpdateTotalRow(*current_, branchGrid_.Cells());
  else ClearTotalCell(branchGrid_.Cells());
  if (notice == ProbabilityGridNotice::Commit) RefreshRow(current_, kDetailsColumn);
  // Only the totals cell changed: an open editor stays open.
  Tell(onBranchTotals);
}

void RiskSummaryModel::HearCorrelationsGrid(CorrelationGridNotice notice) {
  // The coefficients were already reported by the earlier notices, so only the grid's rows need
  // showing.
  if (notice == CorrelationGridNotice::Refilled) {
    Tell(onCorrelationRows);
    return;
  }
  Tell(onScatter);
  // A coefficient belongs to both risks of the pair, so the rows of both get a new text.
  RefreshRow(current_, kCorrelationColumn);
  RefreshRow(correlationsGrid_.GetSelectedCorrelToRisk(), kCorrelationColumn);
}

// Only decides whether the selection may open; no copy is changed here.
RiskCorrelateStep RiskSummaryModel::Correlate() {
  if (current_ == nullptr) {
    Tell(onScatter);
    return RiskCorrelateStep::Nothing;
  }
  if (!current_->HasDistribution()) {
    PromptRequest request;
    request.text = LoadResString(kStrCannotCorrelateRisk);
    request.caption = LoadResString(kStrApplicationTitle);
    request.icon = PromptIcon::Information;
    plan_.Context().Prompt().Ask(request);
    return RiskCorrelateStep::Refused;
  }
  return RiskCorrelateStep::Open;
}

void RiskSummaryModel::AfterCorrelate() {
  // Rebuilds every row, since the correlations of more risks than the current one may have
  // changed.
  Fill();
  correlationsGrid_.Fill(current_);
  Tell(onControls);
  Tell(onScatter);
}

void RiskSummaryModel::DeleteSelected() {
  const int row = selectedRow_;
  const int copyIndex = CopyOfRow(row);
  if (copyIndex < 0) return;
  RiskSummaryCopy& deleted = copies_[static_cast<std::size_t>(copyIndex)];
  // The copy stays in place, so the indexes kept in the lookups remain right. Being unlisted also
  // makes RefreshRow skip it and CorrelationText leave it out.
  deleted.listed = false;
  // Risks that follow it as "same as" lose their reference.
  if (const auto followers = sameAsFollowers_.find(copyIndex); followers != sameAsFollowers_.end()) {
    for (const int follower : followers->second) {
      CRisk& risk = *copies_[static_cast<std::size_t>(follower)].risk;
      // The follower lists date from Initialise, and a risk may have got another parent since.
      if (risk.m_nCorrelParent != copyIndex) continue;
      risk.m_nCorrelParent = -1;
      RefreshRow(&risk, kDetailsColumn);
    }
    sameAsFollowers_.erase(followers);
  }
  // Its correlations leave every partner.
  std::vector<CRisk*> partners;
  // Partners are only collected here; their rows are refreshed after the window has removed its
  // row, so that row numbers agree on both sides.
  for (const auto& entry : deleted.risk->m_mapCorrelations) {
    const auto found = byKey_.find(entry.first);
    if (found == byKey_.end()) continue;
    CRisk* partner = copies_[static_cast<std::size_t>(found->second)].risk.get();
    partner->m_mapCorrelations.Erase(deleted.risk->m_strKey);
    partners.push_back(partner);
  }
  // Cleared after the loop, which is still walking this map.
  deleted.risk->m_mapCorrelations.clear();
  // The row goes; the rows after it move up one.
  rows_.erase(rows_.begin() + row);
  rowOf_[static_cast<std::size_t>(copyIndex)] = -1;
  // If rows_ held 5, 2, 7 and row 0 went, copies 2 and 7 are now on rows 0 and 1.
  for (std::size_t later = static_cast<std::size_t>(row); later < rows_.size(); ++later)
    rowOf_[static_cast<std::size_t>(rows_[later])] = static_cast<int>(later);
  selectedRow_ = -1;
  if (onRowRemoved) onRowRemoved(row);
  for (CRisk* partner : partners) RefreshRow(partner, kCorrelationColumn);
  // The next row shows; after the last row, the one before.
  const int next = row < GetRowCount() ? row : row - 1;
  // The deleted risk must no longer be current, so that SelectRow shows the next one in full and
  // an empty list leaves no risk to edit.
  current_ = nullptr;
  // Deleting the last of three rows gives row 1, and deleting the only row gives -1.
  if (next >= 0) {
    SelectRow(next);
  } else {
    // ShowCurrent does nothing without a current risk, so the empty state is set up here.
    shownGroup_ = RiskSummaryGroupFor(tab_, nullptr);
    distributionGrid_.SetRisk(nullptr);
    branchGrid_.SetRisk(nullptr);
    correlationsGrid_.Fill(nullptr);
    controls_.onChecked = false;
    controls_.selectEnabled = false;
    Tell(onControls);
  }
  Tell(onScatter);
}

void RiskSummaryModel::Apply() {
  // A partner that no listed risk is goes from the maps.
  for (RiskSummaryCopy& copy : copies_) {
    // Runs before the copies are written back, so the plan never receives a correlation with a
    // risk that is about to be deleted.
    copy.risk->m_mapCorrelations.EraseIf([&](const std::string& key, double) {
      const auto found = byKey_.find(key);
      return found == byKey_.end() || !copies_[static_cast<std::size_t>(found->second)].listed;
    });
  }
  PlanRiskList& list = plan_.GetRiskList();
  // Limits the loops to indexes that exist on both sides if the plan's list changed its size in
  // the meantime.
  const int shared = std::min(list.GetCount(), GetCopyCount());
  // Comes before the deletions, while an index still means the same risk in the plan and among the
  // copies. Assigning in place keeps the plan's own risk objects.
  for (int i = 0; i < shared; ++i) *list.GetRisk(i) = *copies_[static_cast<std::size_t>(i)].risk;
  {
    // One renumbering for all: the end state of deleting them one by one,
    // highest index first.
    HeldRiskDeletions held(list);
    for (int i = shared - 1; i >= 0; --i)
      if (!copies_[static_cast<std::size_t>(i)].listed) plan_.DeleteRisk(i);
  }
  // The sort column reaches the profile only here, so a session that is not applied leaves the
  // stored one unchanged.
  if (profile_ != nullptr) profile_->WriteProfileInt(kSummarySection, kSortColumnKey, GetSortColumn());
}

std::array<int, kRiskSummaryColumnCount> RiskSummaryModel::LoadColumnWidths(int listWidth) const {
  std::array<int, kRiskSummaryColumnCount> widths{};
  for (int column = 0; column < kRiskSummaryColumnCount; ++column) {
    // Without a stored width the columns share the list equally; the division drops the remainder,
    // so a few pixels may stay unused.
    const int fallback = listWidth / kRiskSummaryColumnCount;
    widths[static_cast<std::size_t>(column)] =
        profile_ != nullptr ? profile_->GetProfileInt(kSummarySection, Format("columnWidth%d", column), fallback) : fallback;
  }
  return widths;
}

// Uses the same key per column as LoadColumnWidths, "columnWidth0" for the first, so the two must
// change together.
void RiskSummaryModel::SaveColumnWidths(const std::array<int, kRiskSummaryColumnCount>& widths) const {
  if (profile_ == nullptr) return;
  for (int column = 0; column < kRiskSummaryColumnCount; ++column)
    profile_->WriteProfileInt(kSummarySection, Format("columnWidth%d", column), widths[static_cast<std::size_t>(column)]);
}

}  // namespace quel
