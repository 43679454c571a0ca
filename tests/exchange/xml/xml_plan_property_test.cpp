// Generated plans through the XML plan file: awkward IDs (quotes, "#",
// "|", TAB, non-ASCII, control characters, repeats), deep summaries, lags
// on calendars and progress. Each file validates and reads back with its
// structure, dates, calendars, lags and progress intact and schedules to
// the same dates; cut and
// byte-flipped copies are refused or read with every index in range.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {
namespace {

constexpr int kDepth = 20;

const std::vector<std::string> kIdParts{"A'b", "#1", "x|y", "t\tab", "\xC3\xBC", "\xE6\x97\xA5", "q\"", "<&>", "c\x01"};

// One generated plan: a chain of kDepth nested summaries, then tasks
// under random summaries; IDs from awkward parts, every seventh a repeat
// of an earlier one; links only between tasks of unique IDs.
struct PropertyPlan {
  std::vector<int> linked;  // tasks whose ID is not repeated
};

PropertyPlan GeneratePropertyPlan(CBrenmoDoc& plan, unsigned seed) {
  std::mt19937 random(seed);
  const auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  EXPECT_TRUE(plan.AddCalendar("Night's #1"));
  const int night = plan.FindCalendar("Night's #1");
  const int day = plan.GetSubUnitsPerDay();
  const int start = plan.PlanInfo().StartDate;
  PropertyPlan made;
  std::vector<std::string> ids;
  const auto append = [&](const std::string& id, int remaining) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = "d " + id;
    task.OriginalDuration = task.RemainingDuration = remaining;
    EXPECT_TRUE(plan.AppendTask(task, false));
    ids.push_back(id);
    return plan.GetTaskCount() - 1;
  };
  for (int level = 0; level < kDepth; ++level) {
    const int summary = append("S" + std::to_string(level) + kIdParts[static_cast<std::size_t>(level) % kIdParts.size()], 0);
    if (level > 0) {
      EXPECT_TRUE(plan.AttachChildTask(summary - 1, summary));
    }
  }
  for (int t = 0; t < 40; ++t) {
    const bool repeat = t % 7 == 6;
    const std::string id = repeat ? ids[static_cast<std::size_t>(kDepth + t - 3)]
                                  : kIdParts[static_cast<std::size_t>(pick(9))] + std::to_string(t) +
                                        kIdParts[static_cast<std::size_t>(pick(9))];
    const int index = append(id, (1 + pick(9)) * day);
    EXPECT_TRUE(plan.AttachChildTask(pick(kDepth), index));
    CTask& task = *plan.GetTask(index);
    task.Calendar = pick(2) == 0 ? night : -1;
    if (pick(3) == 0) {
      task.ActualStart = start + pick(5) * day;
      task.PercentComplete = 10.0 * (1 + pick(8));
      task.RemainingDuration = task.OriginalDuration / 2;
    }
    if (pick(4) == 0) {
      task.ConstraintType = 3;
      task.ConstraintDate = start + pick(30) * day;
    }
    if (!repeat) made.linked.push_back(index);
  }
  // Repeated IDs found later on take a task out of the linked ones.
  std::erase_if(made.linked, [&](int task) {
    return std::count(ids.begin(), ids.end(), ids[static_cast<std::size_t>(task)]) > 1;
  });
  for (std::size_t l = 1; l < made.linked.size(); ++l) {
    const int from = made.linked[static_cast<std::size_t>(pick(static_cast<int>(l)))];
    const int to = made.linked[l];
    plan.AddLink(from, to, pick(3) * day, pick(4), false, 0, 0.0, pick(2) == 0 ? night + 1 : 0, pick(256), 0);
  }
  return made;
}

// The ID as the file carries it: control characters become spaces.
std::string FileId(const CBrenmoDoc& plan, int task) {
  if (task < 0) return "-";
  std::string id = plan.GetTask(task)->ID;
  std::replace(id.begin(), id.end(), '\x01', ' ');
  return id;
}

// Each task as text (ID, parent's ID, durations, progress, calendar,
// constraint), sorted: the file lists parents first, so the table order
// may differ.
std::vector<std::string> Tasks(const CBrenmoDoc& plan) {
  std::vector<std::string> tasks;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    tasks.push_back(FileId(plan, t) + " in " + FileId(plan, plan.GetParentTaskIndex(t)) + " " +
                    std::to_string(task.OriginalDuration) + "/" + std::to_string(task.RemainingDuration) + " at " +
                    std::to_string(task.ActualStart) + " " + std::to_string(task.PercentComplete) + "% cal " +
                    std::to_string(task.Calendar) + " constraint " + std::to_string(task.ConstraintType) + "@" +
                    std::to_string(task.ConstraintDate));
  }
  std::sort(tasks.begin(), tasks.end());
  return tasks;
}

// Every logic link with its lag values, each task's predecessors in table
// order, the tasks sorted by ID.
std::vector<std::string> LinkTexts(const CBrenmoDoc& plan) {
  std::vector<std::string> links;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    std::string entries = FileId(plan, t) + " <";
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
      const CLink& link = *plan.GetLink(l);
      if (IsHierarchyLinkKind(link.Kind)) continue;
      entries += " " + FileId(plan, link.Task) + ":" + std::to_string(link.Kind) + ":" + std::to_string(link.Lag) +
                 ":" + std::to_string(link.LagCalendar) + ":" + std::to_string(link.Category);
    }
    links.push_back(entries);
  }
  std::sort(links.begin(), links.end());
  return links;
}

// Each task's early dates after a time analysis, sorted by ID.
std::vector<std::string> EarlyDates(const CBrenmoDoc& plan) {
  std::vector<std::string> dates;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    dates.push_back(FileId(plan, t) + " " + std::to_string(task.EarlyStart) + "-" + std::to_string(task.EarlyFinish));
  }
  std::sort(dates.begin(), dates.end());
  return dates;
}

void ExpectEveryIndexInRange(const CBrenmoDoc& plan) {
  const int tasks = plan.GetTaskCount();
  const int links = plan.GetRecords().GetLinkCount();
  for (int t = 0; t < tasks; ++t) {
    const CTask& task = *plan.GetTask(t);
    const int parent = plan.GetParentTaskIndex(t);
    EXPECT_TRUE(parent >= -1 && parent < tasks);
    if (task.PredecessorCount + task.SuccessorCount == 0) continue;
    ASSERT_GE(task.FirstLink, 0);
    ASSERT_LE(task.FirstLink + task.PredecessorCount + task.SuccessorCount, links);
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount + task.SuccessorCount; ++l) {
      const int other = plan.GetLink(l)->Task;
      EXPECT_TRUE(other >= 0 && other < tasks) << other;
    }
  }
}

TEST(XmlPlanProperty, GeneratedPlansValidateAndReadBackIntact) {
  for (const unsigned seed : {1U, 2U, 3U}) {
    ImportTestContext test;
    const auto source = test.MakeNewPlan();
    GeneratePropertyPlan(*source, seed);
    const std::filesystem::path file = SavePlnx(test, *source, "generated.plnx");
    ASSERT_TRUE(ValidatesAgainstPlanSchema(file)) << seed;
    const auto target = test.MakeNewPlan();
    CImport run(test.Context(), *target);
    ASSERT_EQ(run.ReadXmlPlan(*target, file), 1) << seed;
    EXPECT_EQ(Tasks(*target), Tasks(*source)) << seed;
    EXPECT_EQ(LinkTexts(*target), LinkTexts(*source)) << seed;
    ASSERT_EQ(target->GetCalendars().GetCalendarCount(), source->GetCalendars().GetCalendarCount());
    ExpectEveryIndexInRange(*target);
    // The real time analysis schedules the plan read as the one written.
    source->RunTimeAnalysis(0, 0);
    target->RunTimeAnalysis(0, 0);
    EXPECT_EQ(EarlyDates(*target), EarlyDates(*source)) << seed;
    std::vector<int> starts;
    for (int t = 0; t < target->GetTaskCount(); ++t) starts.push_back(target->GetTask(t)->EarlyStart);
    std::sort(starts.begin(), starts.end());
    // The links and constraints spread the tasks out.
    EXPECT_GT(std::unique(starts.begin(), starts.end()) - starts.begin(), 5) << seed;
  }
}

TEST(XmlPlanProperty, CutAndFlippedFilesAreRefusedOrReadInRange) {
  ImportTestContext test;
  const auto source = test.MakeNewPlan();
  GeneratePropertyPlan(*source, 7);
  const std::string text = ReadImportTestFile(SavePlnx(test, *source, "whole.plnx"));
  std::mt19937 random(11);
  for (int copy = 0; copy < 24; ++copy) {
    std::string damaged = text;
    if (copy % 2 == 0) {
      damaged.resize(random() % text.size());
    } else {
      for (int flip = 0; flip < 8; ++flip)
        damaged[random() % damaged.size()] ^= static_cast<char>(1 << (random() % 8));
    }
    const std::filesystem::path file = test.WriteFile("damaged.plnx", damaged);
    const auto target = test.MakeNewPlan();
    CImport run(test.Context(), *target);
    // Refused with its message, or read: either way every index holds.
    run.ReadXmlPlan(*target, file);
    ExpectEveryIndexInRange(*target);
  }
}

}  // namespace
}  // namespace quel
