#pragma once
// The task stream: whole tasks on the clipboard, with their links among
// themselves, their assignments (with the resources' IDs), their risks and
// their splits, so that they can be pasted into the same plan, another plan
// or a plan of another running program. Calendars travel by name, resources
// by ID and tasks by their position in the copied set; the source plan's
// title and link texts let a cut pasted into the same plan find its outside
// links again.
//
// A stream read from the clipboard comes from outside: it is read whole and
// checked before the plan is touched.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"

namespace quel {

class CBrenmoDoc;
class CRisk;

// The link modes the stream names: a cut keeps links to tasks outside the
// set as texts, a copy keeps only the links among the copied tasks.
inline constexpr std::string_view kAllLinksMode = "allLinks";
inline constexpr std::string_view kInternalLinksOnlyMode = "internalLinksOnly";
inline constexpr std::string_view kEndOfBranchEntries = "End of prob links";
// After the link texts the stream names the source plan's planning units,
// so that a plan of other units can convert dates and durations. A stream
// that ends before it (or holds zeros there) counts the target's units.
inline constexpr std::string_view kPlanningUnitsMark = "SubUnitsPerDay";

struct StreamedAssignment {
  CAssignment record;
  std::string resourceId;
  int group = 0;
};

struct StreamedTask {
  StreamedTask();
  StreamedTask(StreamedTask&&) noexcept;
  StreamedTask& operator=(StreamedTask&&) noexcept;
  ~StreamedTask();

  // Its counts of links and assignments are those of the stream; its link,
  // assignment and split blocks start at 0.
  CTask record;
  // Its successor links into the set: Task holds the linked task's position.
  std::vector<CLink> links;
  std::vector<StreamedAssignment> assignments;
  // The risks of its four slots that are set, in slot order, and of its
  // assignments that have one, in assignment order.
  std::vector<std::unique_ptr<CRisk>> taskRisks;
  std::vector<std::unique_ptr<CRisk>> assignmentRisks;
  std::string splits;
};

struct TaskStream {
  std::vector<std::string> calendars;
  int originYear = 0;
  int originMonth = 0;
  // Successor position, predecessor position or ID, in-set flag ("1"/"0"),
  // probability in percent.
  std::vector<std::array<std::string, 4>> branchEntries;
  std::vector<StreamedTask> tasks;
  std::string linkMode;
  std::string title;
  // Per task: its "Succeeding Tasks" and "Preceding Tasks" texts (a cut only).
  std::vector<std::pair<std::string, std::string>> linkTexts;
  // The source plan's periods per day and period length in minutes; 0 when
  // the stream does not say.
  int subUnitsPerDay = 0;
  int minutesPerSubUnit = 0;
};

// The stream of the tasks at `set` (task indexes; a task's position is its
// place in the span). `allLinks` is a cut: risks on links and branches
// travel and the link texts are written.
std::string WriteTaskStream(CBrenmoDoc& document, std::span<const int> set, bool allLinks);

// Reads a whole stream for a paste into `document` (records start from its
// default task, risks are made for it). False, with `stream` to be dropped,
// for a stream cut short, counts past its bytes, positions outside the set,
// links of another kind than the logic kinds and parent to child, an
// outline that is no tree in stream order, or a record that fails its
// checks; the plan is not changed either way.
bool ReadTaskStream(CBrenmoDoc& document, std::string_view bytes, TaskStream& stream);

// The stream that reading a copy (all links off) of the tasks at `set` of
// `source` into `target` gives, built straight from the source's records
// without the bytes between. False, with `stream` empty, when a task of the
// set is missing or its links or outline are ones the reader refuses.
bool CopyTaskStream(CBrenmoDoc& target, CBrenmoDoc& source, std::span<const int> set, TaskStream& stream);

}  // namespace quel
