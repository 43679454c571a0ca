#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_schedule_fields.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/links/logic_loop_check.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/exchange/xml/xml_plan_test_support.h"
#include "tests/support/source_tree.h"
#include "tests/support/std_regex.h"

namespace quel {
namespace {

// The file without what a reader does not take: the "Path" element, which
// names where it was saved, and the user fields' GUIDs, which a plan makes
// anew for the fields it creates, and the risk entries' numbers: risks are
// listed in the order they are read (task by task, branch and link risks
// last), not the order of the plan written.
std::string WithoutPath(std::string text) {
  const std::size_t from = text.find("<Path>");
  const std::size_t to = text.find("</Path>");
  if (from != std::string::npos && to != std::string::npos) text.erase(from, to + 7 - from);
  text = std::regex_replace(text, std::regex("</GUID><ID>[0-9]+</ID>"), "</GUID>");
  return std::regex_replace(text, std::regex("(<UserField(Definition|Value) ID=\")\\{[-0-9A-F]+\\}"), "$1");
}

int AddTaskRemaining(CBrenmoDoc& plan, const std::string& id, int remaining) {
  CTask task = plan.GetRecords().GetDefaultTask();
  task.ID = id;
  task.Description = id + " described";
  task.RemainingDuration = task.OriginalDuration = remaining;
  EXPECT_TRUE(plan.AppendTask(task, false));
  return plan.GetTaskCount() - 1;
}

// Three summary levels, links of all four kinds with value and percentage
// lags, lag calendars and categories, assignments, task risks of kinds 0,
// 1, 6, 7 and 9, progress, task user fields and plan user fields.
void FillTaskPlan(CBrenmoDoc& plan) {
  ASSERT_TRUE(plan.AddCalendar("Night's shift"));
  const int night = plan.FindCalendar("Night's shift");
  plan.AddResource("CRANE", "", 2, 10, -1, false, true, false);
  plan.AddResource("CREW", "", 2, 20, -1, false, true, false);
  const int top = AddTaskRemaining(plan, "S'1 #|\tx", 0);
  const int middle = AddTaskRemaining(plan, "S1.1", 0);
  const int a = AddTaskRemaining(plan, "A", 10);
  const int b = AddTaskRemaining(plan, "B \xC3\xBC", 5);
  const int c = AddTaskRemaining(plan, "C", 3);
  const int d = AddTaskRemaining(plan, "D", 4);
  ASSERT_TRUE(plan.AttachChildTask(top, middle));
  ASSERT_TRUE(plan.AttachChildTask(middle, a));
  ASSERT_TRUE(plan.AttachChildTask(middle, b));
  ASSERT_TRUE(plan.AttachChildTask(top, c));
  ASSERT_TRUE(plan.AddLink(a, b, 2, kLinkFinishToStart, false, kLagAsValue, 0, -3, 7, 0));
  ASSERT_TRUE(plan.AddLink(a, c, 0, kLinkStartToStart, false, kLagAsPercent, 50, night + 1, 255, 1));
  ASSERT_TRUE(plan.AddLink(b, d, -1, kLinkFinishToFinish, false));
  ASSERT_TRUE(plan.AddLink(c, d, 3, kLinkStartToFinish, false, kLagAsValue, 0, -2, 0, 0));

  CTask& task = *plan.GetTask(a);
  task.Calendar = night;
  task.Comment = "two\r\nlines";
  task.ConstraintType = 7;
  task.ConstraintDate = plan.PlanInfo().StartDate + 20;
  task.ActualStart = plan.PlanInfo().StartDate;
  task.PercentComplete = 40;
  task.TargetStart = plan.PlanInfo().StartDate;
  task.TargetFinish = plan.PlanInfo().StartDate + 9;
  task.BudgetCost = 1234.5;
  task.Priority = 7;
  task.Notes1 = "n1";
  task.WBS = "1.1.1";
  CAssignment crane;
  plan.NewAssignmentFromDefaults(crane, plan.FindResourceById("CRANE"));
  crane.Amount = 2;
  crane.Budget = 20;
  crane.Loading = 2;
  ASSERT_TRUE(plan.InsertAssignment(a, crane, 0));
  CAssignment crew;
  plan.NewAssignmentFromDefaults(crew, plan.FindResourceById("CREW"));
  crew.Amount = 3;
  crew.Actual = 1;
  crew.Loading = 0;
  ASSERT_TRUE(plan.InsertAssignment(a, crew, 0));
  ASSERT_EQ(plan.InsertTaskSplit(b, plan.PlanInfo().StartDate + 2, plan.PlanInfo().StartDate + 4) >= 0, true);

  plan.SetTaskDurationRisk(3, 4, 6, c, true);
  ASSERT_GE(plan.AddQuickAssignmentRisk("A", plan.GetTask(a)->FirstAssignment + 1), 0);
  ASSERT_NE(plan.AddLinkRisk(d), nullptr);
  ASSERT_NE(plan.AddBranchRisk(a), nullptr);
  ASSERT_NE(plan.AddExistenceRisk(b), nullptr);

  CTaskFields& fields = plan.GetTaskFields();
  const int code = fields.FindOrAddUserField("Cost Code", kFieldTypeCode);
  fields.GetEditableField(code)->AddCodeValue("C1", "first");
  fields.GetEditableField(code)->AddCodeValue("C2", "");
  const int start = fields.FindOrAddUserField("Due", kFieldTypeStartDate);
  const int text = fields.FindOrAddUserField("Owner", kFieldTypeText);
  plan.GetTask(a)->SetUserFieldValue(std::make_unique<CTaskFieldAssigned>(fields.GetField(code), "C1"));
  plan.GetTask(a)->SetUserFieldValue(std::make_unique<CTaskFieldAssigned>(
      fields.GetField(start), std::to_string(plan.PlanInfo().StartDate + 3)));
  plan.GetTask(b)->SetUserFieldValue(std::make_unique<CTaskFieldAssigned>(fields.GetField(text), "Ann & Bob"));

  plan.SetPlanUserText("plan text", 29);
  plan.SetPlanUserInt(-5, 0);
  plan.SetPlanUserNumber(2.25, 14);
  plan.SetPlanUserFlag(1, 17);
  plan.SetPlanUserStartDate(CAnyDate(plan.PlanInfo().StartDate + 1, false, plan.GetDates()), 2);
  plan.SetPlanUserFinishDate(CAnyDate(plan.PlanInfo().StartDate + 6, true, plan.GetDates()), 14);
  plan.SetPlanUserComment(1, 0, "Count");
  plan.SetPlanUserComment(5, 17, "Flag label");
}

struct LinkView {
  std::string from, to;
  int kind, lag, lagType, calendar, category, ignore;
  double percent;
  auto operator<=>(const LinkView&) const = default;
  friend void PrintTo(const LinkView& v, std::ostream* out) {
    *out << v.from << "->" << v.to << " kind " << v.kind << " lag " << v.lag;
  }
};

std::vector<LinkView> Links(const CBrenmoDoc& plan) {
  std::vector<LinkView> links;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
      const CLink& link = *plan.GetLink(l);
      if (IsHierarchyLinkKind(link.Kind)) continue;
      links.push_back({plan.GetTask(link.Task)->ID, task.ID, link.Kind, link.Lag, link.LagType, link.LagCalendar,
                       link.Category, link.Ignore, link.LagPercent});
    }
  }
  // The link table keeps its own order within a task's block.
  std::sort(links.begin(), links.end());
  return links;
}

TEST(XmlTasksSection, WholePlanReadsBackAndWritesTheSameFileAgain) {
  ImportTestContext test;
  const auto source = test.MakeNewPlan();
  FillTaskPlan(*source);
  const std::filesystem::path first = SavePlnx(test, *source, "first.plnx");
  ASSERT_TRUE(ValidatesAgainstPlanSchema(first));
  const std::string written = ReadImportTestFile(first);
  // The summary's element holds its children's after its own "WBS".
  EXPECT_NE(written.find("<WBS/><Task ID=\"S1.1\">"), std::string::npos);
  EXPECT_NE(written.find("<CalendarName>&lt;No Calendar&gt;</CalendarName>"), std::string::npos);

  const auto target = test.MakeNewPlan();
  CImport run(test.Context(), *target);
  ASSERT_EQ(run.ReadXmlPlan(*target, first), 1);
  EXPECT_EQ(run.GetWarnings(), std::vector<std::string>{});
  ASSERT_EQ(target->GetTaskCount(), source->GetTaskCount());
  for (int t = 0; t < target->GetTaskCount(); ++t) {
    EXPECT_EQ(target->GetTask(t)->ID, source->GetTask(t)->ID);
    EXPECT_EQ(target->GetParentTaskIndex(t), source->GetParentTaskIndex(t)) << t;
  }
  EXPECT_EQ(target->GetTask(0)->TaskType, kTaskSummary);
  EXPECT_EQ(target->GetTask(1)->TaskType, kTaskSummary);
  EXPECT_EQ(target->GetTask(1)->RemainingDuration, 0);
  EXPECT_EQ(Links(*target), Links(*source));
  EXPECT_EQ(target->GetTask(2)->AssignmentCount, 2);
  EXPECT_EQ(target->GetTask(3)->SplitCount, 1);
  EXPECT_EQ(target->GetRiskList().GetCount(), source->GetRiskList().GetCount());
  EXPECT_EQ(target->GetPlanUserText(29), "plan text");
  EXPECT_EQ(target->GetPlanUserFlag(17), 1);

  target->SetModifiedFlag(source->IsModified());
  const std::filesystem::path second = SavePlnx(test, *target, "second.plnx");
  const std::string again = WithoutPath(ReadImportTestFile(second));
  const std::string before = WithoutPath(written);
  // The file comes out the same: each task's predecessor links and user
  // values in their first order, each duration risk with its "Mean".
  const auto outsideTasks = [](const std::string& text) {
    return text.substr(0, text.find("<Tasks>")) + text.substr(text.find("<UserFields>"));
  };
  EXPECT_EQ(outsideTasks(again), outsideTasks(before));
  const auto definitions = [](const std::string& text) {
    const std::size_t from = text.find("<Tasks>");
    return text.substr(from, text.find("</Configuration>", from) - from);
  };
  EXPECT_EQ(definitions(again), definitions(before));
  EXPECT_EQ(again, before);
}

// A file with tasks A and B, a resource CRANE and the given elements
// inside B's "Task" element.
std::string TaskPlanFile(const std::string& insideB, const std::string& more = "", const std::string& insideA = "") {
  return "<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" XmlFileVersion=\"2.1\" QuellarionVersion=\"8.7.0012\">"
         "<Resources><Configuration><ProfileDates/></Configuration><Resource><Name>CRANE</Name></Resource>"
         "</Resources><Tasks><Task ID=\"A\"><ID>A</ID><RemainingDuration>3</RemainingDuration>" +
         insideA + "</Task><Task ID=\"B\"><ID>B</ID>" +
         insideB + "</Task>" + more + "</Tasks></qlp:Plan>";
}

std::string Link(const std::string& from, const std::string& to, const std::string& type) {
  return "<PredecessorLinks><PredecessorLink><LinkedFrom>" + from + "</LinkedFrom><LinkedTo>" + to +
         "</LinkedTo><LinkType>" + type + "</LinkType></PredecessorLink></PredecessorLinks>";
}

TEST(XmlTasksSection, EntriesNamingNothingAreLeftOutWithAWarning) {
  struct Case {
    std::string insideB, more, warning;
    int tasks, links, assignments;
  };
  const std::vector<Case> cases{
      {Link("A", "B", "2"), "", "", 2, 1, 0},
      {Link("X", "B", "2"), "", "names a task the plan does not have", 2, 0, 0},
      {Link("B", "B", "2"), "", "to itself", 2, 0, 0},
      {Link("A", "B", "7"), "", "", 2, 0, 0},
      {Link("A", "B", "9"), "", "no valid \"LinkType\"", 2, 0, 0},
      {"<ResourceAssignments><ResourceAssignment><Name>NONE</Name><Amount>1</Amount></ResourceAssignment>"
       "</ResourceAssignments>",
       "", "names resource \"NONE\"", 2, 0, 0},
      {"<ResourceAssignments><ResourceAssignment><Name>crane</Name><Amount>1</Amount><Budget>2</Budget>"
       "</ResourceAssignment><ResourceAssignment><Name>CRANE</Name><Amount>3</Amount><Budget>4</Budget>"
       "</ResourceAssignment></ResourceAssignments>",
       "", "", 2, 0, 1},
      {"", "<Task><Description>no id</Description><Task><ID>C</ID></Task></Task>", "A task without \"ID\"", 2, 0, 0},
  };
  for (const Case& c : cases) {
    ImportTestContext test;
    const std::filesystem::path file = test.WriteFile("bad.plnx", TaskPlanFile(c.insideB, c.more));
    const auto plan = test.MakeNewPlan();
    CImport run(test.Context(), *plan);
    ASSERT_EQ(run.ReadXmlPlan(*plan, file), 1) << c.insideB;
    std::string warnings;
    for (const std::string& w : run.GetWarnings())
      if (w.find("MeanPlan") == std::string::npos) warnings += w + "\n";
    if (c.warning.empty()) {
      EXPECT_EQ(warnings, "") << c.insideB;
    } else {
      EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
    }
    EXPECT_EQ(plan->GetTaskCount(), c.tasks) << c.insideB;
    EXPECT_EQ(static_cast<int>(Links(*plan).size()), c.links) << c.insideB;
    if (plan->GetTaskCount() >= 2) {
      const CTask& b = *plan->GetTask(plan->GetTaskIndexById("B"));
      EXPECT_EQ(b.AssignmentCount, c.assignments) << c.insideB;
      for (int i = 0; i < b.AssignmentCount; ++i) {
        const CAssignment& assignment = *plan->GetAssignment(b.FirstAssignment + i);
        EXPECT_EQ(assignment.Resource, plan->FindResourceById("CRANE"));
        EXPECT_DOUBLE_EQ(assignment.Amount, 4);
        EXPECT_DOUBLE_EQ(assignment.Budget, 6);
      }
    }
  }
}

TEST(XmlTasksSection, LoopLinkIsNotAddedAndIsNamedInTheWarnings) {
  ImportTestContext test;
  const std::filesystem::path file = test.WriteFile(
      "loop.plnx",
      TaskPlanFile(Link("A", "B", "2"), "<Task ID=\"C\"><ID>C</ID>" + Link("B", "C", "2") + "</Task>", Link("C", "A", "2")));
  const auto plan = test.MakeNewPlan();
  CImport run(test.Context(), *plan);
  ASSERT_EQ(run.ReadXmlPlan(*plan, file), 1);
  EXPECT_EQ(Links(*plan).size(), 2U);
  ASSERT_EQ(run.GetWarnings().size(), 3U);
  EXPECT_NE(run.GetWarnings()[2].find("closes a loop"), std::string::npos);
  // Links are refused in file order, as one by one: the third closes the loop.
  EXPECT_NE(run.GetWarnings()[2].find("from \"B\" to \"C\""), std::string::npos);
  // The loop is told once, however the links were placed.
  ASSERT_EQ(test.Prompt().Shown().size(), 1U);
  EXPECT_NE(test.Prompt().Shown().front().text.find("loop"), std::string::npos);
}

std::string LinkEntry(const std::string& from, const std::string& to, const std::string& type, int lag) {
  return "<PredecessorLink><Lag>" + std::to_string(lag) + "</Lag><LinkedFrom>" + from + "</LinkedFrom><LinkedTo>" +
         to + "</LinkedTo><LinkType>" + type + "</LinkType></PredecessorLink>";
}

TEST(XmlTasksSection, ARepeatedLinkKeepsTheFirstOfTheFile) {
  ImportTestContext test;
  // A to B finish-to-start twice, then B to A start-to-finish: the same
  // relation seen from the other task.
  const std::filesystem::path file = test.WriteFile(
      "repeat.plnx",
      TaskPlanFile("<PredecessorLinks>" + LinkEntry("A", "B", "2", 1) + LinkEntry("A", "B", "2", 5) + "</PredecessorLinks>",
               "", "<PredecessorLinks>" + LinkEntry("B", "A", "1", 9) + "</PredecessorLinks>"));
  const auto plan = test.MakeNewPlan();
  CImport run(test.Context(), *plan);
  ASSERT_EQ(run.ReadXmlPlan(*plan, file), 1);
  const std::vector<LinkView> links = Links(*plan);
  ASSERT_EQ(links.size(), 1U);
  EXPECT_EQ(links.front().from, "B");
  EXPECT_EQ(links.front().lag, 9);
  int repeats = 0;
  for (const std::string& warning : run.GetWarnings()) repeats += warning.find("repeats a link") != std::string::npos;
  EXPECT_EQ(repeats, 2);
  EXPECT_TRUE(test.Prompt().Shown().empty());
}

// Summaries of ten tasks, each task linked to the two before it in three
// kinds.
std::unique_ptr<CBrenmoDoc> ChainPlan(ImportTestContext& test, int tasks) {
  auto plan = test.MakeNewPlan();
  int summary = -1;
  for (int t = 0; t < tasks; ++t) {
    const int index = AddTaskRemaining(*plan, "T" + std::to_string(t), 1 + t % 4);
    if (t % 10 == 0) {
      summary = index;
      continue;
    }
    EXPECT_TRUE(plan->AttachChildTask(summary, index));
    if (index - 1 > summary) {
      EXPECT_TRUE(plan->AddLink(index - 1, index, t % 3, kLinkFinishToStart, false));
    }
    if (index - 2 > summary) {
      EXPECT_TRUE(plan->AddLink(index - 2, index, 1, kLinkStartToStart + t % 2, false));
    }
  }
  return plan;
}

// Every task's link block as the table holds it, hierarchy entries too.
std::vector<std::string> LinkBlocks(const CBrenmoDoc& plan) {
  std::vector<std::string> blocks;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    std::string block = task.ID + " <";
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount + task.SuccessorCount; ++l) {
      if (l == task.FirstLink + task.PredecessorCount) block += " |";
      const CLink& link = *plan.GetLink(l);
      block += " " + plan.GetTask(link.Task)->ID + ":" + std::to_string(link.Kind) + ":" + std::to_string(link.Lag);
    }
    blocks.push_back(block);
  }
  return blocks;
}

TEST(XmlTasksSection, LinksReadAtOnceMatchTheWrittenPlanWithOrWithoutALoop) {
  for (const bool loop : {false, true}) {
    ImportTestContext test;
    const auto source = ChainPlan(test, 60);
    if (loop) {
      // A loop can only come from the file: write it in by hand.
      const std::filesystem::path clean = SavePlnx(test, *source, "clean.plnx");
      std::string text = ReadImportTestFile(clean);
      // T9 before T2, which T3 .. T9 follow: a loop, closed by this link as
      // it comes after the others in the file.
      const std::size_t to = text.find("<LinkedTo>T59</LinkedTo>");
      ASSERT_NE(to, std::string::npos);
      text.insert(text.rfind("<PredecessorLink ", to), LinkEntry("T9", "T2", "3", 0));
      test.WriteFile("loop.plnx", text);
    }
    const std::filesystem::path file =
        loop ? test.Files() / "loop.plnx" : SavePlnx(test, *source, "chain.plnx");
    const auto target = test.MakeNewPlan();
    CImport run(test.Context(), *target);
    ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
    ASSERT_EQ(target->GetTaskCount(), source->GetTaskCount());
    // Both ways the plan holds what adding link by link would leave: the
    // loop link refused, every other link kept; read at once, every entry
    // of every block in the place the written plan has it.
    EXPECT_EQ(Links(*target), Links(*source)) << "loop " << loop;
    if (!loop) {
      EXPECT_EQ(LinkBlocks(*target), LinkBlocks(*source));
    }
    bool refused = false;
    for (const std::string& warning : run.GetWarnings())
      refused = refused || warning.find("from \"T9\" to \"T2\" was not added") != std::string::npos;
    EXPECT_EQ(refused, loop);
    EXPECT_EQ(target->CheckLogicLoops(false), kNoLogicLoop);
    EXPECT_EQ(test.Prompt().Shown().size(), loop ? 1U : 0U);
  }
}

// A file whose last link closes a loop keeps every other link's entries
// where the written plan has them, predecessors in file order too.
TEST(XmlTasksSection, ALoopFileKeepsEveryBlockAsWritten) {
  ImportTestContext test;
  const auto source = ChainPlan(test, 60);
  std::string text = ReadImportTestFile(SavePlnx(test, *source, "clean.plnx"));
  const std::size_t to = text.find("<LinkedTo>T59</LinkedTo>");
  ASSERT_NE(to, std::string::npos);
  text.insert(text.rfind("<PredecessorLink ", to), LinkEntry("T9", "T2", "3", 0));
  const std::filesystem::path file = test.WriteFile("loop.plnx", text);
  const auto target = test.MakeNewPlan();
  CImport run(test.Context(), *target);
  ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
  EXPECT_EQ(LinkBlocks(*target), LinkBlocks(*source));
  EXPECT_EQ(test.Prompt().Shown().size(), 1U);
}

// Gives the link from `from` to `to` of the kind a percentage whose lag,
// on both halves, is not what the measured task's duration would give now
// (as a plan holds it once the duration moved without a recomputation).
void MakeStalePercentLag(CBrenmoDoc& plan, int from, int to, int kind, double percent, int lag) {
  int halves = 0;
  for (const auto& [task, other] : {std::pair{from, to}, std::pair{to, from}}) {
    const CTask& record = *plan.GetTask(task);
    for (int l = record.FirstLink; l < record.FirstLink + record.PredecessorCount + record.SuccessorCount; ++l) {
      CLink& link = *plan.GetLink(l);
      if (link.Task != other || link.Kind != kind) continue;
      link.LagType = kLagAsPercent;
      link.LagPercent = percent;
      link.Lag = lag;
      ++halves;
    }
  }
  EXPECT_EQ(halves, 2);
}

// A percentage lag reads back as the file holds it, whether its link goes
// in with all the others or one by one (on a possible loop).
TEST(XmlTasksSection, APercentageLagReadsBackAsWrittenWithOrWithoutALoop) {
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "no loop");
    ImportTestContext test;
    const auto source = ChainPlan(test, 60);
    // T4 lasts 1: 300% would give 3; the plan holds 1.
    MakeStalePercentLag(*source, 3, 4, kLinkFinishToStart, 300.0, 1);
    std::string text = ReadImportTestFile(SavePlnx(test, *source, "clean.plnx"));
    if (loop) {
      const std::size_t to = text.find("<LinkedTo>T59</LinkedTo>");
      ASSERT_NE(to, std::string::npos);
      text.insert(text.rfind("<PredecessorLink ", to), LinkEntry("T9", "T2", "3", 0));
    }
    const std::filesystem::path file = test.WriteFile("percent.plnx", text);
    const auto target = test.MakeNewPlan();
    CImport run(test.Context(), *target);
    ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
    EXPECT_EQ(Links(*target), Links(*source));
  }
}

// Summaries nested two deep and tasks beside them; random links of every
// logic kind, summaries and their own children among the ends.
std::unique_ptr<CBrenmoDoc> NestedPlan(ImportTestContext& test) {
  auto plan = test.MakeNewPlan();
  for (int t = 0; t < 8; ++t) AddTaskRemaining(*plan, "T" + std::to_string(t), 1 + t % 3);
  for (const auto& [parent, child] : {std::pair{0, 1}, {1, 2}, {0, 3}, {4, 5}, {4, 6}})
    EXPECT_TRUE(plan->AttachChildTask(parent, child));
  return plan;
}

// A link refused for the loop it closes does not make a later link the
// other way round a repeat.
TEST(XmlTasksSection, RandomLinksReadAtOnceAreThoseAddedOneByOne) {
  std::mt19937 random(4242);
  ImportTestContext test;
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE(trial);
    const auto reference = NestedPlan(test);
    std::string entries;
    for (int l = 0; l < 9; ++l) {
      const int from = static_cast<int>(random() % 8);
      const int to = static_cast<int>(random() % 8);
      const int kind = static_cast<int>(random() % 4);
      entries += LinkEntry("T" + std::to_string(from), "T" + std::to_string(to), std::to_string(kind), l);
      if (from != to) reference->AddLink(from, to, l, kind, false);
    }
    std::string text = ReadImportTestFile(SavePlnx(test, *NestedPlan(test), "nested.plnx"));
    text.insert(text.find("</Tasks>"), "<PredecessorLinks>" + entries + "</PredecessorLinks>");
    const std::filesystem::path file = test.WriteFile("links.plnx", text);
    const auto target = test.MakeNewPlan();
    CImport run(test.Context(), *target);
    ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
    EXPECT_EQ(Links(*target), Links(*reference));
    EXPECT_EQ(target->CheckLogicLoops(false), kNoLogicLoop);
  }
}

// Each task's logic predecessors in the order of its block: "from:kind".
std::vector<std::string> PredecessorOrder(const CBrenmoDoc& plan) {
  std::vector<std::string> order;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    std::string list = task.ID + " <";
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l)
      if (!IsHierarchyLinkKind(plan.GetLink(l)->Kind))
        list += " " + plan.GetTask(plan.GetLink(l)->Task)->ID + ":" + std::to_string(plan.GetLink(l)->Kind);
    order.push_back(list);
  }
  return order;
}

// Files with loops, repeats and links between summaries and their own
// children: the links refused, the warnings in their order and the loop
// messages are those of adding every link one by one in file order, and
// each task's predecessors keep the order the file lists them in.
TEST(XmlTasksSection, RandomLinksWithLoopsAreRefusedAsOneByOneAndKeepTheFileOrder) {
  std::mt19937 random(5456);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    ImportTestContext test;
    const auto reference = NestedPlan(test);
    std::string entries;
    std::vector<std::string> expectedWarnings;
    // Per successor, its kept predecessors in file order.
    std::vector<std::string> expectedOrder;
    std::vector<std::string> kept(8);
    for (int l = 0; l < 14; ++l) {
      const int from = static_cast<int>(random() % 8);
      const int to = static_cast<int>(random() % 8);
      if (from == to) continue;
      const int kind = static_cast<int>(random() % 4);
      const std::string fromId = "T" + std::to_string(from);
      const std::string toId = "T" + std::to_string(to);
      entries += LinkEntry(fromId, toId, std::to_string(kind), 0);
      if (reference->AddLink(from, to, 0, kind, true))
        kept[static_cast<std::size_t>(to)] += " " + fromId + ":" + std::to_string(kind);
      else
        expectedWarnings.push_back("The link from \"" + fromId + "\" to \"" + toId +
                                   "\" was not added: it repeats a link or closes a loop");
    }
    for (int t = 0; t < 8; ++t) expectedOrder.push_back("T" + std::to_string(t) + " <" + kept[static_cast<std::size_t>(t)]);
    const std::size_t loopMessages = test.Prompt().Shown().size();
    std::string text = ReadImportTestFile(SavePlnx(test, *NestedPlan(test), "nested.plnx"));
    text.insert(text.find("</Tasks>"), "<PredecessorLinks>" + entries + "</PredecessorLinks>");
    const std::filesystem::path file = test.WriteFile("links.plnx", text);
    const auto target = test.MakeNewPlan();
    CImport run(test.Context(), *target);
    ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
    EXPECT_EQ(Links(*target), Links(*reference));
    std::vector<std::string> warnings;
    for (const std::string& warning : run.GetWarnings())
      if (warning.find("was not added") != std::string::npos) warnings.push_back(warning);
    EXPECT_EQ(warnings, expectedWarnings);
    EXPECT_EQ(test.Prompt().Shown().size(), 2 * loopMessages);
    EXPECT_EQ(PredecessorOrder(*target), expectedOrder);
    EXPECT_EQ(target->CheckLogicLoops(false), kNoLogicLoop);
  }
}

// Many tasks, so a link's loop walk touches more tasks than it may and the
// whole network is checked instead; hammocks and summaries among the ends.
// The links refused, the warnings and the loop messages are still those of
// adding every link one by one in file order.
TEST(XmlTasksSection, LongChainsWithLoopsAndHammocksAreRefusedAsOneByOne) {
  constexpr int kTasks = 1400;
  const auto makePlan = [](ImportTestContext& test) {
    auto plan = test.MakeNewPlan();
    for (int t = 0; t < kTasks; ++t) {
      const int index = AddTaskRemaining(*plan, "T" + std::to_string(t), 1 + t % 3);
      if (t % 211 == 7) plan->GetRecords().GetTask(index)->TaskType = kTaskHammock;
    }
    for (int t = 1; t < kTasks; ++t) {
      if (t % 100 != 0 && t % 211 != 7) {
        EXPECT_TRUE(plan->AttachChildTask(t - t % 100, t));
      }
    }
    return plan;
  };
  std::mt19937 random(777);
  for (int trial = 0; trial < 4; ++trial) {
    SCOPED_TRACE(trial);
    ImportTestContext test;
    const auto reference = makePlan(test);
    std::string entries;
    std::vector<std::string> expectedWarnings;
    const auto addEntry = [&](int from, int to, int kind) {
      const std::string fromId = "T" + std::to_string(from);
      const std::string toId = "T" + std::to_string(to);
      entries += LinkEntry(fromId, toId, std::to_string(kind), 0);
      if (!reference->AddLink(from, to, 0, kind, true))
        expectedWarnings.push_back("The link from \"" + fromId + "\" to \"" + toId +
                                   "\" was not added: it repeats a link or closes a loop");
    };
    for (int l = 0; l < 60; ++l) {
      const int from = static_cast<int>(random() % kTasks);
      const int to = static_cast<int>(random() % kTasks);
      if (from != to) addEntry(from, to, static_cast<int>(random() % 4));
    }
    for (int t = 1; t < kTasks; ++t)
      if (t % 100 != 0) addEntry(t - 1, t, kLinkFinishToStart);
    for (int l = 0; l < 60; ++l) {
      const int from = static_cast<int>(random() % kTasks);
      const int to = static_cast<int>(random() % kTasks);
      if (from != to) addEntry(from, to, static_cast<int>(random() % 4));
    }
    const std::size_t loopMessages = test.Prompt().Shown().size();
    // The file does close loops.
    ASSERT_GT(loopMessages, 0U);
    std::string text = ReadImportTestFile(SavePlnx(test, *makePlan(test), "long.plnx"));
    text.insert(text.find("</Tasks>"), "<PredecessorLinks>" + entries + "</PredecessorLinks>");
    const std::filesystem::path file = test.WriteFile("long-links.plnx", text);
    const auto target = test.MakeNewPlan();
    CImport run(test.Context(), *target);
    ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
    EXPECT_EQ(Links(*target), Links(*reference));
    std::vector<std::string> warnings;
    for (const std::string& warning : run.GetWarnings())
      if (warning.find("was not added") != std::string::npos) warnings.push_back(warning);
    EXPECT_EQ(warnings, expectedWarnings);
    EXPECT_EQ(test.Prompt().Shown().size(), 2 * loopMessages);
    EXPECT_EQ(target->CheckLogicLoops(false), kNoLogicLoop);
  }
}

TEST(XmlTasksSection, HandWrittenFileGivesItsStructureLinksAndAssignments) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  CImport run(test.Context(), *plan);
  ASSERT_EQ(run.ReadXmlPlan(*plan, SourceTreePath("tests/data") / "xml_plan" / "tasks_links.plnx"), 1);
  ASSERT_EQ(plan->GetTaskCount(), 4);
  const int summary = plan->GetTaskIndexById("S'1");
  EXPECT_EQ(plan->GetTask(summary)->TaskType, kTaskSummary);
  EXPECT_EQ(plan->GetTask(summary)->RemainingDuration, 0);
  EXPECT_EQ(plan->GetParentTaskIndex(plan->GetTaskIndexById("A")), summary);
  EXPECT_EQ(plan->GetParentTaskIndex(plan->GetTaskIndexById("B")), summary);
  EXPECT_EQ(plan->GetParentTaskIndex(plan->GetTaskIndexById("C")), -1);
  // C to A and A to B go in; B to C, last in the file, would close a loop.
  EXPECT_EQ(Links(*plan), (std::vector<LinkView>{{"A", "B", kLinkFinishToStart, 1, 0, -3, 7, 0, 0.0},
                                                 {"C", "A", kLinkFinishToStart, 0, 0, 0, 0, 0, 0.0}}));
  std::string warnings;
  for (const std::string& warning : run.GetWarnings()) warnings += warning + "\n";
  EXPECT_NE(warnings.find("from \"X\" to \"B\" names a task"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("from \"B\" to \"C\" was not added"), std::string::npos) << warnings;
  EXPECT_EQ(test.Prompt().Shown().size(), 1U);
  const CTask& c = *plan->GetTask(plan->GetTaskIndexById("C"));
  ASSERT_EQ(c.AssignmentCount, 1);
  EXPECT_DOUBLE_EQ(plan->GetAssignment(c.FirstAssignment)->Amount, 4);
  EXPECT_DOUBLE_EQ(plan->GetAssignment(c.FirstAssignment)->Budget, 5);
}

std::string DurationRiskEntry(const std::string& id, const std::string& guid, const std::string& function) {
  return "<RiskRemainingDuration><RiskDistribution><DistributionType>Uniform</DistributionType><GUID>{" + guid +
         "}</GUID><Name>" + id + "</Name><RiskFunction>" + function +
         "</RiskFunction><Type>D</Type></RiskDistribution></RiskRemainingDuration>";
}

TEST(XmlTasksSection, TasksSharingAnIdEachKeepTheirOwnDurationRisk) {
  ImportTestContext test;
  // A second task "A" after B, with a risk of its own.
  const std::filesystem::path file = test.WriteFile(
      "shared.plnx",
      TaskPlanFile("<RemainingDuration>4</RemainingDuration>",
               "<Task ID=\"A\"><ID>A</ID><RemainingDuration>10</RemainingDuration>" +
                   DurationRiskEntry("A", "second", "Uniform(8;12)") + "</Task>",
               DurationRiskEntry("A", "first", "Uniform(2;4)")));
  const auto plan = test.MakeNewPlan();
  CImport run(test.Context(), *plan);
  ASSERT_EQ(run.ReadXmlPlan(*plan, file), 1);
  ASSERT_EQ(plan->GetTaskCount(), 3);
  const CRisk* first = plan->GetRisk(plan->GetTask(0)->DurationRisk);
  const CRisk* second = plan->GetRisk(plan->GetTask(2)->DurationRisk);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(FormatDistribution(*first), "Uniform(2;4)");
  EXPECT_EQ(FormatDistribution(*second), "Uniform(8;12)");
  EXPECT_EQ(plan->GetTask(1)->DurationRisk, -1);
}

TEST(XmlPlanUserFields, MissingSectionZeroesNumbersOnlyAndDatesKeepTheirTime) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  plan->SetPlanUserNumber(3.5, 0);
  plan->SetPlanUserText("kept", 0);
  plan->SetPlanUserComment(0, 0, "label");
  const std::filesystem::path file = test.WriteFile(
      "fields.plnx",
      "<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" XmlFileVersion=\"2.1\" QuellarionVersion=\"8.7.0012\">"
      "<UserFields><StartDates><StartDate FieldNumber=\"2\"><Comment/><Value>2026-03-04T13:00:00</Value></StartDate>"
      "</StartDates><Texts><Text FieldNumber=\"31\"><Value>out</Value></Text><Text FieldNumber=\"1\"><Comment/>"
      "</Text></Texts></UserFields></qlp:Plan>");
  CImport run(test.Context(), *plan);
  ASSERT_EQ(run.ReadXmlPlan(*plan, file), 1);
  EXPECT_EQ(plan->GetPlanUserNumber(0), 0);
  EXPECT_EQ(plan->GetPlanUserText(0), "kept");
  std::string label;
  ASSERT_TRUE(plan->GetPlanUserComment(0, 0, label));
  EXPECT_EQ(label, "label");
  EXPECT_EQ(plan->GetDates().FormatDateXml(plan->GetPlanUserStartDate(1).GetPlanTime(), true, false),
            plan->GetDates().FormatDateXml(plan->GetDates().ParseDateXml("2026-03-04T13:00:00", true, false), true,
                                           false));
  EXPECT_NE(plan->GetDates().FormatDateXml(plan->GetPlanUserStartDate(1).GetPlanTime(), true, false), "");
}

TEST(XmlPlanUserFields, EmptyDateSlotsWriteEntriesWithoutValue) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const std::string text = ReadImportTestFile(SavePlnx(test, *plan, "empty.plnx"));
  EXPECT_NE(text.find("<StartDate FieldNumber=\"15\"><Comment/></StartDate>"), std::string::npos);
  EXPECT_NE(text.find("<FinishDate FieldNumber=\"1\"><Comment/></FinishDate>"), std::string::npos);
  EXPECT_NE(text.find("<Decimal FieldNumber=\"15\"><Comment/><Value>0.000000</Value></Decimal>"), std::string::npos);
}


// The whole file of the task plan with a calendar risk, a resource risk and
// a second assignment risk beside its task risks, byte for byte against the
// file the writer gave before it wrote in file order: every risk element in
// its task's, assignment's, calendar's or resource's place, numbered in the
// plan's risk order across the sections. Only the field and risk keys and
// the path are masked; a file that differs is kept for a look.
TEST(XmlTasksSection, EveryKindOfRiskIsWrittenInItsPlaceByteForByteAsBefore) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  FillTaskPlan(*plan);
  ASSERT_NE(plan->GetCalendarRisk(1, true), nullptr);
  const int crane = plan->FindResourceById("CRANE");
  plan->GetResource(crane)->SubResources.push_back({plan->FindResourceById("CREW"), 0, 2.0, kSubResourceConstant, 0});
  ASSERT_GE(plan->AddQuickResourceRisk(crane, 0), 0);
  ASSERT_GE(plan->AddQuickAssignmentRisk("A", plan->GetTask(2)->FirstAssignment), 0);
  static const std::regex key("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
  static const std::regex path("<Path>[^<]*</Path>");
  const std::string written = std::regex_replace(
      std::regex_replace(ReadImportTestFile(SavePlnx(test, *plan, "kinds.plnx")), key, "{GUID}"), path,
      "<Path>PATH</Path>");
  const std::string expected = ReadImportTestFile(SourceTreePath("tests/data/xml_plan") / "risk_kinds_golden.plnx");
  std::size_t at = 0;
  while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
  if (written != expected) {
    const std::filesystem::path kept = std::filesystem::path(::testing::TempDir()) / "risk_kinds_written.plnx";
    std::ofstream(kept, std::ios::binary) << written;
    ADD_FAILURE() << "first difference at byte " << at << " (written file kept as " << kept << "):\n"
                  << written.substr(at > 80 ? at - 80 : 0, 200) << "\nexpected:\n"
                  << expected.substr(at > 80 ? at - 80 : 0, 200);
  }
}

}  // namespace
}  // namespace quel
