// Adding and removing links, half by half, and the loop check around them.
#include <cstdint>
#include <limits>
#include <string>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "model/records/link_record.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"

namespace quel {

namespace {

// Kinds other than the four between ordinary tasks, the parent and child entries among them, share
// the summary text.
unsigned int LinkKindString(std::int32_t kind) {
  switch (kind) {
    case kLinkStartToStart:
      return kStrStartToStartLink;
    case kLinkStartToFinish:
      return kStrStartToFinishLink;
    case kLinkFinishToStart:
      return kStrFinishToStartLink;
    case kLinkFinishToFinish:
      return kStrFinishToFinishLink;
    default:
      return kStrSummaryLink;
  }
}

// True when one of the `count` entries from `first` names the task with
// that kind.
bool ListNames(const PlanRecords& records, int first, int count, int task, std::int32_t kind) {
  for (int i = first; i < first + count; ++i) {
    const CLink& entry = *records.GetLink(i);
    if (entry.Task == task && entry.Kind == kind) return true;
  }
  return false;
}

}  // namespace

// The bounds are those of the narrower fields MakeLinkRecord casts to without a check of its own,
// so this has to pass first: a category of 256 would be stored as 0.
bool LinkValuesFitRecord(const LinkValues& values) {
  return values.lagType >= 0 && values.lagType <= std::numeric_limits<std::uint8_t>::max() &&
         values.category >= 0 && values.category <= std::numeric_limits<std::uint8_t>::max() &&
         values.ignore >= std::numeric_limits<std::int16_t>::min() &&
         values.ignore <= std::numeric_limits<std::int16_t>::max();
}

// Starts from the default record, so a field LinkValues does not carry, such as EndIgnored, keeps
// its default.
CLink MakeLinkRecord(const CLink& defaults, int other, const LinkValues& values) {
  CLink link = defaults;
  link.Lag = values.lag;
  link.Task = other;
  link.Kind = values.kind;
  link.LagPercent = values.lagPercent;
  link.LagCalendar = values.lagCalendar;
  link.Category = static_cast<std::uint8_t>(values.category);
  link.LagType = static_cast<std::uint8_t>(values.lagType);
  link.Ignore = static_cast<std::int16_t>(values.ignore);
  return link;
}

// The way back from MakeLinkRecord, except that the task at the other end is left out: a caller
// that needs it has to take it from the record.
LinkValues LinkValuesOf(const CLink& link) {
  LinkValues values;
  values.lag = link.Lag;
  values.kind = link.Kind;
  values.lagType = link.LagType;
  values.lagPercent = link.LagPercent;
  values.lagCalendar = link.LagCalendar;
  values.category = link.Category;
  values.ignore = link.Ignore;
  return values;
}

PlanNetwork::PlanNetwork(ApplicationContext& context, PlanRecords& records, PlanResources& resources)
    : context_(context), records_(records), resources_(resources) {}

// Adds one side of a link to the block of `task`; the other side is a separate call with the tasks
// swapped. A false result leaves the owner's start and counts as they were. LinkBatch::AddHalf
// applies the same duplicate rule and list ends, so a change to either here has to be made there
// too.
bool PlanNetwork::AddLinkHalf(int task, int other, const LinkValues& values, bool successorSide) {
  CTask* owner = records_.TryGetTask(task);
  if (task == other || owner == nullptr || !records_.IsTaskIndex(other) || !LinkValuesFitRecord(values) ||
      !records_.IsLinkBlockInTable(*owner))
    return false;

  const int predecessors = owner->PredecessorCount;
  const int successors = owner->SuccessorCount;
  // A task without entries starts its block at the end of the table.
  const int first = predecessors + successors == 0 ? records_.GetLinkSlotCount() : owner->FirstLink;
  const int successorFirst = first + predecessors;
  const std::int32_t mirrored = MirroredLinkKind(values.kind);
  // A half is known when its own list names the other task with this kind, or the opposite list
  // does with the mirrored kind. Lag is not compared, so a second link of the same kind with a
  // different lag is refused as well.
  const bool known =
      successorSide ? ListNames(records_, successorFirst, successors, other, values.kind) ||
                          ListNames(records_, first, predecessors, other, mirrored)
                    : ListNames(records_, first, predecessors, other, values.kind) ||
                          ListNames(records_, successorFirst, successors, other, mirrored);
  if (known) return false;

  // Entries go to the front of their list, except a parent's: its entries
  // naming its children close its successor list (kind 4) and its
  // predecessor list (kind 7).
  int at = 0;
  // With first 10, two predecessors and three successors, successorFirst is 12: a successor half
  // goes in at 12, or at 15 for a parent entry, and a predecessor half at 10, or at 12 for a child
  // entry. That last one still belongs to the predecessors because their count grows by one.
  if (successorSide) at = values.kind == kLinkParentEntry ? successorFirst + successors : successorFirst;
  else at = values.kind == kLinkChildEntry ? successorFirst : first;

  const CLink link = MakeLinkRecord(records_.GetDefaultLink(), other, values);

  // The owner's block is complete before the store tells its holders.
  const std::int32_t oldFirst = owner->FirstLink;
  owner->FirstLink = first;
  std::int32_t& count = successorSide ? owner->SuccessorCount : owner->PredecessorCount;
  ++count;
  // When the store refuses the record, count and start both go back, so the block again describes
  // the entries it had.
  if (!records_.InsertLinkRecord(task, at, link)) {
    --count;
    owner->FirstLink = oldFirst;
    return false;
  }
  return true;
}

// Takes out the first entry that matches in lag, other task and kind; unlike the duplicate check
// in AddLinkHalf, a different lag is no match here.
bool PlanNetwork::RemoveLinkHalf(int task, int other, std::int32_t lag, std::int32_t kind, bool successorSide) {
  CTask* owner = records_.TryGetTask(task);
  if (owner == nullptr || !records_.IsLinkBlockInTable(*owner)) return false;
  const int first = successorSide ? owner->FirstLink + owner->PredecessorCount : owner->FirstLink;
  std::int32_t& count = successorSide ? owner->SuccessorCount : owner->PredecessorCount;
  for (int at = first; at < first + count; ++at) {
    const CLink& entry = *records_.GetLink(at);
    if (entry.Lag != lag || entry.Task != other || entry.Kind != kind) continue;
    // The count drops before the store is called, the same order as in AddLinkHalf, and is put
    // back if the record stays.
    --count;
    if (!records_.RemoveLinkRecord(task, at)) {
      ++count;
      return false;
    }
    return true;
  }
  return false;
}

bool PlanNetwork::AddLink(int from, int to, const LinkValues& values, bool showMessage) {
  // Read before either half goes in, so the loop check is given the revision of the network
  // without the new link.
  const std::uint64_t revisionBefore = records_.GetNetworkRevision();
  if (!AddLinkHalf(from, to, values, true)) return false;
  // The first half is in the table by now and must not stay there without its mirror.
  if (!AddLinkHalf(to, from, values, false)) {
    RemoveLinkHalf(from, to, values.lag, values.kind, true);
    return false;
  }
  // The check runs with both halves in the table; a link that closes a loop is taken out again
  // before the message is shown.
  if (!loopCheck_.NewLinkClosesLoop(records_, from, to, values.kind, revisionBefore)) return true;
  RemoveLink(from, to, values.lag, values.kind);
  if (showMessage) ShowLoopMessage(from, to, values.kind);
  return false;
}

bool PlanNetwork::RemoveLink(int from, int to, std::int32_t lag, std::int32_t kind) {
  // Both removals run before the results are combined: joined directly by &&, a missing successor
  // half would leave the predecessor half behind. True means both were found and removed.
  const bool successorHalf = RemoveLinkHalf(from, to, lag, kind, true);
  const bool predecessorHalf = RemoveLinkHalf(to, from, lag, kind, false);
  return successorHalf && predecessorHalf;
}

// Four halves in two mirrored pairs, kind 4 down and kind 7 up. A refusal undoes only the pair it
// belongs to, so after false the first pair may still be in place. LinkBatch::AddParentChildLinks
// follows the same order to end with the same table.
bool PlanNetwork::AddParentChildLinks(int parent, int child) {
  LinkValues down;
  down.kind = kLinkParentEntry;
  LinkValues up;
  up.kind = kLinkChildEntry;
  if (!AddLinkHalf(parent, child, down, true)) return false;
  if (!AddLinkHalf(child, parent, down, false)) {
    // RemoveLinkHalf matches on lag too, so this 0 has to equal the lag a default LinkValues
    // carries.
    RemoveLinkHalf(parent, child, 0, kLinkParentEntry, true);
    return false;
  }
  if (!AddLinkHalf(child, parent, up, true)) return false;
  if (!AddLinkHalf(parent, child, up, false)) {
    RemoveLinkHalf(child, parent, 0, kLinkChildEntry, true);
    return false;
  }
  return true;
}

// Both indexes must name tasks, as the IDs are read without a check; AddLink gets here only after
// both its halves were accepted.
void PlanNetwork::ShowLoopMessage(int from, int to, std::int32_t kind) {
  const std::string spacedAnd = "  " + LoadResString(kStrAnd) + "  ";
  PromptRequest request;
  request.text = LoadResString(LinkKindString(kind)) + records_.GetTask(from)->ID + spacedAnd +
                 records_.GetTask(to)->ID + LoadResString(kStrWillCauseLoop);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  context_.Prompt().Ask(request);
}

int PlanNetwork::CheckLogicLoops(bool repair) {
  const LogicLoopFinding finding = loopCheck_.CheckNetwork(records_, repair);
  // The loop check only names the link to drop; both its halves are removed here, found by the lag
  // and kind it reports.
  if (finding.result == kLogicLoopRemoved)
    RemoveLink(finding.predecessor, finding.successor, finding.lag, finding.kind);
  return finding.result;
}

// Asks about a link without adding it first, where AddLink puts the link in and then checks.
bool PlanNetwork::LinkClosesLoop(int from, int to, std::int32_t kind) {
  return loopCheck_.FindsLoopFrom(records_, from, to, kind);
}

}  // namespace quel
