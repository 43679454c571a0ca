/*
 * Decides which waiting links could take part in a loop by looking at the whole graph at once
 * instead of walking from each link. Links with a bad or hammock end are marked first, and those
 * marks tell the graph which links to leave out. The graph then joins the plan's own entries with
 * the remaining links, its nodes are split into strongly connected components, and a remaining
 * link is marked when its ends share a component. The records are only read.
 */
#include "exchange/xml/xml_link_loop_candidates.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// The graph of the walk: node 2t is task t entered otherwise, 2t + 1 task t
// entered from a child. Edges are held as lists per node.
class WalkGraph {
 public:
  WalkGraph(const PlanRecords& records, std::span<const WaitingLink> links, const std::vector<char>& apart)
      : first_(2 * At(records.GetTaskCount()) + 1, 0) {
    const int tasks = records.GetTaskCount();
    std::vector<std::pair<int, int>> edges;
    const auto add = [&](int task, std::int32_t kind, int other) {
      if (!records.IsTaskIndex(other) || records.GetTask(other)->TaskType == kTaskHammock) return;
      const int target = 2 * other + (kind == kLinkParentEntry ? 1 : 0);
      // Task 4 with a parent entry for task 1 gives edges 8 to 3 and 9 to 3; with a child entry
      // for task 6 it gives 8 to 12 alone.
      edges.emplace_back(2 * task, target);
      // A parent walking its children is not entered again from a child.
      if (kind != kLinkChildEntry) edges.emplace_back(2 * task + 1, target);
    };
    for (int t = 0; t < tasks; ++t) {
      const CTask& task = *records.GetTask(t);
      if (task.TaskType == kTaskHammock || task.PredecessorCount <= 0 || !records.IsLinkBlockInTable(task)) continue;
      for (int e = 0; e < task.PredecessorCount; ++e) {
        const CLink& entry = *records.GetLink(task.FirstLink + e);
        add(t, entry.Kind, entry.Task);
      }
    }
    // The mark is tested first: a link set apart may name a task outside the table, which must not
    // be looked up.
    for (std::size_t l = 0; l < links.size(); ++l)
      if (apart[l] == 0 && records.GetTask(links[l].successor)->TaskType != kTaskHammock)
        add(links[l].successor, kLinkFinishToStart, links[l].predecessor);
    // Counts go one place up so that the running sum leaves each node's start: 2, 0 and 1 edges
    // give 0, 2, 2, 3. The last value closes the last node's range.
    for (const auto& [from, to] : edges) ++first_[At(from) + 1];
    for (std::size_t n = 1; n < first_.size(); ++n) first_[n] += first_[n - 1];
    targets_.resize(edges.size());
    // Filling advances a copy, because first_ must keep the starts.
    std::vector<int> next(first_.begin(), first_.end() - 1);
    for (const auto& [from, to] : edges) targets_[At(next[At(from)]++)] = to;
  }

  int NodeCount() const { return static_cast<int>(first_.size()) - 1; }
  int Begin(int node) const { return first_[At(node)]; }
  int End(int node) const { return first_[At(node) + 1]; }
  int Target(int edge) const { return targets_[At(edge)]; }

 private:
  std::vector<int> first_;
  std::vector<int> targets_;
};

// The strongly connected component of each node (Tarjan's, without
// recursion).
std::vector<int> Components(const WalkGraph& graph) {
  const std::size_t nodes = At(graph.NodeCount());
  // An order of -1 means not reached yet; a reached node with component -1 is still on the stack.
  std::vector<int> order(nodes, -1);
  std::vector<int> low(nodes, 0);
  std::vector<int> component(nodes, -1);
  std::vector<int> cursor(nodes, 0);
  std::vector<int> stack;
  std::vector<int> path;
  int counter = 0;
  int components = 0;
  for (int start = 0; start < graph.NodeCount(); ++start) {
    if (order[At(start)] >= 0) continue;
    path.push_back(start);
    order[At(start)] = low[At(start)] = counter++;
    cursor[At(start)] = graph.Begin(start);
    stack.push_back(start);
    while (!path.empty()) {
      const int node = path.back();
      if (cursor[At(node)] < graph.End(node)) {
        // The cursor moves on before the descent, so the node resumes at its next edge when it is
        // back on top of the path.
        const int next = graph.Target(cursor[At(node)]++);
        if (order[At(next)] < 0) {
          order[At(next)] = low[At(next)] = counter++;
          cursor[At(next)] = graph.Begin(next);
          stack.push_back(next);
          path.push_back(next);
        } else if (component[At(next)] < 0) {
          // Nodes of a finished component are passed over: taking their order would wrongly join
          // separate components.
          low[At(node)] = std::min(low[At(node)], order[At(next)]);
        }
        continue;
      }
      path.pop_back();
      if (!path.empty()) low[At(path.back())] = std::min(low[At(path.back())], low[At(node)]);
      // A node that reaches nothing earlier on the stack closes a component, made of itself and
      // all above it.
      if (low[At(node)] != order[At(node)]) continue;
      int member = -1;
      do {
        member = stack.back();
        stack.pop_back();
        component[At(member)] = components;
      } while (member != node);
      ++components;
    }
  }
  return component;
}

}  // namespace

std::vector<char> MarkLinksOnPossibleLoops(const PlanRecords& records, std::span<const WaitingLink> links) {
  std::vector<char> marks(links.size(), 0);
  for (std::size_t l = 0; l < links.size(); ++l) {
    const WaitingLink& link = links[l];
    marks[l] = !records.IsTaskIndex(link.predecessor) || !records.IsTaskIndex(link.successor) ||
               records.GetTask(link.predecessor)->TaskType == kTaskHammock ||
               records.GetTask(link.successor)->TaskType == kTaskHammock;
  }
  const WalkGraph graph(records, links, marks);
  const std::vector<int> component = Components(graph);
  for (std::size_t l = 0; l < links.size(); ++l) {
    if (marks[l] != 0) continue;
    // The link's edges lead from the successor's two nodes to the
    // predecessor entered otherwise: on a cycle when that node leads back.
    const std::size_t from = 2 * At(links[l].predecessor);
    const std::size_t to = 2 * At(links[l].successor);
    // With predecessor 3 and successor 5 the edges are 10 to 6 and 11 to 6, so 6 is compared with
    // 10 and 11. A link from a task to itself compares a node with itself and is marked.
    marks[l] = component[from] == component[to] || component[from] == component[to + 1];
  }
  return marks;
}

}  // namespace quel
