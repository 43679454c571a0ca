/*
 * Builds small plans through the network's own calls and reads the stored link records back for
 * comparison. Tasks go in first, because the helpers look up an ID's current index on each call.
 * Links then go in through the loop-checked AddLink or as two raw halves, and both routes end in
 * the same store. Take copies the link state for before-and-after comparison, while NetworkIsSound
 * judges the store without a reference copy.
 */
#pragma once
// A plan for network tests: record store, resources and network on a test
// context with a scripted prompt, helpers that name tasks by ID, and a check
// of the store's link invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/application_context.h"
#include "model/records/link_record.h"
#include "model/links/plan_network.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/records/task_record.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

class NetworkTestPlan {
 public:
  NetworkTestPlan() { context.SetPrompt(prompt); }

  // Returns the new task's index, which is the last one. A refused append is only a non-fatal
  // failure, so the test goes on and the index returned is then that of the previous last task.
  int AddTask(const std::string& id, int type = kTaskNormal) {
    CTask task = store.GetDefaultTask();
    task.ID = id;
    task.TaskType = type;
    EXPECT_TRUE(network.AppendTask(task, false));
    return store.GetTaskCount() - 1;
  }
  int Index(const std::string& id) const { return store.GetTaskIndexById(id); }
  CTask& Task(const std::string& id) { return *store.GetTask(Index(id)); }

  static LinkValues Values(int kind = kLinkFinishToStart, int lag = 0) {
    LinkValues values;
    values.kind = kind;
    values.lag = lag;
    return values;
  }
  bool Link(const std::string& from, const std::string& to, int kind = kLinkFinishToStart, int lag = 0,
            bool showMessage = false) {
    return network.AddLink(Index(from), Index(to), Values(kind, lag), showMessage);
  }
  // Both halves without the loop check, for building damaged networks.
  void RawLink(int from, int to, int kind = kLinkFinishToStart, int lag = 0) {
    // The successor half goes on `from`, then the predecessor half on `to`, so one link adds two
    // records to the table. A failed ASSERT leaves only this helper; the calling test continues.
    ASSERT_TRUE(network.AddLinkHalf(from, to, Values(kind, lag), true));
    ASSERT_TRUE(network.AddLinkHalf(to, from, Values(kind, lag), false));
  }
  void Child(const std::string& parent, const std::string& child) {
    ASSERT_TRUE(network.AddParentChildLinks(Index(parent), Index(child)));
    // Reached only when the relation went in, so a refused child does not turn the parent into a
    // summary.
    Task(parent).TaskType = kTaskSummary;
  }

  // The task's predecessor or successor entries as "ID:kind" (lag appended
  // as "+lag" when not 0), in list order.
  std::vector<std::string> Entries(const std::string& id, bool successors) const {
    const CTask& task = *store.GetTask(Index(id));
    // A task's block holds its predecessors first, then its successors: with FirstLink 10, two
    // predecessors and three successors, the successors are entries 12 to 14.
    const int first = task.FirstLink + (successors ? task.PredecessorCount : 0);
    const int count = successors ? task.SuccessorCount : task.PredecessorCount;
    std::vector<std::string> out;
    for (int i = first; i < first + count; ++i) {
      const CLink& link = *store.GetLink(i);
      // An index that names no task reads as "?", so damaged plans can be listed too.
      const CTask* other = store.TryGetTask(link.Task);
      std::string text = (other != nullptr ? other->ID : "?") + ":" + std::to_string(link.Kind);
      if (link.Lag != 0) text += "+" + std::to_string(link.Lag);
      out.push_back(text);
    }
    return out;
  }
  std::vector<std::string> Predecessors(const std::string& id) const { return Entries(id, false); }
  std::vector<std::string> Successors(const std::string& id) const { return Entries(id, true); }

  // The whole link state: the table and every task's block.
  struct Snapshot {
    std::vector<CLink> links;
    std::vector<std::tuple<int, int, int>> blocks;
    // Compares element by element, so the same links at other positions in the table count as
    // different.
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    Snapshot snapshot;
    store.Links().ForEach([&](const CLink& link) { snapshot.links.push_back(link); });
    store.Tasks().ForEach([&](const CTask& task) {
      // Without entries FirstLink points at nothing of the task's own, so it is recorded as 0 and
      // cannot make two snapshots differ.
      const bool empty = task.PredecessorCount + task.SuccessorCount == 0;
      snapshot.blocks.emplace_back(empty ? 0 : task.FirstLink, task.PredecessorCount, task.SuccessorCount);
    });
    return snapshot;
  }

  // The link invariants: blocks inside the table, disjoint and covering it;
  // entries naming another existing task; every link present as a successor
  // half and a predecessor half with the same kind and lag.
  ::testing::AssertionResult NetworkIsSound() const {
    const int linkCount = store.GetLinkCount();
    // The task whose block covers each entry, -1 while none does; this finds both overlaps and
    // gaps.
    std::vector<int> owner(static_cast<std::size_t>(linkCount), -1);
    // Multimaps, so that parallel links with equal kind and lag are counted rather than merged.
    std::multimap<std::tuple<int, int, int, int>, int> successorHalves;
    std::multimap<std::tuple<int, int, int, int>, int> predecessorHalves;
    for (int t = 0; t < store.GetTaskCount(); ++t) {
      const CTask& task = *store.GetTask(t);
      const int count = task.PredecessorCount + task.SuccessorCount;
      if (count == 0) continue;
      if (task.PredecessorCount < 0 || task.SuccessorCount < 0 || task.FirstLink < 0 ||
          task.FirstLink + count > linkCount)
        return ::testing::AssertionFailure() << "block of task " << t << " outside the table";
      for (int i = task.FirstLink; i < task.FirstLink + count; ++i) {
        if (owner[static_cast<std::size_t>(i)] != -1)
          return ::testing::AssertionFailure() << "link " << i << " in two blocks";
        owner[static_cast<std::size_t>(i)] = t;
        const CLink& link = *store.GetLink(i);
        if (!store.IsTaskIndex(link.Task) || link.Task == t)
          return ::testing::AssertionFailure() << "link " << i << " of task " << t << " names " << link.Task;
        // Both halves are keyed as from, to, kind, lag. For a link 0 to 1, task 0's successor
        // entry and task 1's predecessor entry both give a key starting 0, 1.
        const bool successor = i >= task.FirstLink + task.PredecessorCount;
        if (successor) successorHalves.insert({{t, link.Task, link.Kind, link.Lag}, i});
        else predecessorHalves.insert({{link.Task, t, link.Kind, link.Lag}, i});
      }
    }
    for (int i = 0; i < linkCount; ++i) {
      if (owner[static_cast<std::size_t>(i)] == -1) return ::testing::AssertionFailure() << "link " << i << " has no owner";
    }
    // Drops the table positions, which differ between the two halves. The maps iterate in key
    // order, so equal lists mean every half has its partner.
    auto keys = [](const auto& halves) {
      std::vector<std::tuple<int, int, int, int>> out;
      for (const auto& [key, at] : halves) out.push_back(key);
      return out;
    };
    if (keys(successorHalves) != keys(predecessorHalves))
      return ::testing::AssertionFailure() << "a link is stored on one task only";
    return ::testing::AssertionSuccess();
  }

  // Declaration order is construction order: resources takes the three members before it, and
  // network takes resources, so neither can move up.
  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
  PlanRecords store;
  PlanNumberFormat numbers;
  PlanResources resources{context, store, numbers};
  PlanNetwork network{context, store, resources};
};

}  // namespace quel
