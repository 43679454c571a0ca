/*
 * Builds the texts by which a risk and its element are shown. Most of them switch on the risk's
 * kind and read ids, descriptions and amounts through ReadOwnerTexts, which uses the indexes
 * stored in the risk. Only GetDescription checks those indexes and has the plan update its risk
 * cache first; the other element texts take them as they stand. The correlation texts call
 * GetDescription to name a partner, so they can trigger that update too.
 */
#include "risk/texts/risk_descriptions.h"

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "risk/risk.h"
#include "risk/texts/risk_number_texts.h"
#include "risk/texts/risk_text_plan.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// Removes trailing spaces only: with an empty description "T1 - " becomes "T1 -", the dash stays.
std::string TrimEnd(const std::string& text) { return TrimRight(text, " "); }

// The names of a risk's element, read through the plan; empty where the
// plan has none.
struct OwnerTexts {
  std::string taskId;
  std::string taskDescription;
  std::string resourceId;           // kind 1: the assignment's resource; kind 2: the risk's resource
  std::string resourceDescription;
  std::string subResourceId;        // kind 2: the resource the sub-resource entry designates
  std::string subResourceDescription;
  std::string amount;               // kind 1: remaining quantity; kind 2: sub-resource amount
  std::string calendarName;
};

// Leaves every text empty without a plan. Sub-resource and calendar risks return from within the
// switch because no task text applies to them; the other kinds fall out of it to the shared task
// texts at the end.
OwnerTexts ReadOwnerTexts(const CRisk& risk) {
  OwnerTexts texts;
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  if (plan == nullptr) return texts;
  switch (risk.m_nKind) {
    case kRiskKindAssignment: {
      int resource = -1;
      double quantity = 0.0;
      if (plan->GetAssignmentEntry(risk.m_nTaskIndex, risk.m_nAssignmentIndex, resource, quantity)) {
        texts.resourceId = plan->GetResourceId(resource);
        texts.resourceDescription = plan->GetResourceDescription(resource);
        texts.amount = RiskDecimalText(risk.m_pDoc, quantity);
      }
      break;
    }
    case kRiskKindSubResource: {
      texts.resourceId = plan->GetResourceId(risk.m_nResourceIndex);
      texts.resourceDescription = plan->GetResourceDescription(risk.m_nResourceIndex);
      int subResource = -1;
      double amount = 0.0;
      if (plan->GetSubResourceEntry(risk.m_nResourceIndex, risk.m_nSubResourceIndex, subResource, amount)) {
        texts.subResourceId = plan->GetResourceId(subResource);
        texts.subResourceDescription = plan->GetResourceDescription(subResource);
        texts.amount = RiskDecimalText(risk.m_pDoc, amount);
      }
      return texts;
    }
    case kRiskKindCalendar: texts.calendarName = plan->GetCalendarName(risk.m_nCalendarIndex); return texts;
    default: break;
  }
  texts.taskId = plan->GetTaskId(risk.m_nTaskIndex);
  texts.taskDescription = plan->GetTaskDescription(risk.m_nTaskIndex);
  return texts;
}

bool IsTaskKind(int kind) {
  return kind == kRiskKindDuration || kind == kRiskKindLinks || kind == kRiskKindBranch || kind == kRiskKindExistence;
}

}  // namespace

std::string GetKindWord(const CRisk& risk) {
  switch (risk.m_nKind) {
    case kRiskKindDuration: return LoadResString(kStrDurationLowerCase);
    case kRiskKindAssignment: return LoadResString(kStrResourceLowerCase);
    case kRiskKindSubResource: return LoadResString(kStrSubResource);
    case kRiskKindLinks: return LoadResString(kStrLink);
    case kRiskKindBranch: return LoadResString(kStrBranch);
    case kRiskKindCalendar: return LoadResString(kStrCalendar);
    case kRiskKindExistence: return LoadResString(kStrExistLowerCase);
    default: return LoadResString(kStrUndefined);
  }
}

// Taken from the loaded word, so the letter follows the resource strings, and two kinds whose
// words begin alike share it.
std::string GetKindLetter(const CRisk& risk) { return MakeUpper(Utf16Left(GetKindWord(risk), 1)); }

// Tells whether the risk's indexes designate something in the plan, not whether it is the right
// element. With 10 tasks, index 9 passes while -1 and 10 fail. `other` and `value` only receive
// what the entry lookups return and are dropped.
bool AreRiskCachesValid(const CRisk& risk) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  if (plan == nullptr) return false;
  const bool task = risk.m_nTaskIndex >= 0 && risk.m_nTaskIndex < plan->GetTaskCount();
  int other = -1;
  double value = 0.0;
  switch (risk.m_nKind) {
    case kRiskKindDuration:
    case kRiskKindLinks:
    case kRiskKindBranch: return task;
    case kRiskKindExistence: return task && risk.m_lstTaskExist.size() == 1;
    case kRiskKindAssignment:
      return task && plan->GetAssignmentEntry(risk.m_nTaskIndex, risk.m_nAssignmentIndex, other, value);
    case kRiskKindSubResource:
      return risk.m_nResourceIndex >= 0 && risk.m_nResourceIndex < plan->GetResourceCount() &&
             plan->GetSubResourceEntry(risk.m_nResourceIndex, risk.m_nSubResourceIndex, other, value);
    case kRiskKindCalendar: return risk.m_nCalendarIndex >= 0 && risk.m_nCalendarIndex < plan->GetCalendarCount();
    default: return false;
  }
}

std::string GetDescription(const CRisk& risk) {
  // Has to come before ReadOwnerTexts, which reads through the indexes. The check spares valid
  // risks the update; nothing checks the indexes again afterwards.
  if (IRiskTextPlan* plan = RiskTextPlanOf(risk); plan != nullptr && !AreRiskCachesValid(risk))
    plan->UpdateRiskCache();
  const OwnerTexts t = ReadOwnerTexts(risk);
  const std::string word = GetKindWord(risk);
  const std::string none;
  if (IsTaskKind(risk.m_nKind)) return TrimEnd(Format("%s%s: %s - %s", word, none, t.taskId, t.taskDescription));
  switch (risk.m_nKind) {
    case kRiskKindAssignment:
      return TrimEnd(Format("%s%s: %s - %s[%s], %s", word, none, t.taskId, t.resourceId, t.amount,
                            t.resourceDescription));
    case kRiskKindSubResource:
      // Has a space before the description where GetOwnerDescription has a comma, so that text is
      // not simply this one without the kind word.
      return TrimEnd(Format("%s%s: %s - %s[%s] %s", word, none, t.resourceId, t.subResourceId, t.amount,
                            t.subResourceDescription));
    case kRiskKindCalendar: return TrimEnd(Format("%s%s: %s", word, none, t.calendarName));
    default: return LoadResString(kStrErrorLowerCase);
  }
}

std::string GetOwnerDescription(const CRisk& risk) {
  const OwnerTexts t = ReadOwnerTexts(risk);
  if (IsTaskKind(risk.m_nKind)) return TrimEnd(Format("%s - %s", t.taskId, t.taskDescription));
  switch (risk.m_nKind) {
    case kRiskKindAssignment:
      return TrimEnd(Format("%s - %s[%s], %s", t.taskId, t.resourceId, t.amount, t.resourceDescription));
    case kRiskKindSubResource:
      return TrimEnd(Format("%s - %s[%s], %s", t.resourceId, t.subResourceId, t.amount, t.subResourceDescription));
    case kRiskKindCalendar: return TrimEnd(t.calendarName);
    default: return LoadResString(kStrErrorLowerCase);
  }
}

std::string GetOwnerId(const CRisk& risk) {
  const int kind = risk.m_nKind;
  // Tested before the plan is read, so these kinds cost no lookup. The bare numbers must stay in
  // step with the kRiskKind values.
  if ((kind >= 3 && kind <= 5) || kind > kRiskKindExistence) return LoadResString(kStrErrorLowerCase);
  const OwnerTexts t = ReadOwnerTexts(risk);
  if (kind == kRiskKindSubResource) return t.resourceId;
  if (kind == kRiskKindCalendar) return t.calendarName;
  return t.taskId;
}

// Kinds without a resource give an empty text, an unknown kind the error word. For a sub-resource
// risk this is the resource its entry designates, whereas GetOwnerId gives the resource holding
// the entry.
std::string GetResourceName(const CRisk& risk) {
  switch (risk.m_nKind) {
    case kRiskKindAssignment: return ReadOwnerTexts(risk).resourceId;
    case kRiskKindSubResource: return ReadOwnerTexts(risk).subResourceId;
    case kRiskKindDuration:
    case kRiskKindLinks:
    case kRiskKindBranch:
    case kRiskKindCalendar:
    case kRiskKindExistence: return {};
    default: return LoadResString(kStrErrorLowerCase);
  }
}

std::string GetTaskText(const CRisk& risk) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  if (plan == nullptr) return Format("%s - %s", "", "");
  return Format("%s - %s", plan->GetTaskId(risk.m_nTaskIndex), plan->GetTaskDescription(risk.m_nTaskIndex));
}

std::string GetAssignmentResourceText(const CRisk& risk) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  int resource = -1;
  double quantity = 0.0;
  if (plan != nullptr) plan->GetAssignmentEntry(risk.m_nTaskIndex, risk.m_nAssignmentIndex, resource, quantity);
  // The lookup's result is not tested; the -1 set above marks a failure, which relies on the plan
  // not putting a valid index there when it finds no entry.
  if (plan == nullptr || resource < 0) return Format("%s - %s", "", "");
  return Format("%s - %s", plan->GetResourceId(resource), plan->GetResourceDescription(resource));
}

std::string GetResourceText(const CRisk& risk) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  if (plan == nullptr) return Format("%s - %s", "", "");
  return Format("%s - %s", plan->GetResourceId(risk.m_nResourceIndex),
                plan->GetResourceDescription(risk.m_nResourceIndex));
}

std::string GetSubResourceText(const CRisk& risk) {
  const OwnerTexts t = risk.m_nKind == kRiskKindSubResource ? ReadOwnerTexts(risk) : OwnerTexts();
  return Format("%s - %s", t.subResourceId, t.subResourceDescription);
}

// The coefficient is looked up in the partner's map under the other risk's key, and no entry gives
// an empty text. 0.756 reads "76%", or "(76%) " followed by the partner's description.
std::string FormatCorrelationWith(const CRisk& partner, const CRisk& other, bool percentOnly) {
  const double* found = partner.m_mapCorrelations.Find(other.m_strKey);
  if (found == nullptr) return {};
  const std::string percent = Format("%.0f", *found * 100.0);
  if (percentOnly) return Format("%s%%", percent);
  return Format("(%s%%) %s", percent, GetDescription(partner));
}

std::string FormatCorrelationList(const CRisk& risk) {
  if (risk.m_mapCorrelations.empty()) return {};
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  std::string list;
  // Only the keys of this map are used: the percentage comes from the partner's own entry, so both
  // risks must hold the coefficient for it to appear.
  for (const auto& [key, coefficient] : risk.m_mapCorrelations) {
    const CRisk* partner = plan ? RiskAtIndex(risk.m_pDoc, plan->FindRisk(key)) : nullptr;
    if (partner == nullptr) continue;
    list += FormatCorrelationWith(*partner, risk, false) + " ; ";
  }
  // The last " ; " is three characters. The size test covers a list left empty because no partner
  // was found, where size() - 3 would wrap round.
  if (list.size() >= 3) list.erase(list.size() - 3);
  return list;
}

}  // namespace quel
