#pragma once
// The risk functions of the risks that are not sampled distributions, and
// the two small task-field texts shown next to them:
//   links (kind 6)      A1020[50%]fs;A1030[30%]ss
//   branch (kind 7)     A1040[30%];A1050[70%]
//   calendar (kind 8)   {01/Jan/08;31/Mar/08;A;1;20%}
//   existence (kind 9)  80%;1  or  100%;1;A1050 (same as A1050's risk)
//   correlations        A1010[50%];A1020[-30%]
//   existence parent    A1050[80%]
// Task IDs in these texts are matched exactly first, then without regard to
// case (FindRiskTextTask). A "same as" parent that would lead back to the
// risk itself is refused, so that chains of same-as risks stay finite.
#include <string>
#include <string_view>

namespace quel {

class CRisk;

// The risk function of a kind 6 to 9 risk (empty for other kinds). Link and
// branch entries at 100 % and entries whose link or branch is gone are left
// out.
std::string FormatProbabilisticRisk(const CRisk& risk);

// Sets a kind 6 to 9 risk from its risk function (false for other kinds).
// Links: every entry first returns to 100, then each named link (ID,
// percent, type) takes its percent; a named task without that predecessor
// link fails (entries set so far keep their values); unknown IDs are
// skipped. Branch: every entry returns to 100, then each named task takes
// its percent (new entries are made). Existence: "percent;flag" or
// "percent;flag;parent ID".
bool SetListRiskFromText(CRisk& risk, std::string_view text, bool showMessages);
// Calendar ranges "{from;to;A|C;length;percent%}" one after another. All
// ranges are checked before any entry changes; a faulty text leaves the
// entries as they were.
bool SetCalendarEntriesFromText(CRisk& risk, std::string_view text, bool showMessages);

// The duration risks this one is correlated with, by their tasks' IDs.
std::string FormatCorrelations(const CRisk& risk);
// Replaces the risk's correlations (on both sides) by the ones the text
// names. Fails on the risk's own task ("Task duration cannot be correlated to
// itself.", also kept as the last error) and on a task without a duration
// risk; correlations removed before a failing entry stay removed.
bool SetCorrelationsFromText(CRisk& risk, std::string_view text, bool showMessages);

// "parent ID[percent%]" of a same-as existence risk; "error" otherwise.
std::string FormatExistenceParent(const CRisk& risk);
// True when following same-as parents from the risk at list position
// `start` reaches `risk` (itself included); a cycle already in the list
// cannot hang the walk.
bool IsInCorrelationChain(const CRisk& risk, int start);
// A plain percent (clears the parent) or "parent ID[..." (same as that
// task's existence risk). Kind 9 only.
bool SetExistenceText(CRisk& risk, std::string_view text);

}  // namespace quel
