// TaskLinks, Links and Link through late-bound calls on the sample plan of
// the headless host: the snapshot order and keys, adding and removing, the
// re-creating puts and what each keeps, and links that moved or went.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <tuple>

#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "tests/automation/tasks/sample_plan_fixture.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/painting/document_paint_plan.h"

namespace quel {
namespace {

// The tests set what the link objects report against the plan's own link records, which the
// helpers below read without going through automation.
class LinkObjectTest : public SamplePlanAutomationTest {
 protected:
  // Takes the plan's zero-based task index, where Item counts from one.
  Ref<Dispatch> TaskObject(int index) { return Object(*tasks_, "Item", {Variant::I4(index + 1)}); }
  // One side of the task's block in the plan's order.
  std::vector<CLink> Entries(int index, bool succeeding) {
    const CTask& task = *Document().GetTask(index);
    // A task's links lie in one run, predecessors first. With FirstLink 10, two predecessors and
    // three successors, the preceding side is 10 to 11 and the succeeding side 12 to 14.
    const int first = task.FirstLink + (succeeding ? task.PredecessorCount : 0);
    const int count = succeeding ? task.SuccessorCount : task.PredecessorCount;
    std::vector<CLink> entries;
    // Copies, so the list stays usable after the plan's links have changed.
    for (int i = 0; i < count; ++i) entries.push_back(*Document().GetLink(first + i));
    return entries;
  }
  std::vector<CLink> LogicEntries(int index, bool succeeding) {
    // Leaves out the links that tie a summary to its children, because the Links collections don't
    // show them.
    std::vector<CLink> logic;
    for (const CLink& link : Entries(index, succeeding))
      if (!IsHierarchyLinkKind(link.Kind)) logic.push_back(link);
    return logic;
  }
  // The first task with at least `count` succeeding logic links.
  int TaskWithSuccessors(std::size_t count) {
    for (int i = 0; i < Document().GetTaskCount(); ++i)
      if (LogicEntries(i, true).size() >= count) return i;
    return -1;
  }
  // The stored link from `from` to `to`, seen from `from`.
  const CLink* Stored(int from, int to) {
    // Entries returns copies, so the match is looked up again to return the plan's own record. If
    // two links of different types run to the same task, the first is returned; if there is none,
    // null. Tests call this again after a put that re-creates the link and don't reuse the old
    // pointer.
    for (const CLink& link : Entries(from, true))
      if (link.Task == to && !IsHierarchyLinkKind(link.Kind)) return Document().GetLink(FindIndex(from, link));
    return nullptr;
  }
  int FindIndex(int from, const CLink& wanted) {
    const CTask& task = *Document().GetTask(from);
    // Searches only the succeeding side and compares whole records, so the wanted link must be
    // unchanged since it was copied. Otherwise the result is -1.
    for (int i = 0; i < task.SuccessorCount; ++i)
      if (*Document().GetLink(task.FirstLink + task.PredecessorCount + i) == wanted)
        return task.FirstLink + task.PredecessorCount + i;
    return -1;
  }
  // A new task at the end of the plan, linked with nothing.
  int UnlinkedTask() {
    EXPECT_EQ(Call(*tasks_, "Add").hr, S_OK);
    // Add without arguments puts the task last, so its index is the count less one.
    return Document().GetTaskCount() - 1;
  }

};

TEST_F(LinkObjectTest, ASideListsItsLinksInReverseOrderUnderExactKeys) {
  // Two links at least, since with a single one the first and the last would be the same and the
  // order would go untested.
  const int index = TaskWithSuccessors(2);
  ASSERT_GE(index, 0);
  const std::vector<CLink> entries = LogicEntries(index, true);
  const Ref<Dispatch> succeeding = Object(*Object(*TaskObject(index), "Links"), "Succeeding");
  EXPECT_EQ(Get(*succeeding, "Count").value, Variant::I4(static_cast<std::int32_t>(entries.size())));
  const Ref<Dispatch> first = Object(*succeeding, "Item", {Variant::I4(1)});
  // The collection runs backwards through the plan's order: with A and then B stored, Item 1 is B
  // and Item 2 is A.
  const CLink& last = entries.back();
  EXPECT_EQ(Get(*first, "Task").value.ObjectValue(), TaskObject(last.Task).Get())
      << "the first member is the plan's last link, and its task the Tasks collection's object";
  EXPECT_EQ(Get(*first, "Lag").value, Variant::I4(last.Lag));
  const std::string otherId = Document().GetTask(last.Task)->ID;
  // Indexed by the link's Kind, so the order matters: 0 is ss, 1 sf, 2 fs and 3 ff. A link of kind
  // 2 to a task with ID A10 has the key "A10,fs".
  const char* const types[] = {"ss", "sf", "fs", "ff"};
  const std::string key = otherId + "," + types[last.Kind];
  EXPECT_EQ(Get(*succeeding, "Item", {Variant::Text(key)}).value.ObjectValue(), first.Get());
  // The type at the end of the key is in small letters, so the capitals differ from the real key
  // even when the ID has no small letters.
  std::string upper = key;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(Get(*succeeding, "Item", {Variant::Text(upper)}).hr, MakeInterfaceError(5000));
  // The same link seen from its other end: the type in the key stays the same, but the ID is now
  // the predecessor's.
  const Ref<Dispatch> preceding = Object(*Object(*TaskObject(last.Task), "Links"), "Preceding");
  EXPECT_EQ(Get(*Object(*preceding, "Item", {Variant::Text(Document().GetTask(index)->ID + "," + types[last.Kind])}),
                "Task")
                .value.ObjectValue(),
            TaskObject(index).Get())
      << "a preceding link's task is the predecessor";
}

TEST_F(LinkObjectTest, ASummarysInternalLinksNeverAppear) {
  for (int i = 0; i < Document().GetTaskCount(); ++i) {
    if (Document().GetTask(i)->TaskType != kTaskSummary) continue;
    // Makes sure there is something to hide. If the summary had no hierarchy links, the counts
    // below would agree without proving anything.
    ASSERT_LT(LogicEntries(i, true).size(), Entries(i, true).size()) << "the summary names its children";
    const Ref<Dispatch> links = Object(*TaskObject(i), "Links");
    for (bool succeeding : {false, true}) {
      const Ref<Dispatch> side = Object(*links, succeeding ? "Succeeding" : "Preceding");
      EXPECT_EQ(Get(*side, "Count").value,
                Variant::I4(static_cast<std::int32_t>(LogicEntries(i, succeeding).size())));
    }
    // The first summary is enough. The failure after the loop is reached only when none was found.
    return;
  }
  FAIL() << "the sample has no summary";
}

TEST_F(LinkObjectTest, AddAppendsAFinishToStartLinkAndRefusesBadOnes) {
  const int index = TaskWithSuccessors(1);
  // With no links of its own, the new task can't cause a duplicate or a loop, so the first
  // refusals come from the arguments alone.
  const int other = UnlinkedTask();
  ASSERT_GE(other, 0);
  const std::string otherId = Document().GetTask(other)->ID;
  const Ref<Dispatch> succeeding = Object(*Object(*TaskObject(index), "Links"), "Succeeding");
  // Taken before the calls that are refused, so that the new link being found at count + 1 also
  // shows that they added nothing.
  const auto count = static_cast<std::int32_t>(Get(*succeeding, "Count").value.IntValue());
  const InvokeResult unknown = Call(*succeeding, "Add", {Variant::Text("NO SUCH TASK"), Variant::I4(2)});
  EXPECT_EQ(unknown.hr, MakeInterfaceError(5562));
  EXPECT_EQ(unknown.error->description, "Error - The task name is not valid.");
  // Link types run from 0 to 3, so 4 is the first one too high. The next call has a valid type but
  // a lag type of 2, where 0 and 1 are the ones used.
  EXPECT_EQ(Call(*succeeding, "Add", {Variant::Text(otherId), Variant::I4(4)}).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Call(*succeeding, "Add", {Variant::Text(otherId), Variant::I4(2), Variant::I4(0), Variant::I4(2)}).hr,
            MakeInterfaceError(5001));
  Document().SetModifiedFlag(false);
  const InvokeResult added = Call(*succeeding, "Add",
                                  {Variant::Text(otherId), Variant::I4(2), Variant::I4(5), Variant::I4(0), Variant::I4(7)});
  ASSERT_EQ(added.hr, S_OK);
  EXPECT_TRUE(Document().IsModified());
  // The new link goes to the end of the collection that added it. A collection read afterwards
  // lists the plan's links backwards, so there its position can differ.
  EXPECT_EQ(Get(*succeeding, "Item", {Variant::I4(count + 1)}).value.ObjectValue(), added.value.ObjectValue())
      << "Add appends";
  const CLink* stored = Stored(index, other);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Kind, kLinkFinishToStart);
  EXPECT_EQ(stored->Lag, 5);
  // The 7 given as fifth argument doesn't show up here.
  EXPECT_EQ(stored->Category, 0) << "a new link has category 0";
  // The stored link has lag 5 and this call gives none, yet it counts as the same link: the two
  // tasks and the type decide.
  const InvokeResult twice = Call(*succeeding, "Add", {Variant::Text(otherId), Variant::I4(2)});
  EXPECT_EQ(twice.hr, MakeInterfaceError(5153)) << "a duplicate";
  EXPECT_EQ(twice.error->description, "Error - Link cannot be added.");
  // The link from index to other exists, so one from other back to index would close a circle.
  const Ref<Dispatch> back = Object(*Object(*TaskObject(other), "Links"), "Succeeding");
  EXPECT_EQ(Call(*back, "Add", {Variant::Text(Document().GetTask(index)->ID), Variant::I4(2)}).hr,
            MakeInterfaceError(5153))
      << "a loop";
  EXPECT_EQ(Get(*back, "Count").value, Variant::I4(0)) << "nothing added by a refusal";
}

TEST_F(LinkObjectTest, PutsAreRangedAndKeepWhatTheyDoNotChange) {
  const int index = TaskWithSuccessors(1);
  const Ref<Dispatch> link = Object(*Object(*Object(*TaskObject(index), "Links"), "Succeeding"), "Item",
                                    {Variant::I4(1)});
  // Item 1 is the last link in the plan's order, hence back(). The task is noted now because the
  // puts below may re-create the link, while its far end stays the same.
  const int other = LogicEntries(index, true).back().Task;
  struct LinkPutCase {
    const char* member;
    Variant value;
    HRESULT hr;
  };
  // The rows run in order on one link, so accepted puts add up. At the end the category is 255,
  // the calendar is none and the ignore flag is set, which is the state the checks below expect to
  // be kept.
  const LinkPutCase cases[] = {
      {"LinkCategory", Variant::I4(256), MakeInterfaceError(5001)},
      {"LinkCategory", Variant::I4(-1), MakeInterfaceError(5001)},
      {"LinkCategory", Variant::I4(255), S_OK},
      {"LinkType", Variant::I4(7), MakeInterfaceError(5001)},
      {"LagType", Variant::I4(2), MakeInterfaceError(5001)},
      {"Calendar", Variant::Text("<default>"), MakeInterfaceError(5702)},
      {"Calendar", Variant::Text("No such calendar"), MakeInterfaceError(5702)},
      {"Calendar", Variant::Text("<No Calendar>"), S_OK},
      {"Ignore", Variant::Bool(true), S_OK},
  };
  for (const LinkPutCase& row : cases) EXPECT_EQ(Put(*link, row.member, row.value).hr, row.hr) << row.member;
  const InvokeResult missing = Put(*link, "Calendar", Variant::Text("<default>"));
  EXPECT_EQ(missing.error->description, "Error - The calendar does not exist.");
  const std::vector<std::string> calendars = Document().GetCalendarNames();
  ASSERT_FALSE(calendars.empty());
  // Turns the case of each letter round, so the name differs from the stored one however that is
  // written. Calendar names must match exactly.
  std::string otherCase = calendars.front();
  for (char& c : otherCase) c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
  EXPECT_EQ(Put(*link, "Calendar", Variant::Text(otherCase)).hr, MakeInterfaceError(5702));
  EXPECT_EQ(Get(*link, "Ignore").value, Variant::Bool(true)) << "reads -1";

  ASSERT_EQ(Put(*link, "Lag", Variant::I4(3)).hr, S_OK);
  const CLink* stored = Stored(index, other);
  ASSERT_NE(stored, nullptr);
  // The ignore flag is stored as -1, the COM value for true. A LagCalendar of -1 is what "<No
  // Calendar>" left, and the lag type stays 0 for a plain value.
  EXPECT_EQ(std::make_tuple(stored->Lag, stored->Category, stored->Ignore, stored->LagCalendar, int{stored->LagType}),
            std::make_tuple(3, 255, std::int16_t{-1}, -1, 0))
      << "a value lag keeps category, ignore flag and calendar";
  ASSERT_EQ(Put(*link, "LagPercent", Variant::R8(50)).hr, S_OK);
  // Fetched again, since the record may have been replaced by the put. Putting a percentage also
  // turns the lag type from 0 to 1.
  stored = Stored(index, other);
  EXPECT_EQ(std::make_tuple(stored->LagPercent, stored->Category, stored->Ignore, stored->LagCalendar,
                            int{stored->LagType}),
            std::make_tuple(50.0, 255, std::int16_t{-1}, -1, 1))
      << "a percentage lag keeps them too";
  ASSERT_EQ(Put(*link, "LinkType", Variant::I4(0)).hr, S_OK);
  EXPECT_EQ(Get(*link, "LinkType").value, Variant::I4(0)) << "the same object follows its new type";
  stored = Stored(index, other);
  EXPECT_EQ(std::make_tuple(stored->Kind, stored->Category, stored->Ignore, stored->LagCalendar),
            std::make_tuple(0, 255, std::int16_t{-1}, -1));
  // The same word in small letters was refused above. With this spelling the calendar goes from -1
  // to 0.
  ASSERT_EQ(Put(*link, "Calendar", Variant::Text("<Default>")).hr, S_OK);
  EXPECT_EQ(Stored(index, other)->LagCalendar, 0);
}

// A put brings the link ends of the link's two tasks up to date, and every
// other task's stay what a whole-plan count gives.
TEST_F(LinkObjectTest, LinkEndsAfterEachPutMatchAWholePlanCount) {
  const int index = TaskWithSuccessors(1);
  const Ref<Dispatch> link = Object(*Object(*Object(*TaskObject(index), "Links"), "Succeeding"), "Item",
                                    {Variant::I4(1)});
  // The link ends of all tasks in plan order, so that a wrong change to a task the link doesn't
  // touch is noticed as well.
  const auto ends = [this] {
    std::vector<std::int32_t> all;
    for (int t = 0; t < Document().GetTaskCount(); ++t) all.push_back(Document().GetTask(t)->LinkEnds);
    return all;
  };
  // Each put starts from what the one before left: the link is ignored and counted again, and
  // takes the types 3, 0 and 1 in turn.
  const std::pair<const char*, Variant> puts[] = {{"Ignore", Variant::Bool(true)}, {"LinkType", Variant::I4(3)},
                                                  {"Ignore", Variant::Bool(false)}, {"LinkType", Variant::I4(0)},
                                                  {"LinkCategory", Variant::I4(4)}, {"LinkType", Variant::I4(1)}};
  for (const auto& [member, value] : puts) {
    ASSERT_EQ(Put(*link, member, value).hr, S_OK) << member;
    // Has to be read before the recount, which overwrites the values; read after it, the recount
    // would be compared with itself. The recount also means that a mistake by one put isn't
    // carried into the next.
    const std::vector<std::int32_t> afterPut = ends();
    Document().UpdateTaskLinkEnds(-1);
    EXPECT_EQ(afterPut, ends()) << member;
  }
}

TEST_F(LinkObjectTest, DrivingFollowsTheFloat) {
  const int index = TaskWithSuccessors(1);
  const Ref<Dispatch> link = Object(*Object(*Object(*TaskObject(index), "Links"), "Succeeding"), "Item",
                                    {Variant::I4(1)});
  const CLink last = LogicEntries(index, true).back();
  // Points into the plan, so the loop can set the float directly without scheduling. No link is
  // added or removed meanwhile, so the pointer holds.
  CLink* stored = Document().GetLink(FindIndex(index, last));
  // A link drives when its float is zero or less: 0 and -4 do, 3 doesn't. Each read sees the value
  // just stored, so the link object keeps no copy.
  for (const auto& [relativeFloat, driving] : {std::pair{0, true}, std::pair{-4, true}, std::pair{3, false}}) {
    stored->RelativeFloat = relativeFloat;
    EXPECT_EQ(Get(*link, "Driving").value, Variant::Bool(driving)) << relativeFloat;
    EXPECT_EQ(Get(*link, "Float").value, Variant::I4(relativeFloat));
  }
}

TEST_F(LinkObjectTest, ARefusedRecreationPutsTheOldLinkBack) {
  const int index = TaskWithSuccessors(1);
  const CLink existing = LogicEntries(index, true).back();
  const std::string otherId = Document().GetTask(existing.Task)->ID;
  const Ref<Dispatch> succeeding = Object(*Object(*TaskObject(index), "Links"), "Succeeding");
  // A second link between the same two tasks is accepted if its type differs. Where the existing
  // link is finish-to-start the new one is start-to-start, and where it is start-to-start the new
  // one is finish-to-finish.
  const int freeType = existing.Kind == kLinkStartToStart ? kLinkFinishToFinish : kLinkStartToStart;
  const InvokeResult added = Call(*succeeding, "Add", {Variant::Text(otherId), Variant::I4(freeType), Variant::I4(2)});
  ASSERT_EQ(added.hr, S_OK);
  const Ref<Dispatch> link(added.value.ObjectValue());
  // A new link has category 0, so a 9 read at the end shows that the old link came back whole and
  // not as a plain new one.
  ASSERT_EQ(Put(*link, "LinkCategory", Variant::I4(9)).hr, S_OK);
  const std::size_t links = LogicEntries(index, true).size();
  // This type would make the link equal to the existing one between the two tasks. Changing the
  // type re-creates the link, so a refusal has to leave the old one in place with its type,
  // category and lag.
  const InvokeResult duplicate = Put(*link, "LinkType", Variant::I4(existing.Kind));
  EXPECT_EQ(duplicate.hr, MakeInterfaceError(5153));
  EXPECT_EQ(LogicEntries(index, true).size(), links) << "no link lost";
  EXPECT_EQ(Get(*link, "LinkType").value, Variant::I4(freeType)) << "the object keeps its link";
  EXPECT_EQ(Get(*link, "LinkCategory").value, Variant::I4(9));
  EXPECT_EQ(Get(*link, "Lag").value, Variant::I4(2));
}

TEST_F(LinkObjectTest, ALinkFollowsTasksThatMovedAndFailsOnceRemoved) {
  const int index = TaskWithSuccessors(1);
  const Ref<Dispatch> links = Object(*TaskObject(index), "Links");
  // Two collections of the same side, so that one can remove the link while the other and its
  // member still refer to it.
  const Ref<Dispatch> one = Object(*links, "Succeeding");
  const Ref<Dispatch> two = Object(*links, "Succeeding");
  EXPECT_NE(one.Get(), two.Get()) << "each read is a collection of its own";
  const Ref<Dispatch> link = Object(*two, "Item", {Variant::I4(1)});
  const std::int64_t lag = Get(*link, "Lag").value.IntValue();
  CTask inserted;
  // Inserted at row 0, which raises the index of every task by one. A link object that went by the
  // old indexes would now look at the wrong tasks.
  ASSERT_TRUE(Document().InsertTaskAt(Document().NewTaskFromDefault(inserted, ""), 0));
  EXPECT_EQ(Get(*link, "Lag").value.IntValue(), lag) << "both ends moved down one row";
  Document().SetModifiedFlag(false);
  ASSERT_EQ(Call(*one, "Remove", {Variant::I4(1)}).hr, S_OK);
  EXPECT_TRUE(Document().IsModified());
  const InvokeResult gone = Get(*link, "Lag");
  EXPECT_EQ(gone.hr, MakeInterfaceError(5540));
  EXPECT_EQ(gone.error->description, "Error - This link is no longer valid.");
  // The second collection still lists the member, so the position is found and the error is the
  // link's own, 5540. A position beyond the list, as in the next call, gives 5000.
  EXPECT_EQ(Call(*two, "Remove", {Variant::I4(1)}).hr, MakeInterfaceError(5540)) << "its member is gone";
  EXPECT_EQ(Call(*one, "Remove", {Variant::I4(99)}).hr, MakeInterfaceError(5000));
}

TEST_F(LinkObjectTest, ChangesOfShapeAreRefusedDuringARiskAnalysis) {
  const int index = TaskWithSuccessors(1);
  // Made before the flag is set. Since it has no links, the add below can be refused for no other
  // reason than the analysis.
  const int other = UnlinkedTask();
  const Ref<Dispatch> succeeding = Object(*Object(*TaskObject(index), "Links"), "Succeeding");
  const Ref<Dispatch> link = Object(*succeeding, "Item", {Variant::I4(1)});
  // Sets the state only; no analysis is started. The flag is cleared again at the end, before the
  // fixture takes the plan down.
  Document().SetRiskRunning(true);
  EXPECT_EQ(Put(*link, "LagType", Variant::I4(1)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*link, "LinkType", Variant::I4(0)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*succeeding, "Add", {Variant::Text(Document().GetTask(other)->ID), Variant::I4(2)}).hr,
            MakeInterfaceError(5005));
  EXPECT_EQ(Call(*succeeding, "Remove", {Variant::I4(1)}).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*link, "Lag", Variant::I4(1)).hr, S_OK) << "a lag is an input the run may change";
  Document().SetRiskRunning(false);
}

TEST_F(LinkObjectTest, TheGanttChartDrawsTheLinksTheCollectionLists) {
  const int index = TaskWithSuccessors(1);
  const int other = UnlinkedTask();
  const Ref<Dispatch> succeeding = Object(*Object(*TaskObject(index), "Links"), "Succeeding");
  const Ref<Dispatch> added(Call(*succeeding, "Add", {Variant::Text(Document().GetTask(other)->ID), Variant::I4(2),
                                                      Variant::I4(5)})
                                .value.ObjectValue());
  // Done before the chart is built, so the chart has to show the link as the put left it, with a
  // percentage in place of the lag of 5.
  ASSERT_EQ(Put(*added, "LagPercent", Variant::R8(50)).hr, S_OK);
  std::vector<int> visible(static_cast<std::size_t>(Document().GetTaskCount()));
  // Every task is visible, in plan order, so row and task index are the same.
  std::iota(visible.begin(), visible.end(), 0);
  BarchartRows rows;
  rows.Rebuild(visible, Document().GetTaskCount());
  const DocumentPaintPlan chart(Document(), rows, nullptr);
  // Each link as its other task, type and percentage.
  std::vector<std::string> drawn;
  for (int i = 0; i < chart.SuccessorLinkCount(index); ++i) {
    const CLink& link = chart.SuccessorLink(index, i);
    // The chart's list holds hierarchy links too, which the collection leaves out, so they are
    // skipped before comparing.
    if (!IsHierarchyLinkKind(link.Kind))
      drawn.push_back(Document().GetTask(link.Task)->ID + " " + std::to_string(link.Kind) + " " +
                      std::to_string(link.LagPercent));
  }
  // Brings the chart's list, which is in the plan's order, into the order of a newly read
  // collection.
  std::reverse(drawn.begin(), drawn.end());
  // Read again because the first collection has the added link at its end, not where the reversed
  // order puts it.
  const Ref<Dispatch> fresh = Object(*Object(*TaskObject(index), "Links"), "Succeeding");
  std::vector<std::string> listed;
  for (std::int32_t i = 1; i <= Get(*fresh, "Count").value.IntValue(); ++i) {
    const Ref<Dispatch> link = Object(*fresh, "Item", {Variant::I4(i)});
    // Built like the drawn entries, with to_string for the percentage on both sides, so equal
    // values give equal text: 50 becomes "50.000000".
    listed.push_back(Get(*Object(*link, "Task"), "ID").value.TextValue() + " " +
                     std::to_string(Get(*link, "LinkType").value.IntValue()) + " " +
                     std::to_string(Get(*link, "LagPercent").value.RealValue()));
  }
  EXPECT_EQ(listed, drawn) << "the collection is the chart's list read backwards";
  // Equal lists could both lack the new link, so it is looked for by itself and must occur exactly
  // once, with type 2.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), Document().GetTask(other)->ID + " 2 " + std::to_string(50.0)), 1)
      << "the added link with its percentage";
}

}  // namespace
}  // namespace quel
