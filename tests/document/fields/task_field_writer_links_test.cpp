// Writing a task's preceding tasks (fields 51 and 168) and succeeding tasks
// (field 52) as one list text.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/fields/task_field_writer_links.h"
#include "document/string_ids.h"
#include "model/records/link_record.h"
#include "model/links/plan_network.h"
#include "model/string_ids.h"
#include "platform/profile/profile.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/fields/task_field_writer_fixture.h"

namespace quel {

namespace {

constexpr int kPredecessors = 51;
constexpr int kSuccessors = 52;
constexpr int kLinkCategory = 168;

// Field 168 falls on the predecessor side with 51, so the tests below expect the same links from
// both.
bool IsSuccessorField(int field) { return field == kSuccessors; }

// Every link record and every task's block, to see that nothing moved.
struct NetworkState {
  // Held by value, so that later writes to the plan cannot alter a snapshot already taken.
  std::vector<CLink> links;
  // For each task its FirstLink, predecessor count and successor count, in that order.
  std::vector<std::array<int, 3>> blocks;
  bool operator==(const NetworkState&) const = default;
};

// Each link is stored twice: a successor half in the block of the task it starts from and a
// predecessor half in the block of the task it ends at, each naming the other task. The helpers
// below read one side of a block or find one half, so the tests can check that both halves agree
// after a write.
class LinkListWriter : public TaskFieldWriterTest {
 protected:
  LinkListWriter() {
    // Values are compared after the write; no time analysis in between.
    document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  }

  // Takes the kind before the lag, whereas AddLink takes the lag first; mind the order when
  // passing both.
  bool Link(int from, int to, int kind = kLinkFinishToStart, int lag = 0) {
    return document->AddLink(from, to, lag, kind, false);
  }
  // A link of the field's side between the written task and `other`.
  bool SideLink(int field, int task, int other, int kind = kLinkFinishToStart) {
    // For the successor field the written task starts the link; for the predecessor fields the
    // other task does. This lets one test body serve both sides.
    return IsSuccessorField(field) ? Link(task, other, kind) : Link(other, task, kind);
  }

  // The logic entries of one side as "ID:kind", in list order.
  std::vector<std::string> Entries(int task, bool successors) const {
    // The block holds the predecessors first. With FirstLink 10, two predecessors and three
    // successors, the predecessors are records 10 and 11 and the successors 12 to 14.
    const CTask& owner = *document->GetTask(task);
    const int first = successors ? owner.FirstLink + owner.PredecessorCount : owner.FirstLink;
    const int count = successors ? owner.SuccessorCount : owner.PredecessorCount;
    std::vector<std::string> entries;
    for (int at = first; at < first + count; ++at) {
      const CLink& link = *document->GetLink(at);
      // Summary and child entries share the block and its counts with the logic links, so they
      // have to be skipped by kind. In the texts made here, 2 is finish to start and 0 is start to
      // start.
      if (IsHierarchyLinkKind(link.Kind)) continue;
      entries.push_back(document->GetTask(link.Task)->ID + ":" + std::to_string(link.Kind));
    }
    return entries;
  }
  std::vector<std::string> SideEntries(int field, int task) const { return Entries(task, IsSuccessorField(field)); }

  // How many entries of the side are hierarchy entries.
  int HierarchyEntries(int task, bool successors) const {
    const CTask& owner = *document->GetTask(task);
    const int first = successors ? owner.FirstLink + owner.PredecessorCount : owner.FirstLink;
    const int count = successors ? owner.SuccessorCount : owner.PredecessorCount;
    int hierarchy = 0;
    // Adds one for each hierarchy entry, the truth value counting as 0 or 1.
    for (int at = first; at < first + count; ++at) hierarchy += IsHierarchyLinkKind(document->GetLink(at)->Kind);
    return hierarchy;
  }

  // The successor half on `from` naming `to`; null when there is none.
  const CLink* SuccessorHalf(int from, int to, int kind) const {
    // The pointer goes into the document's link records. A write replaces the links of a side, so
    // look the half up again afterwards and do not keep the pointer.
    const CTask& owner = *document->GetTask(from);
    const int first = owner.FirstLink + owner.PredecessorCount;
    for (int at = first; at < first + owner.SuccessorCount; ++at) {
      const CLink* link = document->GetLink(at);
      if (link->Task == to && link->Kind == kind) return link;
    }
    return nullptr;
  }
  // The predecessor half on `to` naming `from`.
  const CLink* PredecessorHalf(int from, int to, int kind) const {
    const CTask& owner = *document->GetTask(to);
    for (int at = owner.FirstLink; at < owner.FirstLink + owner.PredecessorCount; ++at) {
      const CLink* link = document->GetLink(at);
      if (link->Task == from && link->Kind == kind) return link;
    }
    return nullptr;
  }

  // Both halves of the link from `from` to `to` exist and carry the lag.
  void ExpectLagOnBothHalves(int from, int to, int kind, int lag) const {
    // Inside a helper a failed ASSERT leaves just the helper, so the calling test goes on; the
    // null checks still protect the two reads below.
    const CLink* successorHalf = SuccessorHalf(from, to, kind);
    const CLink* predecessorHalf = PredecessorHalf(from, to, kind);
    ASSERT_NE(successorHalf, nullptr);
    ASSERT_NE(predecessorHalf, nullptr);
    EXPECT_EQ(successorHalf->Lag, lag);
    EXPECT_EQ(predecessorHalf->Lag, lag);
  }

  // Copies the records in storage order, so a link that merely moved to another slot counts as a
  // difference too.
  NetworkState State() const {
    NetworkState state;
    for (int i = 0; i < document->GetRecords().GetLinkCount(); ++i) state.links.push_back(*document->GetLink(i));
    for (int t = 0; t < document->GetTaskCount(); ++t) {
      const CTask& task = *document->GetTask(t);
      state.blocks.push_back({task.FirstLink, task.PredecessorCount, task.SuccessorCount});
    }
    return state;
  }

  // Strict is the sixth argument. With 1, a named task that cannot be found or made refuses the
  // whole write; with 0 that entry is left out.
  int WriteStrict(int task, int field, const std::string& text, int strict, bool show = false) {
    return document->SetTaskField(task, field, nullptr, text, show, strict);
  }
  // Hides the fixture's Day, which parses a date. Here it is the number of sub-units in a working
  // day, so a lag of 2d is 2 * Day().
  int Day() const { return document->SubUnitsPerDay(); }
};

// ---- Replacing the links of a side ----------------------------------------------

TEST_F(LinkListWriter, EmptyTextRemovesTheLogicLinksOfItsSideAndKeepsTheSummaryLinks) {
  // The plan is shared by the three rounds, so the field number is added to each ID to keep the
  // tasks of one round apart from the others.
  for (const int field : {kPredecessors, kLinkCategory, kSuccessors}) {
    const std::string n = std::to_string(field);
    const int parent = Add("P" + n);
    const int task = Add("T" + n);
    const int a = Add("A" + n);
    const int b = Add("B" + n);
    const int c = Add("C" + n);
    const int d = Add("D" + n);
    // Joining parent and child gives each of them one hierarchy entry on both sides, which is why
    // the counts below are 1 and 1.
    ASSERT_TRUE(document->AddParentChildLinks(parent, task));
    ASSERT_TRUE(Link(a, task));
    ASSERT_TRUE(Link(b, task, kLinkStartToStart));
    ASSERT_TRUE(Link(task, c));
    ASSERT_TRUE(Link(task, d, kLinkFinishToFinish));
    // This link does not touch the written task. It shares its ends A and C with links that do, so
    // it shows whether removing those takes a neighbour along.
    ASSERT_TRUE(Link(a, c));

    EXPECT_EQ(Write(task, field, ""), 0) << field;
    const bool successors = IsSuccessorField(field);
    EXPECT_TRUE(Entries(task, successors).empty()) << field;
    // The other side and the hierarchy entries on both sides stay.
    EXPECT_EQ(Entries(task, !successors).size(), 2U) << field;
    EXPECT_EQ(HierarchyEntries(task, false), 1) << field;
    EXPECT_EQ(HierarchyEntries(task, true), 1) << field;
    // Both halves of each removed link are gone; other links stay.
    if (successors) {
      // C has lost the half that named T and keeps the one that names A.
      EXPECT_EQ(Entries(c, false), std::vector<std::string>{"A" + n + ":2"}) << field;
      EXPECT_TRUE(Entries(d, false).empty()) << field;
      // AddLink puts a new link at the front of its side: A to C was added after A to T and so is
      // listed first.
      EXPECT_EQ(Entries(a, true), (std::vector<std::string>{"C" + n + ":2", "T" + n + ":2"})) << field;
    } else {
      EXPECT_EQ(Entries(a, true), std::vector<std::string>{"C" + n + ":2"}) << field;
      EXPECT_TRUE(Entries(b, true).empty()) << field;
      EXPECT_EQ(Entries(c, false), (std::vector<std::string>{"A" + n + ":2", "T" + n + ":2"})) << field;
    }
  }
}

// Children are held among the successors of the summary, so clearing that side by its count alone
// would detach them. Only the link to N may go.
TEST_F(LinkListWriter, EmptySuccessorTextOnASummaryKeepsItsChildren) {
  const int parent = Add("P");
  const int child = Add("C");
  const int next = Add("N");
  ASSERT_TRUE(document->AddParentChildLinks(parent, child));
  ASSERT_TRUE(Link(parent, next));
  EXPECT_EQ(Write(parent, kSuccessors, ""), 0);
  EXPECT_TRUE(Entries(parent, true).empty());
  EXPECT_EQ(HierarchyEntries(parent, true), 1);
  EXPECT_EQ(HierarchyEntries(parent, false), 1);
}

// Covers a kind without a lag, a kind with a fixed lag and a bare percentage, which takes the
// default finish to start. The reader leaves out that default kind and a zero lag, so the text
// must come back with nothing added.
TEST_F(LinkListWriter, AReadTextWritesBackToTheSameLinks) {
  for (const int field : {kPredecessors, kLinkCategory, kSuccessors}) {
    const std::string n = std::to_string(field);
    const int task = Add("T" + n);
    const int a100 = Add("A100_" + n);
    const int a200 = Add("A200_" + n);
    const int a300 = Add("A300_" + n);
    const std::string text = "A100_" + n + "[ss];A200_" + n + "[ff;2d];A300_" + n + "[50%]";

    EXPECT_EQ(Write(task, field, text), 0) << field;
    // The reader shows the lag in the plan's duration format.
    const std::string read = "A100_" + n + "[ss];A200_" + n + "[ff;" + document->FormatDuration(2 * Day(), false) +
                             "];A300_" + n + "[50%]";
    // Field 168 is read back through 51, as both show the same predecessor links.
    EXPECT_EQ(Read(IsSuccessorField(field) ? kSuccessors : kPredecessors, task), read) << field;

    const bool successors = IsSuccessorField(field);
    // Looks in the written task's own block, on whichever side the field names.
    const auto half = [&](int other, int kind) {
      return successors ? SuccessorHalf(task, other, kind) : PredecessorHalf(other, task, kind);
    };
    const CLink* startToStart = half(a100, kLinkStartToStart);
    const CLink* finishToFinish = half(a200, kLinkFinishToFinish);
    const CLink* finishToStart = half(a300, kLinkFinishToStart);
    ASSERT_NE(startToStart, nullptr) << field;
    ASSERT_NE(finishToFinish, nullptr) << field;
    ASSERT_NE(finishToStart, nullptr) << field;
    EXPECT_EQ(startToStart->Lag, 0) << field;
    EXPECT_EQ(finishToFinish->Lag, 2 * Day()) << field;
    EXPECT_EQ(finishToStart->LagType, kLagAsPercent) << field;
    EXPECT_DOUBLE_EQ(finishToStart->LagPercent, 50.0) << field;

    // Written again, the text gives the same links.
    const std::vector<std::string> entries = Entries(task, successors);
    EXPECT_EQ(Write(task, field, Read(successors ? kSuccessors : kPredecessors, task)), 0) << field;
    EXPECT_EQ(Entries(task, successors), entries) << field;
    EXPECT_EQ(Read(successors ? kSuccessors : kPredecessors, task), read) << field;
    // Looked up anew, because the second write removed the links and added them again.
    const CLink* rewritten = half(a200, kLinkFinishToFinish);
    ASSERT_NE(rewritten, nullptr) << field;
    EXPECT_EQ(rewritten->Lag, 2 * Day()) << field;
  }
}

// The order comes from the text and not from the links that were there. A is already linked, yet
// "C;A[ss];B" puts it second and changes its kind from 2 to 0; the second text then drops it.
// Since AddLink itself puts a new link in front, adding the entries one by one from the start of
// the text would reverse the list.
TEST_F(LinkListWriter, NewEntriesFollowTheOrderOfTheText) {
  for (const int field : {kPredecessors, kSuccessors}) {
    const std::string n = std::to_string(field);
    const int task = Add("T" + n);
    const int a = Add("A" + n);
    Add("B" + n);
    Add("C" + n);
    ASSERT_TRUE(SideLink(field, task, a));
    const std::string c = "C" + n, a_ = "A" + n, b = "B" + n;

    EXPECT_EQ(Write(task, field, c + ";" + a_ + "[ss];" + b), 0) << field;
    EXPECT_EQ(SideEntries(field, task), (std::vector<std::string>{c + ":2", a_ + ":0", b + ":2"})) << field;
    EXPECT_EQ(Write(task, field, b + ";" + c), 0) << field;
    EXPECT_EQ(SideEntries(field, task), (std::vector<std::string>{b + ":2", c + ":2"})) << field;
  }
}

// A text that removes the side's links and adds them again keeps what each
// half of a link to the same task held at offset 28, also when the type
// changed; a new link has the default link's.
TEST_F(LinkListWriter, LinksAddedAgainKeepTheNumbersOfBothHalves) {
  // Both halves get different numbers, so a write that mixes up the halves or loses one of them
  // shows up below.
  for (const int field : {kPredecessors, kSuccessors}) {
    const std::string n = std::to_string(field);
    const int task = Add("T" + n);
    const int a = Add("A" + n);
    const int b = Add("B" + n);
    const int c = Add("C" + n);
    ASSERT_TRUE(SideLink(field, task, a));
    ASSERT_TRUE(SideLink(field, task, b));
    const bool successors = IsSuccessorField(field);
    // Turns the field's side into the start and end of the link: for field 52 the link runs from
    // the written task to the other one, for field 51 the other way round.
    const auto halves = [&](int other, int kind) {
      const int start = successors ? task : other;
      const int end = successors ? other : task;
      return std::pair{SuccessorHalf(start, end, kind), PredecessorHalf(start, end, kind)};
    };
    // Written as the file reader does, through the records' writable access
    // to the half's slot in its task's block.
    const auto setNumber = [&](int other, bool successorHalf, std::int32_t number) {
      // Finds whose block holds the wanted half. For field 52 the successor half lies with the
      // written task and the predecessor half with the other task; for field 51 it is the reverse.
      // Comparing the two flags covers all four cases.
      const int owner = successorHalf == successors ? task : other;
      const int named = owner == task ? other : task;
      const CTask& record = *document->GetTask(owner);
      const int first = successorHalf ? record.FirstLink + record.PredecessorCount : record.FirstLink;
      const int count = successorHalf ? record.SuccessorCount : record.PredecessorCount;
      // There is one link between these two tasks at this point, so matching on the task alone
      // finds a single slot.
      for (int at = first; at < first + count; ++at)
        if (document->GetLink(at)->Task == named) document->GetRecords().GetLink(at)->Reserved28 = number;
    };
    // Task A gets 11 on its successor half and 12 on its predecessor half, task B 21 and 22.
    for (const auto& [other, number] : {std::pair{a, 10}, std::pair{b, 20}}) {
      setNumber(other, true, number + 1);
      setNumber(other, false, number + 2);
    }
    // B changes from finish to start to start to start and still keeps 21 and 22: the old numbers
    // are matched by task and not by kind. C had no link before, so both its halves carry -1.
    ASSERT_EQ(Write(task, field, "C" + n + ";B" + n + "[ss];A" + n), 0) << field;
    const struct {
      int other;
      int kind;
      std::int32_t successorNumber;
      std::int32_t predecessorNumber;
    } expected[] = {{a, kLinkFinishToStart, 11, 12}, {b, kLinkStartToStart, 21, 22}, {c, kLinkFinishToStart, -1, -1}};
    for (const auto& link : expected) {
      const auto [successorHalf, predecessorHalf] = halves(link.other, link.kind);
      ASSERT_NE(successorHalf, nullptr) << field;
      ASSERT_NE(predecessorHalf, nullptr) << field;
      EXPECT_EQ(successorHalf->Reserved28, link.successorNumber) << field << " " << link.other;
      EXPECT_EQ(predecessorHalf->Reserved28, link.predecessorNumber) << field << " " << link.other;
    }
  }
}

// The parts in brackets are kind, lag, calendar, category and the word for an ignored link, in
// that order. "<No Calendar>" is stored as -1, and the space before "Ignored" does no harm.
TEST_F(LinkListWriter, LinkValuesComeFromTheEntry) {
  const int task = Add("T");
  const int a = Add("A");
  EXPECT_EQ(Write(task, kPredecessors, "A[ss;1d;<No Calendar>;3; Ignored]"), 0);
  const CLink* link = PredecessorHalf(a, task, kLinkStartToStart);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Lag, Day());
  EXPECT_EQ(link->LagCalendar, -1);
  EXPECT_EQ(link->Category, 3);
  EXPECT_NE(link->Ignore, 0);
  // The other half holds the same values.
  const CLink* otherHalf = SuccessorHalf(a, task, kLinkStartToStart);
  ASSERT_NE(otherHalf, nullptr);
  // The halves differ in the task they name and in nothing else, so with that one field replaced
  // the whole records can be compared.
  CLink other = *otherHalf;
  EXPECT_EQ(other.Task, task);
  other.Task = a;
  EXPECT_EQ(other, *link);
}

// The minus sign belongs to the lag, so two days back gives -2 * Day() and the link stays finish
// to start.
TEST_F(LinkListWriter, NegativeLagsAreRead) {
  const int task = Add("T");
  const int a = Add("A");
  EXPECT_EQ(Write(task, kSuccessors, "A[fs;-2d]"), 0);
  const CLink* link = SuccessorHalf(task, a, kLinkFinishToStart);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Lag, -2 * Day());
}

// A single part that is not a known kind is taken as the lag: "A[zz]" becomes a finish to start
// link with the lag text "ZZ". As that is no duration either, the lag is 0 and the write still
// succeeds without a message.
TEST_F(LinkListWriter, ALagTextTheDurationParserRefusesGivesLagZero) {
  const struct {
    const char* text;
    const char* lag;
    int kind;
  } kCases[] = {{"A[ss;abc]", "abc", kLinkStartToStart},
                {"A[zz]", "ZZ", kLinkFinishToStart},
                {"A[ff;2q]", "2q", kLinkFinishToFinish}};
  const int a = Add("A");
  int n = 0;
  for (const auto& c : kCases) {
    const int task = Add("T" + std::to_string(++n));
    int subUnits = 0;
    // Checks the premise first: the lag text really is one that the duration parser refuses, so
    // the 0 below cannot be a value it read.
    ASSERT_FALSE(document->ParseDurationOnCalendar(subUnits, c.lag, true, false, document->GetStandardCalendar()))
        << c.lag;
    EXPECT_EQ(Write(task, kPredecessors, c.text), 0) << c.text;
    const CLink* link = PredecessorHalf(a, task, c.kind);
    ASSERT_NE(link, nullptr) << c.text;
    EXPECT_EQ(link->Lag, 0) << c.text;
    EXPECT_TRUE(test.Prompt().Shown().empty()) << c.text;
  }
}

// ---- Refusals before anything changes --------------------------------------------

TEST_F(LinkListWriter, AMonitorTaskRefusesEveryLinkField) {
  const int monitor = Add("M", 0, kTaskMonitor);
  const int a = Add("A");
  // Adding the link directly works, as the refusal belongs to the field and not to the link. With
  // a link present, the empty text below would show if it removed something.
  ASSERT_TRUE(Link(a, monitor));
  const NetworkState before = State();
  for (const int field : {kPredecessors, kLinkCategory, kSuccessors}) {
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(monitor, field, "A"), 1) << field;
    EXPECT_EQ(LastError(), LoadResString(kStrItemNotAllowed)) << field;
    EXPECT_EQ(Write(monitor, field, ""), 1) << field;
    EXPECT_EQ(State(), before) << field;
  }
}

// With two parts the first must be a kind, so "A[xx;1d]" is an error, whereas a lone unknown part
// is read as a lag. The other texts have an unclosed or stray bracket, no separator between two
// entries, or too many entries.
TEST_F(LinkListWriter, ATextTheParserCannotReadIsAFormatErrorAndChangesNothing) {
  std::string tooMany;
  // The loop adds one "A;" more than the limit and the final "A" makes another, so the text holds
  // two entries too many.
  for (int i = 0; i < static_cast<int>(kMaxLinkListEntries) + 1; ++i) tooMany += "A;";
  tooMany += "A";
  const std::vector<std::string> kTexts = {"A[xx;1d]", "A[ss", "A]", "A[ss;1d;<No Calendar>[", "A[fs]B[ss]",
                                          tooMany};
  Add("A");
  for (const int field : {kPredecessors, kLinkCategory, kSuccessors}) {
    const int task = Add("T" + std::to_string(field));
    const int b = Add("B" + std::to_string(field));
    // Gives the side a link to lose: if the old links were removed before the text was parsed, the
    // comparison of states would fail.
    ASSERT_TRUE(SideLink(field, task, b));
    const NetworkState before = State();
    const int tasks = document->GetTaskCount();
    for (const std::string& text : kTexts) {
      test.Context().m_strLastError.clear();
      EXPECT_EQ(Write(task, field, text), 1) << field << " " << text.substr(0, 20);
      EXPECT_EQ(LastError(), LoadResString(kStrLinkFormat)) << field << " " << text.substr(0, 20);
      EXPECT_EQ(State(), before) << field << " " << text.substr(0, 20);
      // A failed parse must not have created a task for an entry that could be read before the
      // error.
      EXPECT_EQ(document->GetTaskCount(), tasks);
    }
  }
}

// Exactly the limit is accepted, so the check refuses above the limit and not at it. The text read
// back must also match, which shows that no entry was dropped or moved.
TEST_F(LinkListWriter, TheMostEntriesAreAccepted) {
  const int task = Add("T");
  std::string text;
  for (int i = 0; i < static_cast<int>(kMaxLinkListEntries); ++i) {
    const std::string id = "L" + std::to_string(i);
    Add(id);
    text += (i == 0 ? "" : ";") + id;
  }
  EXPECT_EQ(Write(task, kSuccessors, text), 0);
  EXPECT_EQ(Entries(task, true).size(), kMaxLinkListEntries);
  EXPECT_EQ(Read(kSuccessors, task), text);
}

TEST_F(LinkListWriter, ATaskThatIsNotStoredCannotTakeLinks) {
  Add("A");
  // The copy also takes over the block position and counts of the stored task, so writing through
  // it could damage that task's links if the write were not refused.
  CTask loose = *document->GetTask(0);
  loose.ID = "LOOSE";
  const NetworkState before = State();
  for (const int field : {kPredecessors, kSuccessors}) {
    test.Context().m_strLastError.clear();
    EXPECT_EQ(document->SetTaskField(kUnstoredTaskIndex, field, &loose, "A", false), 1) << field;
    EXPECT_EQ(LastError(), LoadResString(kStrItemNotAllowed)) << field;
    EXPECT_EQ(State(), before) << field;
  }
}

// ---- Tasks the text names that do not exist --------------------------------------

TEST_F(LinkListWriter, StrictWithCreationDeclinedRefusesAndKeepsTheOldLinks) {
  // The missing task stands last, after an entry that can be resolved. The old link must survive,
  // so every name has to be settled before the first link is removed.
  for (const int field : {kPredecessors, kLinkCategory, kSuccessors}) {
    const std::string n = std::to_string(field);
    const int task = Add("T" + n);
    const int a = Add("A" + n);
    Add("B" + n);
    ASSERT_TRUE(SideLink(field, task, a));
    const NetworkState before = State();
    const int tasks = document->GetTaskCount();
    const std::string missing = "NEW" + n;

    // Queues the answer for the next question; it must be in place before the write asks.
    test.Prompt().Script(PromptResult::No);
    const std::size_t shown = test.Prompt().Shown().size();
    EXPECT_EQ(WriteStrict(task, field, "B" + n + ";" + missing, 1, true), 1) << field;
    ASSERT_EQ(test.Prompt().Shown().size(), shown + 1) << field;
    // The question names the task as it is written in the text.
    EXPECT_EQ(test.Prompt().Shown().back().text, Format(LoadResString(kStrCreateMissingTask), missing)) << field;
    EXPECT_EQ(State(), before) << field;
    EXPECT_EQ(document->GetTaskCount(), tasks) << field;
    EXPECT_EQ(SideEntries(field, task), std::vector<std::string>{"A" + n + ":2"}) << field;
  }
}

// The answers are taken in the order of the text: FIRST is created, SECOND is declined and the
// write ends there. The new task is not taken back, although the old link stays as it was.
TEST_F(LinkListWriter, StrictRefusalKeepsTasksCreatedForEarlierEntries) {
  const int task = Add("T");
  Add("A");
  ASSERT_TRUE(Link(Add("OLD"), task));
  test.Prompt().Script(PromptResult::Yes);
  test.Prompt().Script(PromptResult::No);
  EXPECT_EQ(WriteStrict(task, kPredecessors, "FIRST;SECOND;A", 1, true), 1);
  EXPECT_GE(document->GetTaskIndexById("FIRST"), 0);
  EXPECT_LT(document->GetTaskIndexById("SECOND"), 0);
  EXPECT_EQ(Entries(task, false), std::vector<std::string>{"OLD:2"});
}

// The declined name is skipped and the entries on both sides of it are written. The write counts
// as done, so the old link is replaced even though the text was not carried out in full.
TEST_F(LinkListWriter, WithoutStrictAMissingTaskIsLeftOutAndTheRestWritten) {
  for (const int field : {kPredecessors, kLinkCategory, kSuccessors}) {
    const std::string n = std::to_string(field);
    const int task = Add("T" + n);
    const int old = Add("OLD" + n);
    Add("A" + n);
    Add("B" + n);
    ASSERT_TRUE(SideLink(field, task, old));
    const int tasks = document->GetTaskCount();

    test.Prompt().Script(PromptResult::No);
    EXPECT_EQ(WriteStrict(task, field, "A" + n + ";GONE" + n + ";B" + n + "[ss]", 0, true), 0) << field;
    EXPECT_EQ(SideEntries(field, task), (std::vector<std::string>{"A" + n + ":2", "B" + n + ":0"})) << field;
    EXPECT_EQ(document->GetTaskCount(), tasks) << field;
  }
}

// The text ";A" has an empty first entry. Without strict it is passed over with no question, since
// there is no ID to create a task for.
TEST_F(LinkListWriter, AnEmptyIdCreatesNothingAndAsksNothing) {
  const int task = Add("T");
  Add("A");
  EXPECT_EQ(Write(task, kPredecessors, ";A", true), 0);
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_EQ(Entries(task, false), std::vector<std::string>{"A:2"});
  // Strict: the entry without a task refuses the write.
  EXPECT_EQ(WriteStrict(task, kPredecessors, ";", 1), 1);
  EXPECT_EQ(Entries(task, false), std::vector<std::string>{"A:2"});
}

// The new task goes to the end of the plan, so its index is the old task count, and its ID is
// upper-cased like one that is typed.
TEST_F(LinkListWriter, AMissingTaskIsCreatedWhenTheAnswerIsYes) {
  for (const int field : {kPredecessors, kSuccessors}) {
    const std::string n = std::to_string(field);
    const int task = Add("T" + n);
    const int tasks = document->GetTaskCount();
    test.Prompt().Script(PromptResult::Yes);
    EXPECT_EQ(WriteStrict(task, field, "made" + n + "[ss]", 1, true), 0) << field;
    ASSERT_EQ(document->GetTaskCount(), tasks + 1) << field;
    EXPECT_EQ(document->GetTask(tasks)->ID, "MADE" + n) << field;
    EXPECT_EQ(SideEntries(field, task), std::vector<std::string>{"MADE" + n + ":0"}) << field;
  }
  // With the plan's question switched off the task is made without asking.
  test.GetProfile().WriteProfileString("Options", "PromptNewTask", "FALSE");
  const int task = Add("U");
  const std::size_t shown = test.Prompt().Shown().size();
  EXPECT_EQ(Write(task, kPredecessors, "QUIET", true), 0);
  EXPECT_EQ(test.Prompt().Shown().size(), shown);
  EXPECT_GE(document->GetTaskIndexById("QUIET"), 0);
  EXPECT_EQ(Entries(task, false), std::vector<std::string>{"QUIET:2"});
}

// ---- Links AddLink refuses --------------------------------------------------------

TEST_F(LinkListWriter, OnThePredecessorSideALoopLinkIsLeftOutAndTheOthersAdded) {
  // On this side each link is tried by itself. A is added, B is refused for a loop and T for
  // naming itself, and the write still returns 0. The old link goes in any case, unlike on the
  // successor side, where one refusal keeps the old list.
  for (const int field : {kPredecessors, kLinkCategory}) {
    const std::string n = std::to_string(field);
    const int task = Add("T" + n);
    const int a = Add("A" + n);
    const int b = Add("B" + n);
    const int old = Add("OLD" + n);
    ASSERT_TRUE(Link(task, b));  // T before B: B before T closes a loop
    ASSERT_TRUE(Link(old, task));
    (void)a;

    const std::size_t shown = test.Prompt().Shown().size();
    EXPECT_EQ(Write(task, field, "A" + n + ";B" + n + ";T" + n, true), 0) << field;
    EXPECT_EQ(Entries(task, false), std::vector<std::string>{"A" + n + ":2"}) << field;
    EXPECT_EQ(Entries(task, true), std::vector<std::string>{"B" + n + ":2"}) << field;
    EXPECT_EQ(PredecessorHalf(old, task, kLinkFinishToStart), nullptr) << field;
    // The loop is told; the link to the task itself is refused silently.
    ASSERT_EQ(test.Prompt().Shown().size(), shown + 1) << field;
    EXPECT_NE(test.Prompt().Shown().back().text.find(LoadResString(kStrWillCauseLoop)), std::string::npos);
  }
}

TEST_F(LinkListWriter, OnTheSuccessorSideARefusedLinkRefusesTheWriteAndKeepsTheOldLinks) {
  // '#' stands for the case's suffix of every task ID.
  const struct {
    // Each case runs with messages on and off; the loop flag says whether a message is expected
    // when they are on. The mirrored duplicate has A's start leading to T's finish already, and a
    // finish to start link from T to A would join the same two ends again.
    const char* name;
    const char* text;
    bool loop;
  } kCases[] = {{"loop", "B#;A#", true},
                {"loop first in the text", "A#;B#", true},
                {"loop with a created task before it", "NEW#;A#", true},
                {"to itself", "B#;T#", false},
                {"duplicate", "B#;B#", false},
                {"mirrored duplicate", "A#", false}};
  int n = 0;
  for (const auto& c : kCases) {
    for (const bool show : {true, false}) {
      const std::string suffix = std::to_string(++n);
      std::string text = c.text;
      // Searches from the beginning each time. The suffix contains digits only, so no new '#' can
      // appear and the loop ends.
      for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#'))
        text.replace(at, 1, suffix);
      const int task = Add("T" + suffix);
      const int a = Add("A" + suffix);
      Add("B" + suffix);
      const int old1 = Add("OLD1" + suffix);
      const int old2 = Add("OLD2" + suffix);
      // A precedes T (start to finish for the mirrored duplicate).
      ASSERT_TRUE(Link(a, task, c.loop ? kLinkFinishToStart : kLinkStartToFinish));
      // The lag and the other kind make this link different from the next one, so restoring the
      // old list with default values or in another order would be noticed. OLD2 is linked first
      // and is therefore listed second.
      ASSERT_TRUE(Link(task, old2, kLinkStartToStart, Day()));
      ASSERT_TRUE(Link(task, old1));
      const std::string oldText = Read(kSuccessors, task);
      ASSERT_EQ(Entries(task, true), (std::vector<std::string>{"OLD1" + suffix + ":2", "OLD2" + suffix + ":0"}));
      const std::size_t shown = test.Prompt().Shown().size();
      const int tasks = document->GetTaskCount();
      const NetworkState before = State();

      // One refused entry refuses the whole list, even if good entries stand before it, so "B#;A#"
      // must not leave a link to B behind.
      EXPECT_EQ(Write(task, kSuccessors, text, show), 1) << c.name;
      // A task created for the text stays, with no links.
      const int created = document->GetTaskCount() - tasks;
      EXPECT_EQ(created, text.find("NEW") != std::string::npos ? 1 : 0) << c.name;
      NetworkState after = State();
      // The created task is the last one, so cutting the list of blocks to its old length leaves
      // the tasks that were there before. The link records are compared in full, which shows that
      // the new task got none.
      after.blocks.resize(before.blocks.size());
      EXPECT_EQ(after, before) << c.name;
      EXPECT_EQ(Read(kSuccessors, task), oldText) << c.name;
      // The question about creating the task is counted with messages off as well, because the
      // show flag does not silence it. No answer is queued here, and the task is created all the
      // same.
      const std::size_t questions = created != 0 ? 1 : 0;
      const std::size_t told = show && c.loop ? 1 : 0;
      ASSERT_EQ(test.Prompt().Shown().size(), shown + questions + told) << c.name;
      if (told != 0) {
        const std::string& message = test.Prompt().Shown().back().text;
        EXPECT_NE(message.find(LoadResString(kStrWillCauseLoop)), std::string::npos) << c.name;
        // The message names the written task first and then the one that closes the loop.
        EXPECT_NE(message.find("T" + suffix + "  " + LoadResString(kStrAnd) + "  A" + suffix), std::string::npos)
            << message;
      }
    }
  }
}

// The list is judged as a replacement: the old links to B and C do not count against it. Two links
// to the same task are allowed when their kinds differ, so B appears as 2 and as 0.
TEST_F(LinkListWriter, OnTheSuccessorSideOldLinksDoNotCountAsDuplicates) {
  const int task = Add("T");
  const int b = Add("B");
  const int c = Add("C");
  ASSERT_TRUE(Link(task, b));
  ASSERT_TRUE(Link(task, c, kLinkStartToStart));
  // The same link with a new lag, and a second kind to the same task.
  EXPECT_EQ(Write(task, kSuccessors, "B[fs;3d];B[ss];C[ss]"), 0);
  EXPECT_EQ(Entries(task, true), (std::vector<std::string>{"B:2", "B:0", "C:0"}));
  EXPECT_EQ(SuccessorHalf(task, b, kLinkFinishToStart)->Lag, 3 * Day());
  EXPECT_EQ(PredecessorHalf(task, b, kLinkFinishToStart)->Lag, 3 * Day());
  EXPECT_NE(PredecessorHalf(task, c, kLinkStartToStart), nullptr);
}

// T leads to B, so B cannot lead back to T, and C is refused along with it. Giving T the list "C"
// removes T to B; the same text for B is then accepted, as B to T to C has no way back.
TEST_F(LinkListWriter, ASuccessorRefusedForALoopIsAcceptedOnceTheLoopIsGone) {
  const int task = Add("T");
  const int b = Add("B");
  Add("C");
  ASSERT_TRUE(Link(task, b));
  EXPECT_EQ(Write(b, kSuccessors, "C;T"), 1);
  EXPECT_TRUE(Entries(b, true).empty());
  EXPECT_EQ(Write(task, kSuccessors, "C"), 0);
  EXPECT_EQ(Write(b, kSuccessors, "C;T"), 0);
  EXPECT_EQ(Entries(b, true), (std::vector<std::string>{"C:2", "T:2"}));
  EXPECT_EQ(Entries(task, false), std::vector<std::string>{"B:2"});
}

// ---- The trial of a successor list itself ----------------------------------------

TEST_F(LinkListWriter, TheSuccessorTrialLeavesTheNetworkAsItWas) {
  const int task = Add("T");
  const int a = Add("A");
  const int b = Add("B");
  const int lone = Add("LONE");  // no links: its block starts anywhere
  const int parent = Add("P");
  ASSERT_TRUE(document->AddParentChildLinks(parent, task));
  ASSERT_TRUE(Link(a, task));
  ASSERT_TRUE(Link(task, b));
  // A task without links has no block, so its FirstLink can hold any number. 1 points into the
  // records of others; the trial must put even this value back and must not take it for a real
  // position.
  Task(lone).FirstLink = 1;
  const NetworkState before = State();

  PlanNetwork& network = document->GetNetwork();
  // Sets the other task and the kind and leaves the remaining link values at their defaults.
  const auto planned = [](int other, int kind) {
    PlannedLink link;
    link.other = other;
    link.values.kind = kind;
    return link;
  };
  const struct {
    const char* name;
    std::vector<PlannedLink> links;
    // The index in the list of the first link refused, or -1 when the whole list would be
    // accepted. In "loop after two" the third link leads to A, which precedes T, so the answer is
    // 2.
    int refused;
  } kCases[] = {
      {"accepted", {planned(lone, 2), planned(b, 0), planned(b, 2)}, -1},
      {"none", {}, -1},
      {"loop after two", {planned(lone, 2), planned(b, 2), planned(a, 2)}, 2},
      {"duplicate", {planned(lone, 2), planned(lone, 2)}, 1},
      {"itself", {planned(task, 2)}, 0},
      {"bad index", {planned(b, 2), planned(9999, 2)}, 1},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(network.FindRefusedSuccessorLink(task, c.links, false), c.refused) << c.name;
    // Checked after accepted and refused lists alike: the trial takes the old links out and tries
    // the new ones, and either way it must restore the records and the blocks.
    EXPECT_EQ(State(), before) << c.name;
  }
  PlannedLink wide = planned(lone, 2);
  // The task and the kind would be accepted, so it is the category of 256 that makes the link at
  // index 1 refused.
  wide.values.category = 256;
  const std::vector<PlannedLink> tooWide = {planned(b, 2), wide};
  EXPECT_EQ(network.FindRefusedSuccessorLink(task, tooWide, false), 1);
  EXPECT_EQ(State(), before);
  // With an unknown written task there is nothing to try, so the answer is -1 although this list
  // holds a link that would be refused. Messages are on here, and still none appears.
  EXPECT_EQ(network.FindRefusedSuccessorLink(9999, tooWide, true), -1);
  EXPECT_TRUE(test.Prompt().Shown().empty());
}

// ---- Percentage lags ---------------------------------------------------------------

TEST_F(LinkListWriter, APercentageLagFollowsTheMeasuredTask) {
  // The two tasks differ in length so that the result tells which one was measured: 50% of T's 10
  // days is 5 days, while 50% of A's 4 days would be 2.
  const int task = Add("T", 10);
  const int a = Add("A", 4);
  // Finish to start: measured on the successor, here the written task.
  EXPECT_EQ(Write(task, kPredecessors, "A[50%]"), 0);
  ExpectLagOnBothHalves(a, task, kLinkFinishToStart, 5 * Day());
  // Start to start: measured on the predecessor, here the written task.
  EXPECT_EQ(Write(task, kSuccessors, "A[ss;25%]"), 1);  // A precedes T: a loop
  const int b = Add("B", 4);
  // Here T is the predecessor and is measured again: 20% of 10 days is 2 days. Both halves must
  // carry the calculated lag.
  EXPECT_EQ(Write(task, kSuccessors, "B[ss;20%]"), 0);
  ExpectLagOnBothHalves(task, b, kLinkStartToStart, 2 * Day());
}

// The percentage would be measured on the successor, here a milestone, and cannot be kept. Strict
// 1 reports this through a result of its own and strict 0 returns 0. That result does not mean a
// refusal: the link is written in both cases.
TEST_F(LinkListWriter, APercentageGivenUpMakesAStrictWriteReportMinusOne) {
  for (const int strict : {0, 1}) {
    const int milestone = Add("M" + std::to_string(strict), 0, kTaskStartMilestone);
    const int a = Add("A" + std::to_string(strict));
    const int result = WriteStrict(milestone, kPredecessors, "A" + std::to_string(strict) + "[50%]", strict);
    EXPECT_EQ(result, strict == 1 ? kTaskFieldLinkLagsChanged : 0) << strict;
    // The link is written either way, its lag as a fixed value.
    const CLink* link = PredecessorHalf(a, milestone, kLinkFinishToStart);
    ASSERT_NE(link, nullptr) << strict;
    EXPECT_EQ(link->LagType, kLagAsValue) << strict;
  }
}

}  // namespace

}  // namespace quel
