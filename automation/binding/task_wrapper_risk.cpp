// The task's branch, existence and links risks as a script shapes them, and
// the risk statistics of the last run.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "automation/binding/ccom_helper.h"
#include "automation/binding/task_wrapper.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_number_format.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/texts/risk_number_texts.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

// Gives a script access to a task's branch, existence and links risks: creating, deleting,
// switching, describing and correlating them, and setting their probabilities. The task record
// holds an index into the plan's risk list for each kind, and RiskOf turns it into a risk or null.
// Readers use RiskOf and fall back to a neutral value, while most setters use RequireRisk, which
// reports the missing kind. Setters mark the plan through AfterChange or Changed. Since indexes
// and pointers can go stale when the list changes, risks are looked up afresh after such steps.
constexpr int kRiskCreateIfMissing = -1;
constexpr int kRiskDelete = 1;
constexpr int kErrorRiskTaskNotValid = 6360;
constexpr int kErrorRiskLinkNotValid = 6440;

// Any kind other than branch and existence yields the links reference; RiskOf then compares the
// kind of the risk it finds, so an unknown kind does not pass as a links risk.
int RiskReference(const CTask& task, int kind) {
  switch (kind) {
    case kRiskKindBranch:
      return task.BranchRisk;
    case kRiskKindExistence:
      return task.ExistenceRisk;
    default:
      return task.LinksRisk;
  }
}

// 0 and 100 are both allowed. NaN fails the comparisons and is refused too.
bool ValidPercent(double percent) { return percent >= 0.0 && percent <= 100.0; }

// A branch or links text whose brackets pair up and whose every group's
// percentage is a number: the list reading itself would take a broken text
// as some other list (a missing bracket moves the groups, a word reads as
// 0 %), which a script then runs with silently.
bool IsWellFormedListText(const CRisk& risk, std::string_view text) {
  // Serves as a stack of the brackets still open. In "(A;50]" the closing bracket expects "[" but
  // finds "(" on top, so the text is refused.
  std::string open;
  for (const char c : text) {
    if (c == '(' || c == '[' || c == '{') open.push_back(c);
    if (c != ')' && c != ']' && c != '}') continue;
    const char expected = c == ')' ? '(' : (c == ']' ? '[' : '{');
    if (open.empty() || open.back() != expected) return false;
    open.pop_back();
  }
  if (!open.empty()) return false;
  std::vector<std::string> tokens;
  std::string token;
  // The added semicolon ends the last token, which would otherwise be lost when the text does not
  // close with a separator.
  for (const char c : std::string(text) + ";") {
    if (std::string_view(",();{}[]").find(c) == std::string_view::npos) {
      token.push_back(c);
    } else if (!token.empty()) {
      tokens.push_back(Trim(token));
      token.clear();
    }
  }
  // A links group has three parts and a branch group two, with the percentage second in both.
  // "(A;30%);(B;70%)" gives the tokens A, 30%, B, 70%, so 30% and 70% are checked.
  const std::size_t group = risk.m_nKind == kRiskKindLinks ? 3 : 2;
  for (std::size_t i = 0; i + group <= tokens.size(); i += group) {
    std::string percent = tokens[i + 1];
    // One trailing percent sign is optional: "30%" and "30" read alike, but a lone "%" leaves
    // nothing and is refused.
    if (!percent.empty() && percent.back() == '%') percent.pop_back();
    double value = 0.0;
    if (Trim(percent).empty() || !RiskNumberFormat(risk.m_pDoc).TryParseNumber(Trim(percent), value)) return false;
  }
  return true;
}

// What the list reading does first, for a text it is not given.
void ResetListEntries(CRisk& risk) {
  risk.m_bRiskOn = 1;
  for (CRiskTaskExist& entry : risk.m_lstTaskExist) entry.m_dProbability = 100.0;
  for (CRiskLinkExist& entry : risk.m_lstLinkExist) entry.m_dProbability = 100.0;
}

}  // namespace

// Finds the risk without setting an error, so it suits readers and tests. The same number serves
// as the wrapper's kind and the risk's own, so kBranch, kExistence and kLinks must keep the values
// of the matching kRiskKind constants.
CRisk* CTaskWrapper::RiskOf(int kind) const {
  const CTask* task = GetTask();
  CBrenmoDoc* plan = document_.Get();
  if (task == nullptr || plan == nullptr) return nullptr;
  CRisk* risk = plan->GetRisk(RiskReference(*task, kind));
  // The kind is compared because the reference is a bare index, which by itself does not show what
  // sort of risk it points to.
  return risk != nullptr && risk->m_nKind == kind ? risk : nullptr;
}

// The plan is opened first, so a task or plan that cannot be used is not reported as a missing
// risk.
CRisk* CTaskWrapper::RequireRisk(int kind) {
  if (OpenPlan() == nullptr) return nullptr;
  if (CRisk* risk = RiskOf(kind)) return risk;
  if (kind == kBranch)
    Refuse(kErrorNoBranchRisk, kStrAutomationNoBranchRisk);
  else if (kind == kExistence)
    Refuse(kErrorNoExistenceRisk, kStrAutomationNoExistenceRisk);
  else
    Refuse(kErrorNoLinksRisk, kStrAutomationNoLinksRisk);
  return nullptr;
}

// Creates on -1, deletes on 1 and merely looks on any other action, so a caller can ask whether
// the risk exists without changing the plan.
bool CTaskWrapper::RiskAction(int kind, int action, bool& exists) {
  exists = false;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  if (action == kRiskCreateIfMissing) {
    if (kind == kBranch)
      plan->AddBranchRisk(index_);
    else if (kind == kExistence)
      plan->AddExistenceRisk(index_);
    else
      plan->AddLinkRisk(index_);
    AfterChange(false, false);
  } else if (action == kRiskDelete && RiskOf(kind) != nullptr) {
    plan->DeleteRisk(RiskReference(*GetTask(), kind));
    AfterChange(false, false);
  }
  // Looked up again after the action, so the answer reflects what the plan now holds and not what
  // was asked for.
  exists = RiskOf(kind) != nullptr;
  return true;
}

// Ids count from 1 so that 0 can mean no risk: list index 4 becomes id 5. Code that needs the
// index must subtract 1 again.
long CTaskWrapper::RiskId(int kind) const {
  return RiskOf(kind) != nullptr ? RiskReference(*GetTask(), kind) + 1 : 0;
}

// ---- Values the three kinds share --------------------------------------------

bool CTaskWrapper::GetRiskOn(int kind) const {
  const CRisk* risk = RiskOf(kind);
  return risk != nullptr && risk->m_bRiskOn != 0;
}

// The plan is marked before the risk changes, so a refused text leaves
// the mark, as the risk list's own text reading leaves what it took.
bool CTaskWrapper::SetRiskOn(int kind, bool on) {
  CRisk* risk = RequireRisk(kind);
  if (risk == nullptr) return false;
  AfterChange(false, false);
  risk->m_bRiskOn = on ? 1 : 0;
  return true;
}

std::string CTaskWrapper::GetRiskFunction(int kind) const {
  const CRisk* risk = RiskOf(kind);
  return risk != nullptr ? FormatDistribution(*risk) : std::string();
}

bool CTaskWrapper::SetRiskFunction(int kind, const std::string& text) {
  CRisk* risk = RequireRisk(kind);
  if (risk == nullptr) return false;
  AfterChange(false, false);
  // Branch and links texts are lists and are checked for form first; an existence text goes
  // straight to SetFromText.
  const bool list = kind == kBranch || kind == kLinks;
  if (list && !IsWellFormedListText(*risk, text)) {
    // A badly formed list still has an effect: the risk is switched on and its entries go back to
    // 100 percent before the call returns false.
    ResetListEntries(*risk);
  } else if (SetFromText(*risk, text, false)) {
    return true;
  }
  // A refused text is reported by the return value alone, with number and text cleared, unlike a
  // missing risk, whose error stays set.
  errorNumber_ = 0;
  errorText_.clear();
  return false;
}

std::string CTaskWrapper::GetRiskNotes(int kind) const {
  const CRisk* risk = RiskOf(kind);
  return risk != nullptr ? risk->GetNotes() : std::string();
}

bool CTaskWrapper::SetRiskNotes(int kind, const std::string& text) {
  CRisk* risk = RequireRisk(kind);
  if (risk == nullptr) return false;
  AfterChange(false, false);
  risk->SetNotes(text);
  return true;
}

std::string CTaskWrapper::GetRiskDescription(int kind) const {
  const CRisk* risk = RiskOf(kind);
  return risk != nullptr ? GetOwnerDescription(*risk) : std::string();
}

// ---- Branch and link entries by position ------------------------------------------

const CRiskTaskExist* CTaskWrapper::GetBranchEntry(int position) const {
  const CRisk* risk = RiskOf(kBranch);
  // The negative test has to come before the cast, as a negative position would turn into a huge
  // unsigned one.
  if (risk == nullptr || position < 0 || static_cast<std::size_t>(position) >= risk->m_lstTaskExist.size())
    return nullptr;
  // Points into the risk's own list, so it holds only until that list changes.
  return &risk->m_lstTaskExist[static_cast<std::size_t>(position)];
}

const CRiskLinkExist* CTaskWrapper::GetLinkEntry(int position) const {
  const CRisk* risk = RiskOf(kLinks);
  if (risk == nullptr || position < 0 || static_cast<std::size_t>(position) >= risk->m_lstLinkExist.size())
    return nullptr;
  return &risk->m_lstLinkExist[static_cast<std::size_t>(position)];
}

// A stored probability changes what the next run samples, so the plan is
// marked modified like any other change.
bool CTaskWrapper::StoreProbability(double* probability, double percent, int invalidNumber) {
  // The percentage is judged before the entry, so a bad percentage at a bad position is reported
  // as out of range.
  if (!ValidPercent(percent)) return OutOfRange();
  if (probability == nullptr) return Refuse(invalidNumber, kStrAutomationTaskPartNotValid);
  *probability = percent;
  return Changed(false, false);
}

bool CTaskWrapper::SetBranchProbability(int position, double percent) {
  const CRiskTaskExist* entry = GetBranchEntry(position);
  // The cast only removes the const added by the lookup; the risk itself comes from RiskOf as a
  // modifiable object. A missing branch risk and a bad position both arrive as null and give the
  // same error.
  return StoreProbability(entry != nullptr ? &const_cast<CRiskTaskExist*>(entry)->m_dProbability : nullptr, percent,
                          kErrorRiskTaskNotValid);
}

bool CTaskWrapper::SetLinkProbability(int position, double percent) {
  const CRiskLinkExist* entry = GetLinkEntry(position);
  return StoreProbability(entry != nullptr ? &const_cast<CRiskLinkExist*>(entry)->m_dProbability : nullptr, percent,
                          kErrorRiskLinkNotValid);
}

// ---- Existence --------------------------------------------------------------------

bool CTaskWrapper::SetExistenceProbabilityType(int type) {
  CRisk* risk = RequireRisk(kExistence);
  if (risk == nullptr) return false;
  AfterChange(false, false);
  if (type == kRiskKeepLinksToOtherTasks || type == kRiskRemoveLinksToOtherTasks) risk->m_nProbabilityType = type;
  return true;
}

int CTaskWrapper::GetExistenceProbabilityType() {
  const CRisk* risk = RiskOf(kExistence);
  return risk != nullptr && risk->m_nProbabilityType == kRiskRemoveLinksToOtherTasks ? 1 : 0;
}

bool CTaskWrapper::SetExistenceProbability(double percent) {
  if (!ValidPercent(percent)) return OutOfRange();
  CRisk* risk = RequireRisk(kExistence);
  if (risk == nullptr) return false;
  AfterChange(false, false);
  // The number is turned into text in the plan's format and read by the existence text reader, so
  // it takes the same path as a typed probability.
  if (SetExistenceText(*risk, document_.Get()->FormatDecimalTrimmed(percent))) return true;
  errorNumber_ = 0;
  errorText_.clear();
  return false;
}

double CTaskWrapper::GetExistenceProbability() {
  const CRisk* risk = RiskOf(kExistence);
  return risk != nullptr ? CCOMHelper::Round4(risk->GetExistenceProbability()) : 0.0;
}

bool CTaskWrapper::SetCorrelationParentRisk(CTaskWrapper* parent) {
  CRisk* risk = RequireRisk(kExistence);
  if (risk == nullptr) return false;
  // An index into another plan's risk list would name an unrelated risk here.
  if (parent != nullptr && parent->document_.Get() != document_.Get()) return OutOfRange();
  const CRisk* other = parent != nullptr ? parent->RiskOf(kExistence) : nullptr;
  // No parent, or one without an existence risk, removes the correlation. The stored coefficient
  // is left as it was.
  if (other == nullptr) {
    risk->m_nCorrelParent = -1;
    return Changed(false, false);
  }
  const int otherIndex = static_cast<int>(parent->GetExistenceRiskId()) - 1;
  // Checked before anything is stored, so a refusal keeps the old parent. If risk 0 already has
  // risk 1 as parent, making 0 the parent of 1 would close a loop.
  if (IsInCorrelationChain(*risk, otherIndex)) return Refuse(kErrorCorrelationLoop, kStrAutomationCorrelationLoop);
  risk->m_nCorrelParent = otherIndex;
  // A new parent starts with full correlation, replacing whatever coefficient was stored before.
  risk->m_dCorrelCoef = 1.0;
  return Changed(false, false);
}

bool CTaskWrapper::GetCorrelationParentRisk(int& task) {
  // -1 with a true result means there is no parent to name; false is kept for failures.
  task = -1;
  CRisk* risk = RequireRisk(kExistence);
  if (risk == nullptr) return false;
  if (risk->m_nCorrelParent < 0) return true;
  CBrenmoDoc* plan = document_.Get();
  if (plan->GetRisk(risk->m_nCorrelParent) == nullptr) {
    errorNumber_ = 0;
    errorText_.clear();
    return false;
  }
  // The cache refresh may drop risks without owners, which moves the list.
  const std::string parentKey = plan->GetRisk(risk->m_nCorrelParent)->m_strKey;
  plan->UpdateRiskCache();
  // The task's own risk is fetched again and its parent index read anew, since the earlier pointer
  // may no longer hold after the refresh.
  const CRisk* own = RiskOf(kExistence);
  const CRisk* other = own != nullptr ? plan->GetRisk(own->m_nCorrelParent) : nullptr;
  // If the parent is gone or its key differs, the call succeeds with -1 rather than naming some
  // other risk's task.
  if (other == nullptr || other->m_strKey != parentKey) return true;
  task = other->m_nTaskIndex;
  return true;
}

// ---- Risk statistics -------------------------------------------------------------

double CTaskWrapper::Statistic(int fieldId) const { return CCOMHelper::Round4(Number(fieldId)); }

}  // namespace quel
