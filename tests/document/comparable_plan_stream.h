#pragma once
// The plan's stored form as undo tests compare it. Links carry a run-time
// number that no file gives back (the loader numbers them anew) and that a
// link made again gets afresh: it is left out.
//
// Where a task's link entries sit in the shared link table follows the
// history of edits (a block that empties moves to the end, entries go to
// the front of their list), and undo rebuilds links from their texts: the
// table is laid out in task order, entries sorted, before the stream is
// taken; so is the assignment table. Every other byte is compared as stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "platform/archive.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

// The assignment blocks in task order (a restored task's block goes to the
// end of the table); the entries of a block keep their order.
inline void LayOutPlanAssignmentTable(CBrenmoDoc& plan) {
  PlanRecords& records = plan.GetRecords();
  std::vector<CAssignment> assignments;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask& task = *plan.GetTask(t);
    if (!records.IsAssignmentBlockInTable(task)) continue;
    const int count = task.AssignmentCount + task.SummaryAssignmentCount;
    const int first = task.FirstAssignment;
    task.FirstAssignment = static_cast<std::int32_t>(assignments.size());
    for (int i = 0; i < count; ++i) assignments.push_back(*records.TryGetAssignment(first + i));
  }
  ASSERT_EQ(static_cast<int>(assignments.size()), records.GetAssignmentCount());
  for (int i = 0; i < records.GetAssignmentCount(); ++i)
    *records.TryGetAssignment(i) = assignments[static_cast<std::size_t>(i)];
}

inline void LayOutPlanLinkTable(CBrenmoDoc& plan) {
  // Blocks are laid out by hand on the dense table.
  plan.GetRecords().CompactLinks();
  std::vector<CLink> links;
  const auto key = [](const CLink& link) { return std::tuple(link.Task, link.Kind, link.Lag); };
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask& task = *plan.GetTask(t);
    std::vector<CLink> predecessors, successors;
    for (int i = 0; i < task.PredecessorCount; ++i) predecessors.push_back(*plan.GetLink(task.FirstLink + i));
    for (int i = 0; i < task.SuccessorCount; ++i)
      successors.push_back(*plan.GetLink(task.FirstLink + task.PredecessorCount + i));
    for (auto* list : {&predecessors, &successors})
      std::stable_sort(list->begin(), list->end(), [&](const CLink& a, const CLink& b) { return key(a) < key(b); });
    task.FirstLink = static_cast<std::int32_t>(links.size());
    links.insert(links.end(), predecessors.begin(), predecessors.end());
    links.insert(links.end(), successors.begin(), successors.end());
  }
  ASSERT_EQ(static_cast<int>(links.size()), plan.GetRecords().GetLinkCount());
  for (int i = 0; i < plan.GetRecords().GetLinkCount(); ++i) *plan.GetLink(i) = links[static_cast<std::size_t>(i)];
  LayOutPlanAssignmentTable(plan);
}

// With `riskKeys` off, the keys of risks are left out too: a risk that
// Redo makes again from its text gets a new key (nothing refers to a risk
// the command itself made).
inline std::string ComparablePlanStream(CBrenmoDoc& plan, bool riskKeys = true) {
  LayOutPlanLinkTable(plan);
  std::vector<std::string> keys;
  for (int r = 0; !riskKeys && r < plan.GetRiskList().GetCount(); ++r)
    keys.push_back(std::exchange(plan.GetRisk(r)->m_strKey, ""));
  plan.RunTimeAnalysis(0, 0);
  for (int i = 0; i < plan.GetRecords().GetLinkCount(); ++i) plan.GetLink(i)->Reserved28 = 0;
  CArchive archive = CArchive::ForStoring("undo.plan");
  EXPECT_TRUE(plan.StorePlan(archive));
  for (std::size_t r = 0; r < keys.size(); ++r) plan.GetRisk(static_cast<int>(r))->m_strKey = keys[r];
  return archive.TakeBuffer();
}

}  // namespace quel
