// Risk functions of links, branch, calendar and existence risks, and the
// correlation and existence-parent texts.
#include "risk/texts/risk_probabilistic_texts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text/code_conversions.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"
#include "risk/texts/risk_calendar_texts.h"
#include "risk/inputs/risk_checks.h"
#include "risk/texts/risk_number_texts.h"
#include "risk/risk_plan.h"
#include "risk/texts/risk_text_plan.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// A range must split at ";" into exactly this many fields, as "01/Jan/08;31/Mar/08;A;1;20%" does;
// SetCalendarEntriesFromText then reads them by the positions 0 to 4.
constexpr int kCalendarRangeFields = 5;

// Without a plan the text is dropped, so callers must still report the failure through their
// return value.
void ShowText(const CRisk& risk, const std::string& text) {
  if (risk.m_pDoc) risk.m_pDoc->ShowRiskMessage(text);
}

std::string JoinWithSemicolons(const std::vector<std::string>& items) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += ';';
    joined += items[i];
  }
  return joined;
}

// Splits at any of the given characters, dropping empty pieces.
std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (separators.find(c) != std::string_view::npos) {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before the next piece is
      // collected.
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

bool IsTaskIndexOf(const IRiskTextPlan* plan, int task) {
  return plan != nullptr && task >= 0 && task < plan->GetTaskCount();
}

// The existence risk that a task's ID names, as a list position; -1 none.
int ExistenceRiskOfTask(const CRisk& risk, const IRiskTextPlan* plan, std::string_view id, int& task) {
  if (risk.m_pDoc == nullptr || !FindRiskTextTask(plan, Trim(id), task)) return -1;
  const int index = plan->GetTaskRiskIndex(task, kRiskKindExistence);
  const CRisk* parent = RiskAtIndex(risk.m_pDoc, index);
  // The position is checked against the risk really found there, so a wrong or absent one ends as
  // -1 instead of making a risk of another kind the parent.
  return parent != nullptr && parent->m_nKind == kRiskKindExistence ? index : -1;
}

// Makes the risk "same as" the existence risk at `parentIndex` of `task`.
bool SetSameAsParent(CRisk& risk, int parentIndex, int task) {
  // Both refusals come before any change, so a refused parent leaves the risk as it was. If A
  // already follows B, making B follow A is refused, because the walk from A reaches B.
  if (parentIndex < 0 || IsInCorrelationChain(risk, parentIndex)) return false;
  risk.m_nCorrelParent = parentIndex;
  risk.m_dCorrelCoef = 1.0;
  if (!risk.m_lstTaskExist.empty()) {
    // In a same-as risk the first entry names the parent's task, not the risk's own; the two-token
    // form in SetExistenceFromTokens points it back.
    risk.m_lstTaskExist.front().m_nTask = task;
    risk.m_lstTaskExist.front().m_dProbability = 1.0;
  }
  return true;
}

// A keep-links flag of 0 means the task's links go with it.
int ProbabilityTypeFromFlag(const CRisk& risk, std::string_view flag) {
  // Any number other than 0 means keep; FormatExistence writes the flag as 1 or 0.
  return RiskParseNumber(risk.m_pDoc, flag) == 0.0 ? kRiskRemoveLinksToOtherTasks : kRiskKeepLinksToOtherTasks;
}

// ---- Formatting -------------------------------------------------------------

std::string FormatLinks(const CRisk& risk, const IRiskTextPlan* plan) {
  std::vector<std::string> items;
  for (const CRiskLinkExist& entry : risk.m_lstLinkExist) {
    // Leaving out an entry at 100 loses nothing, because SetLinksFromTokens returns every entry to
    // 100 before it applies the text.
    if (entry.m_dProbability >= 100.0 || !HasLinkEntry(risk, entry)) continue;
    items.push_back(Format("%s[%s%%]%s", plan->GetTaskId(entry.m_nTask), RiskDecimalText(risk.m_pDoc, entry.m_dProbability),
                           GetLinkTypeText(entry.m_nLinkType)));
  }
  return JoinWithSemicolons(items);
}

std::string FormatBranch(const CRisk& risk, const IRiskTextPlan* plan) {
  std::vector<std::string> items;
  if (plan == nullptr) return {};
  for (const CRiskTaskExist& entry : risk.m_lstTaskExist) {
    // The order of the tests matters: the index is range-checked before the plan is asked about
    // the task, so a stale index does not reach IsBranchTarget or GetTaskId.
    if (entry.m_dProbability >= 100.0 || !IsTaskIndexOf(plan, entry.m_nTask) ||
        !plan->IsBranchTarget(risk.m_nTaskIndex, entry.m_nTask))
      continue;
    items.push_back(
        Format("%s[%s%%]", plan->GetTaskId(entry.m_nTask), RiskDecimalText(risk.m_pDoc, entry.m_dProbability)));
  }
  return JoinWithSemicolons(items);
}

std::string FormatCalendarRanges(const CRisk& risk) {
  std::vector<std::string> items;
  for (const CRiskCalendar& entry : risk.m_lstCalendar) items.push_back(FormatFunction(entry, risk.m_pDoc));
  return JoinWithSemicolons(items);
}

// The task ID of the same-as parent; "error" when the parent is not an
// existence risk with a task.
std::string ParentTaskId(const CRisk& risk, const IRiskTextPlan* plan) {
  const CRisk* parent = RiskAtIndex(risk.m_pDoc, risk.m_nCorrelParent);
  // IsTaskIndexOf also fails on a null plan, so the plan is used below only when there is one.
  if (parent == nullptr || parent->m_nKind != kRiskKindExistence || !IsTaskIndexOf(plan, parent->m_nTaskIndex))
    return LoadResString(kStrErrorLowerCase);
  return plan->GetTaskId(parent->m_nTaskIndex);
}

std::string FormatExistence(const CRisk& risk, const IRiskTextPlan* plan) {
  if (risk.m_lstTaskExist.empty()) return {};
  // A risk at 80 that keeps its links gives "80%;1". With a parent on task A1050 a third field
  // ";A1050" follows, and that extra field is how SetExistenceFromTokens recognises a same-as
  // risk.
  std::string text = Format("%s%%;%d", RiskDecimalText(risk.m_pDoc, risk.GetExistenceProbability()),
                            risk.m_nProbabilityType == kRiskKeepLinksToOtherTasks ? 1 : 0);
  if (risk.m_nCorrelParent >= 0) text += ";" + ParentTaskId(risk, plan);
  return text;
}

// ---- Parsing ------------------------------------------------------------------

bool SetLinksFromTokens(CRisk& risk, const IRiskTextPlan* plan, const std::vector<std::string>& tokens) {
  for (CRiskLinkExist& entry : risk.m_lstLinkExist) entry.m_dProbability = 100.0;
  // Tokens come in threes: "A1020[50%]fs;A1030[30%]ss" was split into A1020, 50%, fs, A1030, 30%,
  // ss. An incomplete group at the end is ignored. The test adds to i instead of subtracting from
  // the unsigned size, which would wrap round for fewer than three tokens.
  for (std::size_t i = 0; i + 3 <= tokens.size(); i += 3) {
    int task = -1;
    if (!FindRiskTextTask(plan, tokens[i], task)) continue;
    const int linkType = ParseLinkType(tokens[i + 2]);
    // A link that passes this test may still have no entry in the risk's list; one is made below.
    if (!HasLink(risk, task, linkType)) return false;
    auto found = std::find_if(risk.m_lstLinkExist.begin(), risk.m_lstLinkExist.end(),
                              [&](const CRiskLinkExist& e) { return e.m_nTask == task && e.m_nLinkType == linkType; });
    if (found == risk.m_lstLinkExist.end()) {
      risk.m_lstLinkExist.emplace_back(task, linkType, 0.0);
      // Adding an element invalidates the old end iterator, so the position is taken anew. The 0.0
      // just stored is replaced by the percent straight away.
      found = risk.m_lstLinkExist.end() - 1;
    }
    found->m_dProbability = RiskParseNumber(risk.m_pDoc, tokens[i + 1]);
  }
  return true;
}

bool SetBranchFromTokens(CRisk& risk, const IRiskTextPlan* plan, const std::vector<std::string>& tokens) {
  for (CRiskTaskExist& entry : risk.m_lstTaskExist) entry.m_dProbability = 100.0;
  // Tokens come in pairs here: "A1040[30%];A1050[70%]" gives A1040, 30%, A1050, 70%, and a single
  // token left at the end is ignored.
  for (std::size_t i = 0; i + 2 <= tokens.size(); i += 2) {
    int task = -1;
    if (!FindRiskTextTask(plan, tokens[i], task)) continue;
    auto found = std::find_if(risk.m_lstTaskExist.begin(), risk.m_lstTaskExist.end(),
                              [&](const CRiskTaskExist& e) { return e.m_nTask == task; });
    if (found == risk.m_lstTaskExist.end()) {
      // Any task that was found gets an entry; the branch-target test is applied by FormatBranch
      // when the text is written.
      risk.m_lstTaskExist.emplace_back(task, 100.0);
      found = risk.m_lstTaskExist.end() - 1;
    }
    found->m_dProbability = RiskParseNumber(risk.m_pDoc, tokens[i + 1]);
  }
  return true;
}

bool SetExistenceFromTokens(CRisk& risk, const IRiskTextPlan* plan, const std::vector<std::string>& tokens) {
  // The number of tokens selects the form: "80%;1" sets a plain percent and clears the parent,
  // "100%;1;A1050" follows the existence risk of A1050, and any other number fails without
  // touching the entries.
  if (tokens.size() == 2) {
    if (risk.m_lstTaskExist.empty()) return false;
    CRiskTaskExist& entry = risk.m_lstTaskExist.front();
    entry.m_nTask = risk.m_nTaskIndex;
    entry.m_dProbability = RiskParseNumber(risk.m_pDoc, tokens[0]);
    risk.m_nProbabilityType = ProbabilityTypeFromFlag(risk, tokens[1]);
    risk.m_nCorrelParent = -1;
    return true;
  }
  if (tokens.size() == 3) {
    // The percent is not used: a same-as risk follows its parent's.
    int task = -1;
    const int parent = ExistenceRiskOfTask(risk, plan, tokens[2], task);
    if (!SetSameAsParent(risk, parent, task)) return false;
    // The flag is applied only after the parent was accepted, so a refused parent leaves the link
    // setting unchanged too.
    risk.m_nProbabilityType = ProbabilityTypeFromFlag(risk, tokens[1]);
    return true;
  }
  return false;
}

// Removes every correlation of the risk, from its partners' maps too.
void RemoveAllCorrelations(CRisk& risk, IRiskTextPlan* plan) {
  for (const auto& [key, coefficient] : risk.m_mapCorrelations) {
    CRisk* partner = plan->GetRiskToEdit(plan->FindRisk(key));
    // The risk itself is passed over because erasing from its map while the loop runs over that
    // map could invalidate the iteration; the clear() after the loop takes such an entry as well.
    if (partner != nullptr && partner != &risk) partner->m_mapCorrelations.Erase(risk.m_strKey);
  }
  risk.m_mapCorrelations.clear();
}

}  // namespace

std::string FormatProbabilisticRisk(const CRisk& risk) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  switch (risk.m_nKind) {
    // FormatLinks uses the plan without a test, so the null case is caught here. The branch and
    // existence formatters deal with a null plan themselves.
    case kRiskKindLinks: return plan ? FormatLinks(risk, plan) : std::string();
    case kRiskKindBranch: return FormatBranch(risk, plan);
    case kRiskKindCalendar: return FormatCalendarRanges(risk);
    case kRiskKindExistence: return FormatExistence(risk, plan);
    default: return {};
  }
}

bool SetListRiskFromText(CRisk& risk, std::string_view text, bool showMessages) {
  // Calendar texts go their own way before the general split, whose separators include ";" and
  // would cut a range into loose fields.
  if (risk.m_nKind == kRiskKindCalendar) return SetCalendarEntriesFromText(risk, text, showMessages);
  if (!risk.IsProbabilisticKind()) return false;
  // IDs are matched as written first, so the text is not upper-cased here.
  const std::vector<std::string> tokens = SplitAtAny(text, ",();{}[]");
  // This happens before the tokens are applied, so the flag is set even when the setter below
  // returns false.
  risk.m_bRiskOn = 1;
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  switch (risk.m_nKind) {
    case kRiskKindLinks: return SetLinksFromTokens(risk, plan, tokens);
    case kRiskKindBranch: return SetBranchFromTokens(risk, plan, tokens);
    case kRiskKindExistence: return SetExistenceFromTokens(risk, plan, tokens);
    default: return false;
  }
}

bool SetCalendarEntriesFromText(CRisk& risk, std::string_view text, bool showMessages) {
  // The split is at brackets only, so each range stays in one piece with its inner semicolons:
  // "{01/Jan/08;31/Mar/08;A;1;20%}" becomes "01/Jan/08;31/Mar/08;A;1;20%".
  std::vector<std::string> pieces;
  for (std::string& piece : SplitAtAny(text, "{}()"))
    if (Utf16Length(piece) > 1) pieces.push_back(std::move(piece));  // drops the ";" between ranges
  // Empty text is a failure, not a way to clear the ranges.
  if (pieces.empty()) {
    if (showMessages) ShowText(risk, LoadResString(kStrCalendarNameMissing));
    return false;
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (CountTokens(pieces[i], ';') != kCalendarRangeFields) {
      if (showMessages) ShowText(risk, Format(LoadResString(kStrWrongRangeParameters), static_cast<int>(i)));
      return false;
    }
    // A block of no periods would step the analysis by nothing for ever.
    if (ParseIntPrefix(GetToken(pieces[i], 3, ';')) < 1) {
      if (showMessages) ShowText(risk, Format(LoadResString(kStrRangeBlockTooSmall), static_cast<int>(i)));
      return false;
    }
  }
  // The new ranges are built aside and replace the old ones in one move, so an exception while
  // reading a field leaves the risk's list untouched.
  std::vector<CRiskCalendar> entries;
  for (const std::string& piece : pieces) {
    entries.push_back(FromFields(risk.m_pDoc, GetToken(piece, 0, ';'), GetToken(piece, 1, ';'),
                                 GetToken(piece, 2, ';'), GetToken(piece, 3, ';'), GetToken(piece, 4, ';')));
  }
  risk.m_lstCalendar = std::move(entries);
  return true;
}

std::string FormatCorrelations(const CRisk& risk) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  if (plan == nullptr) return {};
  std::vector<std::string> items;
  for (const auto& [key, coefficient] : risk.m_mapCorrelations) {
    // The map holds keys, not positions, so each partner is looked up in the plan. A key that does
    // not lead to a duration risk on an existing task is left out of the text but stays in the
    // map.
    const CRisk* partner = RiskAtIndex(risk.m_pDoc, plan->FindRisk(key));
    if (partner == nullptr || partner->m_nKind != kRiskKindDuration || !IsTaskIndexOf(plan, partner->m_nTaskIndex))
      continue;
    // Coefficients are fractions and the text holds whole percents: 0.5 is written as 50% and -0.3
    // as -30%. The rounding loses detail, so 0.333 is written as 33% and would be read back as
    // 0.33.
    items.push_back(Format("%s[%.0f%%]", plan->GetTaskId(partner->m_nTaskIndex), coefficient * 100.0));
  }
  return JoinWithSemicolons(items);
}

bool SetCorrelationsFromText(CRisk& risk, std::string_view text, bool showMessages) {
  IRiskTextPlan* plan = RiskTextPlanOf(risk);
  if (plan == nullptr) return false;  // partners cannot be found: change nothing
  std::string cleaned(text);
  // With every bracket turned into "[", one separator is enough to cut an entry: "A1010[50%]"
  // becomes "A1010[50%[", whose token 0 is the ID and token 1 the percent.
  std::replace_if(cleaned.begin(), cleaned.end(), [](char c) { return c == '(' || c == ')' || c == ']'; }, '[');
  cleaned = Trim(cleaned);
  RemoveAllCorrelations(risk, plan);
  // Blank text means no correlations and succeeds, once the old ones are gone.
  if (cleaned.empty()) return true;
  const int entryCount = CountTokens(cleaned, ';');
  for (int n = 0; n < entryCount; ++n) {
    const std::string entry = GetToken(cleaned, n, ';');
    int task = -1;
    if (!FindRiskTextTask(plan, Trim(GetToken(entry, 0, '[')), task)) continue;
    CRisk* partner = plan->GetRiskToEdit(plan->GetTaskRiskIndex(task, kRiskKindDuration));
    // The key is compared as well as the address, so another object that carries the same key also
    // counts as the risk itself.
    if (partner != nullptr && (partner == &risk || partner->m_strKey == risk.m_strKey)) {
      const std::string message = LoadResString(kStrCorrelatedToItself);
      plan->SetRiskLastError(message);
      if (showMessages) ShowText(risk, message);
      return false;
    }
    if (partner == nullptr || partner->m_nKind != kRiskKindDuration) {
      if (showMessages) ShowText(risk, LoadResString(kStrPartnerWithoutRisk));
      return false;
    }
    const std::string percent = Trim(GetToken(entry, 1, '['));
    // An entry without a percent means full correlation: "A1010" gives 1.0, while "A1020[-30%]"
    // gives -0.3.
    SetCorrelation(risk, *partner, (percent.empty() ? 100.0 : RiskParseNumber(risk.m_pDoc, percent)) / 100.0);
  }
  return true;
}

std::string FormatExistenceParent(const CRisk& risk) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  const CRisk* parent = RiskAtIndex(risk.m_pDoc, risk.m_nCorrelParent);
  if (parent == nullptr || parent->m_nKind != kRiskKindExistence || !IsTaskIndexOf(plan, parent->m_nTaskIndex))
    return LoadResString(kStrErrorLowerCase);
  // The ID is the parent's, but the percent is asked of this risk through GetExistenceProbability.
  return Format("%s[%s%%]", plan->GetTaskId(parent->m_nTaskIndex),
                RiskDecimalText(risk.m_pDoc, risk.GetExistenceProbability()));
}

bool SetExistenceText(CRisk& risk, std::string_view text) {
  if (risk.m_nKind != kRiskKindExistence) return false;
  // The search starts at the second character, so a leading "[" is not taken as the end of an
  // empty ID. In "A1050[80%]" the bracket is at position 5, the ID is "A1050", and the rest is
  // ignored because a same-as risk takes no percent of its own.
  const std::size_t bracket = text.size() > 1 ? text.find('[', 1) : std::string_view::npos;
  if (bracket == std::string_view::npos) {
    if (risk.m_lstTaskExist.empty()) return false;
    risk.m_nCorrelParent = -1;
    risk.m_lstTaskExist.front().m_dProbability = RiskParseNumber(risk.m_pDoc, text);
    return true;
  }
  int task = -1;
  const int parent = ExistenceRiskOfTask(risk, RiskTextPlanOf(risk), text.substr(0, bracket), task);
  return SetSameAsParent(risk, parent, task);
}

bool IsInCorrelationChain(const CRisk& risk, int start) {
  // The risk must have a plan here. SetSameAsParent calls this only for a position of 0 or more,
  // and ExistenceRiskOfTask gives one only when there is a plan.
  const int count = risk.m_pDoc->GetRiskCount();
  int index = start;
  // A chain without a repeat visits at most `count` risks, so running out of steps means a cycle
  // that does not contain the risk. With three risks, where 1 and 2 follow each other and risk 0
  // asks from 1, the walk visits 1, 2, 1, 2 and returns false.
  for (int steps = 0; steps <= count; ++steps) {
    const CRisk* current = RiskAtIndex(risk.m_pDoc, index);
    if (current == nullptr || current->m_nKind != kRiskKindExistence) return false;
    if (current == &risk || current->m_strKey == risk.m_strKey) return true;
    index = current->m_nCorrelParent;
  }
  return false;
}

}  // namespace quel
