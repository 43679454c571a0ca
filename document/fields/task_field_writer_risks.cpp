#include "document/fields/task_field_writer_risks.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer_identity.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_forms.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// Edit error codes.
constexpr int kErrorItemNotAllowed = 15;
constexpr int kErrorInvalidFormula = 120;

// Field ids that share a rule.
constexpr int kFieldDurationMinimum = 103;
constexpr int kFieldDurationMaximum = 104;
constexpr int kFieldDurationStdDev = 105;
constexpr int kFieldDurationMostLikely = 147;
constexpr int kFieldExistenceFunction = 157;
constexpr int kFieldDurationNotes = 191;
constexpr int kFieldExistenceNotes = 192;
constexpr int kFieldBranchNotes = 193;

// One of the task's four risk slots.
using RiskSlot = std::int32_t CTask::*;

bool IsFinished(const CTask& task) { return task.ActualFinish != 0; }

CRisk* SlotRisk(TaskFieldWrite& write, RiskSlot slot) { return write.document.GetRisk(write.task->*slot); }

// Keeps the text as the last error and shows it with an OK button when
// messages are wanted.
void Tell(const TaskFieldWrite& write, std::string text, PromptIcon icon) {
  ApplicationContext& context = write.document.Context();
  context.m_strLastError = text;
  if (!write.showMessages) return;
  PromptRequest request;
  request.text = std::move(text);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = icon;
  context.Prompt().Ask(request);
}

// Deletes the risk the slot names, if any. The list renumbers stored
// tasks; the slot of a record outside the table is cleared here.
void DeleteSlotRisk(TaskFieldWrite& write, RiskSlot slot) {
  CTask& task = *write.task;
  if (task.*slot < 0) return;
  write.document.DeleteRisk(task.*slot);
  task.*slot = -1;
}

// A slot's risk as it was before an edit, so that a refused text can put it
// back, or remove the risk the edit made.
class SlotSnapshot {
 public:
  SlotSnapshot(TaskFieldWrite& write, RiskSlot slot) : write_(write), slot_(slot) {
    if (const CRisk* risk = SlotRisk(write, slot)) before_.emplace(*risk);
  }

  void Restore() {
    CRisk* risk = SlotRisk(write_, slot_);
    if (!before_) {
      if (risk != nullptr) DeleteSlotRisk(write_, slot_);
    } else if (risk != nullptr) {
      *risk = *before_;
    }
  }

 private:
  TaskFieldWrite& write_;
  RiskSlot slot_;
  std::optional<CRisk> before_;
};

// Ends a write whose text the risk model refused: the risk goes back to
// what it was, and a refusal the model did not explain gets a message.
TaskFieldRuleEnd RefuseRiskText(TaskFieldWrite& write, SlotSnapshot& before) {
  before.Restore();
  if (write.document.Context().m_strLastError.empty()) return write.Refuse(kErrorInvalidFormula);
  return EndWrite(kTaskFieldRefused);
}

// The task's duration risk, made with the quick defaults when it has none;
// null when the task cannot have one (only normal tasks get a new one).
CRisk* EnsureDurationRisk(TaskFieldWrite& write) {
  if (CRisk* risk = SlotRisk(write, &CTask::DurationRisk)) return risk;
  if (write.document.AddQuickTaskRisk(write.taskIndex) == 0) return nullptr;
  return SlotRisk(write, &CTask::DurationRisk);
}

// The task's links, branch or existence risk, made when it has none.
CRisk* EnsureTaskRisk(TaskFieldWrite& write, RiskSlot slot) {
  if (CRisk* risk = SlotRisk(write, slot)) return risk;
  if (slot == &CTask::LinksRisk) return write.document.AddLinkRisk(write.taskIndex);
  if (slot == &CTask::BranchRisk) return write.document.AddBranchRisk(write.taskIndex);
  return write.document.AddExistenceRisk(write.taskIndex);
}

// Sets a risk of the slot from a risk function, making the risk first.
TaskFieldRuleEnd SetSlotRiskFromText(TaskFieldWrite& write, RiskSlot slot) {
  SlotSnapshot before(write, slot);
  CRisk* risk = EnsureTaskRisk(write, slot);
  if (risk == nullptr) return write.Refuse(kErrorItemNotAllowed);
  if (!SetFromText(*risk, write.text, write.showMessages)) return RefuseRiskText(write, before);
  return GoOnAfterChange();
}

// Puts the correlation pairs of the risk back as they were kept, on both
// sides; partners that are gone are dropped.
void RestoreCorrelations(TaskFieldWrite& write, CRisk& risk, const CorrelationMap& kept) {
  PlanRiskList& list = write.document.GetRiskList();
  list.RemoveCorrelations(risk);
  for (const auto& [key, coefficient] : kept) {
    CRisk* partner = list.GetRisk(list.FindRisk(key));
    if (partner != nullptr && partner != &risk) SetCorrelation(risk, *partner, coefficient);
  }
}

}  // namespace

TaskFieldRuleEnd WriteDurationFunctionField(TaskFieldWrite& write) {
  if (write.text.empty()) {
    DeleteSlotRisk(write, &CTask::DurationRisk);
    return GoOnAfterChange();
  }
  if (IsFinished(*write.task) && write.showMessages) {
    Tell(write, LoadResString(kStrTaskCompleteNoRisk), PromptIcon::Information);
    return EndWrite(kTaskFieldRefused);
  }
  SlotSnapshot before(write, &CTask::DurationRisk);
  CRisk* risk = EnsureDurationRisk(write);
  if (risk == nullptr) return write.Refuse(kErrorItemNotAllowed);
  if (!SetFromText(*risk, write.text, write.showMessages)) return RefuseRiskText(write, before);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteUseDurationRiskField(TaskFieldWrite& write) {
  if (!IsYesWord(write.text)) {
    if (CRisk* risk = SlotRisk(write, &CTask::DurationRisk)) risk->m_bRiskOn = 0;
    return GoOnAfterChange();
  }
  if (IsFinished(*write.task)) return GoOnAfterChange();
  CRisk* risk = EnsureDurationRisk(write);
  if (risk == nullptr) return write.Refuse(kErrorItemNotAllowed);
  risk->m_bRiskOn = 1;
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteDurationDistributionField(TaskFieldWrite& write) {
  if (write.text.empty()) {
    DeleteSlotRisk(write, &CTask::DurationRisk);
    return GoOnAfterChange();
  }
  if (IsFinished(*write.task)) return GoOnAfterChange();
  SlotSnapshot before(write, &CTask::DurationRisk);
  CRisk* risk = EnsureDurationRisk(write);
  if (risk == nullptr) return write.Refuse(kErrorItemNotAllowed);
  if (!SetDistributionTypeFromText(*risk, write.text)) return RefuseRiskText(write, before);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteDurationRangeField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (IsFinished(task)) return GoOnAfterChange();
  const bool mostLikely = write.fieldId == kFieldDurationMostLikely;
  if (write.text.empty()) {
    // An empty most likely value is what a type without one shows, so it
    // only removes the risk of such a type.
    const CRisk* risk = SlotRisk(write, &CTask::DurationRisk);
    if (risk != nullptr && (!mostLikely || !risk->HasMostLikely())) DeleteSlotRisk(write, &CTask::DurationRisk);
    return GoOnAfterChange();
  }
  // Read before anything changes: a text that is not a duration leaves
  // the task's risk as it was (the parser keeps its message).
  int subUnits = 0;
  if (!write.document.ParseDurationOnCalendar(subUnits, write.text, false, write.showMessages, task.Calendar,
                                              write.durationUnit)) {
    return EndWrite(kTaskFieldRefused);
  }
  SlotSnapshot before(write, &CTask::DurationRisk);
  CRisk* risk = EnsureDurationRisk(write);
  if (risk == nullptr) return write.Refuse(kErrorItemNotAllowed);
  if (mostLikely ? !risk->HasMostLikely() : !risk->HasMinimum()) risk->m_nType = kRiskTypeTriangle;
  const std::string text = write.document.FormatDuration(subUnits, false);
  bool set = false;
  switch (write.fieldId) {
    case kFieldDurationMinimum: set = risk->SetMinimumText(text, write.showMessages); break;
    case kFieldDurationMaximum: set = risk->SetMaximumText(text, write.showMessages); break;
    default: set = risk->SetMostLikelyText(text, write.showMessages); break;
  }
  if (!set) return RefuseRiskText(write, before);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteDurationSpreadField(TaskFieldWrite& write) {
  if (IsFinished(*write.task)) return GoOnAfterChange();
  if (write.text.empty()) {
    DeleteSlotRisk(write, &CTask::DurationRisk);
    return GoOnAfterChange();
  }
  SlotSnapshot before(write, &CTask::DurationRisk);
  CRisk* risk = EnsureDurationRisk(write);
  if (risk == nullptr) return write.Refuse(kErrorItemNotAllowed);
  if (!risk->HasMean()) risk->m_nType = kRiskTypeNormal;
  const bool set = write.fieldId == kFieldDurationStdDev ? risk->SetStdDeviationText(write.text, write.showMessages)
                                                         : risk->SetMeanText(write.text, write.showMessages);
  if (!set) return RefuseRiskText(write, before);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteDurationShapeField(TaskFieldWrite& write) {
  if (write.text.empty() || IsFinished(*write.task)) return GoOnAfterChange();
  SlotSnapshot before(write, &CTask::DurationRisk);
  CRisk* risk = EnsureDurationRisk(write);
  if (risk == nullptr) return write.Refuse(kErrorItemNotAllowed);
  if (!risk->HasShape()) risk->m_nType = kRiskTypeModifiedBetaPert;
  if (!risk->SetShapeText(write.text, write.showMessages)) return RefuseRiskText(write, before);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteDurationCorrelationField(TaskFieldWrite& write) {
  CRisk* risk = SlotRisk(write, &CTask::DurationRisk);
  if (risk == nullptr) {
    Tell(write, Format(LoadResString(kStrNoRiskToCorrelate), write.task->ID), PromptIcon::Warning);
    return EndWrite(kTaskFieldRefused);
  }
  // The pairs themselves are kept rather than their text, whose whole
  // percents would round the coefficients on the way back.
  const CorrelationMap kept = risk->m_mapCorrelations;
  if (SetCorrelationsFromText(*risk, write.text, write.showMessages)) return GoOnAfterChange();
  RestoreCorrelations(write, *risk, kept);
  std::string& lastError = write.document.Context().m_strLastError;
  if (lastError.empty()) lastError = LoadResString(kStrPartnerWithoutRisk);
  return EndWrite(kTaskFieldRefused);
}

TaskFieldRuleEnd WriteBranchRiskField(TaskFieldWrite& write) {
  if (write.text.empty()) {
    DeleteSlotRisk(write, &CTask::BranchRisk);
    return GoOnAfterChange();
  }
  return SetSlotRiskFromText(write, &CTask::BranchRisk);
}

TaskFieldRuleEnd WriteLinksRiskField(TaskFieldWrite& write) {
  if (write.text.empty()) {
    DeleteSlotRisk(write, &CTask::LinksRisk);
    return GoOnAfterChange();
  }
  return SetSlotRiskFromText(write, &CTask::LinksRisk);
}

TaskFieldRuleEnd WriteExistenceRiskField(TaskFieldWrite& write) {
  // Monitor tasks take no existence risk.
  if (write.task->TaskType == kTaskMonitor) return GoOnAfterChange();
  if (write.text.empty()) {
    DeleteSlotRisk(write, &CTask::ExistenceRisk);
    return GoOnAfterChange();
  }
  if (write.fieldId == kFieldExistenceFunction) return SetSlotRiskFromText(write, &CTask::ExistenceRisk);
  SlotSnapshot before(write, &CTask::ExistenceRisk);
  CRisk* risk = EnsureTaskRisk(write, &CTask::ExistenceRisk);
  if (risk == nullptr) return write.Refuse(kErrorItemNotAllowed);
  if (!SetExistenceText(*risk, write.text)) return RefuseRiskText(write, before);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteRiskNotesField(TaskFieldWrite& write) {
  RiskSlot slot = &CTask::LinksRisk;
  switch (write.fieldId) {
    case kFieldDurationNotes: slot = &CTask::DurationRisk; break;
    case kFieldExistenceNotes: slot = &CTask::ExistenceRisk; break;
    case kFieldBranchNotes: slot = &CTask::BranchRisk; break;
    default: break;
  }
  // Empty notes are what a task without the risk shows: they make no risk.
  if (write.text.empty() && SlotRisk(write, slot) == nullptr) return GoOnAfterChange();
  CRisk* risk = slot == &CTask::DurationRisk ? EnsureDurationRisk(write) : EnsureTaskRisk(write, slot);
  if (risk == nullptr) return write.Refuse(kErrorItemNotAllowed);
  risk->SetNotes(write.text);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteResourceRiskNotesField(TaskFieldWrite& write) {
  // The notes belong to one risk: with several risky assignments the text
  // could not say whose notes it holds.
  const CTask& task = *write.task;
  CRisk* only = nullptr;
  int count = 0;
  for (int i = 0; i < task.AssignmentCount; ++i) {
    const CAssignment* assignment = write.document.GetRecords().TryGetAssignment(task.FirstAssignment + i);
    CRisk* risk = assignment != nullptr ? write.document.GetRisk(assignment->Risk) : nullptr;
    if (risk == nullptr) continue;
    only = risk;
    ++count;
  }
  if (count == 1) only->SetNotes(write.text);
  return GoOnAfterChange();
}

}  // namespace quel
