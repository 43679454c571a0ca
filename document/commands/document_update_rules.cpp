/*
 * Decides whether each document command is enabled, from the plan's state, the edit bar and a
 * running risk analysis. Most rules work out one condition and give it to DisableCmdWhileEditing,
 * which applies it unless an edit is open. RunningThenEditing and OnUpdateTestRun combine that
 * with the running rule, in opposite orders. The rules about where a plan came from read the
 * source values kept in its file companion. A few rules call Enable directly and so ignore the
 * edit bar.
 */
#include "document/commands/document_update_rules.h"

#include <charconv>
#include <string>

#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "model/plan_texts.h"
#include "platform/commands/command_state.h"

namespace quel {
namespace {

constexpr std::string_view kImportWarnings = "ImportWarnings";
constexpr std::string_view kXmlImportWarnings = "XmlImportWarnings";
// Any other id counts as a source, 0 included.
constexpr int kNoSourceId = -1;
constexpr int kTextUserValue = 0;

// The running rule: true (and the command disabled) while an analysis runs.
bool DisabledWhileRunning(const CBrenmoDoc& plan, CommandState& cmdUI) {
  // The return value alone decides here; the flag is passed because the call requires it.
  bool enable = true;
  if (!plan.DisableIfRiskRunning(enable)) return false;
  cmdUI.Enable(false);
  return true;
}

// The early return matters: the editing rule is given true and would enable the command again when
// no edit is open.
void RunningThenEditing(const CBrenmoDoc& plan, CommandState& cmdUI) {
  if (DisabledWhileRunning(plan, cmdUI)) return;
  DisableCmdWhileEditing(cmdUI, true);
}

const PlanFileValues& SourcesOf(CBrenmoDoc& plan) { return plan.GetFileCompanion().values; }

}  // namespace

// The first string holds the names, separated by '#', and the text for the name at position i is
// strings[i]. With B at position 2 of the split names, strings[2] is returned. Position 0 is the
// name list itself, so the search starts at 1, and a name with no matching string gives an empty
// result. The view points into the plan's own strings, so use it before those texts change.
std::string_view PlanDataIfPresent(CBrenmoDoc& plan, std::string_view name) {
  const StringArray& strings = plan.GetPlanTexts().Strings();
  if (strings.empty()) return {};
  const std::string wanted = PlanTexts::NormalisePlanDataName(name);
  StringArray names;
  SplitTokens(names, strings.front(), U'#');
  for (std::size_t i = 1; i < names.size() && i < strings.size(); ++i) {
    if (names[i] == wanted) return strings[i];
  }
  return {};
}

// A source shorter than four characters is compared whole and does not match. A source beginning
// "https" matches too, as its first four characters are the same.
bool IsServerProjectSource(std::string_view source) { return source.substr(0, 4) == "http"; }

void OnUpdateWhenNotEditing(CommandState& cmdUI) { DisableCmdWhileEditing(cmdUI, true); }

void OnUpdateRiskWindow(CommandState& cmdUI) { DisableCmdWhileEditing(cmdUI, true); }

void OnUpdateWhenIdle(const CBrenmoDoc& plan, CommandState& cmdUI) { RunningThenEditing(plan, cmdUI); }

void OnUpdateRiskInput(const CBrenmoDoc& plan, CommandState& cmdUI) { RunningThenEditing(plan, cmdUI); }

void OnUpdateRegisterCommand(const CBrenmoDoc& plan, CommandState& cmdUI) { RunningThenEditing(plan, cmdUI); }

void OnUpdateTestRun(const CBrenmoDoc& plan, CommandState& cmdUI) {
  // False means an edit is open and the command is already disabled, so nothing more is needed.
  // Otherwise it has just been enabled, and the running rule may still disable it.
  if (!DisableCmdWhileEditing(cmdUI, true)) return;
  DisabledWhileRunning(plan, cmdUI);
}

void OnUpdateImportLog(CBrenmoDoc& plan, CommandState& cmdUI) {
  DisableCmdWhileEditing(cmdUI,
                         !PlanDataIfPresent(plan, kImportWarnings).empty() ||
                             !PlanDataIfPresent(plan, kXmlImportWarnings).empty());
}

void OnUpdateEnterpriseProject(CBrenmoDoc& plan, CommandState& cmdUI) {
  DisableCmdWhileEditing(cmdUI, SourcesOf(plan).vantryProjectId != kNoSourceId);
}

void OnUpdateMallorProject(CBrenmoDoc& plan, CommandState& cmdUI) {
  DisableCmdWhileEditing(cmdUI, !SourcesOf(plan).olderPlannerSource.empty());
}

void OnUpdateExportToOlderPlanner(const CBrenmoDoc& plan, CommandState& cmdUI) {
  // Set directly, so an open edit does not disable this command.
  cmdUI.Enable(plan.GetSubUnitsPerDay() == 1);
}

void OnUpdateMSProject(CBrenmoDoc& plan, CommandState& cmdUI) {
  const PlanFileValues& sources = SourcesOf(plan);
  // Together with OnUpdateServerProject this splits one pair of values. With a project id set, a
  // file path enables this rule, a source beginning "http" enables the other, and an empty source
  // enables neither.
  DisableCmdWhileEditing(cmdUI, sources.msProjectId != kNoSourceId && !sources.msProjectSource.empty() &&
                                    !IsServerProjectSource(sources.msProjectSource));
}

void OnUpdateServerProject(CBrenmoDoc& plan, CommandState& cmdUI) {
  const PlanFileValues& sources = SourcesOf(plan);
  DisableCmdWhileEditing(cmdUI,
                         sources.msProjectId != kNoSourceId && IsServerProjectSource(sources.msProjectSource));
}

void OnUpdateFileUpdate(CBrenmoDoc& plan, CommandState& cmdUI) {
  const PlanFileValues& sources = SourcesOf(plan);
  // One source is enough, and for Microsoft Project the id alone counts, whatever its source text
  // is.
  DisableCmdWhileEditing(cmdUI, sources.vantryProjectId != kNoSourceId || sources.msProjectId != kNoSourceId ||
                                    !sources.olderPlannerSource.empty());
}

void OnUpdateOpenPlan(const CBrenmoDoc& plan, CommandState& cmdUI) {
  std::string name;
  // The value's name is checked before its text, so a first text value used for another purpose
  // does not enable the command. An empty text leaves it disabled even when the name matches.
  const bool named = plan.GetPlanUserComment(kTextUserValue, 0, name) && name == kOpenPlanProjectNameField;
  cmdUI.Enable(named && !plan.GetPlanUserText(0).empty());
}

void OnUpdateFileSave(const CBrenmoDoc& plan, CommandState& cmdUI) {
  DisableCmdWhileEditing(cmdUI, plan.IsSaveEnabled());
}

void OnUpdateDemerge(const CBrenmoDoc& plan, CommandState& cmdUI) {
  // The merged list's text begins with its count.
  const std::string list = plan.MergeListToText();
  // from_chars leaves count at 0 when the text is empty or does not begin with a number, so such a
  // list counts as nothing merged. A text beginning "3" followed by a separator gives 3 and
  // enables the command.
  int count = 0;
  std::from_chars(list.data(), list.data() + list.size(), count);
  DisableCmdWhileEditing(cmdUI, count > 0);
}

void OnUpdateFileSendMail(CommandState& cmdUI) { cmdUI.Enable(true); }

}  // namespace quel
