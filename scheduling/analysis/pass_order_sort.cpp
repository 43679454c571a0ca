// The kept order by a topological sort: for a network without loops and
// without monitor tasks, the steps of the forward and backward passes in
// an order of the tasks that puts every task after all it waits for, built
// in time linear in the links (the depth-first walks' stack and cursors
// are not needed).
//
// A summary is two nodes: its start (forward) or late finish (backward) is
// known once its own links are through, before its children, which wait
// for that alone; the summary itself is done once its children are. This
// is what the walks do with a summary busy with its children, so both
// orders take the same steps on the same dates: every pass only raises
// (forward) or lowers (backward) the dates of the task a step works on,
// from dates that the step's other task no longer changes.
//
// Where the sort cannot stand for the walks it gives up and the walks
// build the order: links that loop (the walks choose which links to pass
// over and report), monitor tasks (walked apart in each backward pass),
// and a summary whose entries for its children are mixed with other
// links.
#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/shared_pass_order.h"

namespace quel {

namespace {

// The links of one pass direction: block `first` of `count` halves of
// `task` (its predecessor or successor halves), with the kind that names
// its children (summaries' entries, last in the block).
struct SortSide {
  bool forward = true;
  int First(const FixedTaskFields& task) const {
    return forward ? task.FirstLink : task.FirstLink + task.PredecessorCount;
  }
  int Count(const FixedTaskFields& task) const { return forward ? task.PredecessorCount : task.SuccessorCount; }
  // The entries of a summary naming its children, and of a child naming
  // its summary in the other task's list.
  std::int32_t ChildKind() const { return forward ? kLinkChildEntry : kLinkParentEntry; }
  std::int32_t ParentKind() const { return forward ? kLinkParentEntry : kLinkChildEntry; }
};

}  // namespace

bool ScheduleCalculation::SortOrderSide(bool forward, std::vector<PassStep>& steps) {
  const SortSide side{forward};
  const std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  PassOrder& order = data_.order;
  const int n = data_.TaskCount();
  const auto size = static_cast<std::size_t>(n);

  // Per task: whether the pass works it, as one node or (a summary with
  // entries for its children) two, and where those entries begin in its
  // block: the first node takes the halves before, the second the rest.
  constexpr std::uint8_t kNotWorked = 0;
  constexpr std::uint8_t kOneNode = 1;
  constexpr std::uint8_t kTwoNodes = 2;
  std::vector<std::uint8_t>& shape = order.sortShape;
  std::vector<std::int32_t>& split = order.sortSplit;
  shape.assign(size, kNotWorked);
  split.resize(size);
  for (int t = 0; t < n; ++t) {
    const ScheduleTask& task = tasks[static_cast<std::size_t>(t)];
    if (task.TaskType == kTaskHammock) continue;
    if (forward && !task.Has(kTaskHasActivePredecessor)) continue;
    const int first = side.First(Fixed(task));
    const int count = side.Count(Fixed(task));
    int k = count;
    if (task.TaskType == kTaskSummary) {
      for (int i = 0; i < count; ++i) {
        const bool entry = links[static_cast<std::size_t>(first + i)].Kind == side.ChildKind();
        if (entry && k == count) k = i;
        if (!entry && k < count) return false;
      }
    }
    split[static_cast<std::size_t>(t)] = k;
    shape[static_cast<std::size_t>(t)] = k < count ? kTwoNodes : kOneNode;
  }

  // Node t: the task done; node n + t: a summary's first part. Edges from
  // what a node waits for to the node, gathered in table order, then put
  // into compressed rows by their source.
  std::vector<std::int32_t>& rowStart = order.sortRows;
  std::vector<std::int32_t>& waiting = order.sortWaiting;
  std::vector<std::int32_t>& pairs = order.sortPairs;
  rowStart.assign(2 * size + 1, 0);
  waiting.assign(2 * size, 0);
  pairs.clear();
  const auto addEdge = [&](int source, int target) {
    pairs.push_back(source);
    pairs.push_back(target);
    ++rowStart[static_cast<std::size_t>(source) + 1];
    ++waiting[static_cast<std::size_t>(target)];
  };
  for (int x = 0; x < n; ++x) {
    const std::uint8_t own = shape[static_cast<std::size_t>(x)];
    if (own == kNotWorked) continue;
    const ScheduleTask& task = tasks[static_cast<std::size_t>(x)];
    const ScheduleLink* block = links.data() + side.First(Fixed(task));
    const int count = side.Count(Fixed(task));
    const int k = own == kTwoNodes ? split[static_cast<std::size_t>(x)] : 0;
    for (int i = 0; i < count; ++i) {
      const ScheduleLink& link = block[i];
      if (!link.Active) continue;
      const std::uint8_t other = shape[static_cast<std::size_t>(link.Task)];
      if (other == kNotWorked) continue;
      const int source = other == kTwoNodes && link.Kind == side.ParentKind() ? n + link.Task : link.Task;
      addEdge(source, i < k ? n + x : x);
    }
    if (own == kTwoNodes) addEdge(n + x, x);
  }
  for (std::size_t v = 0; v < 2 * size; ++v) rowStart[v + 1] += rowStart[v];
  std::vector<std::int32_t>& edges = order.sortEdges;
  std::vector<std::int32_t>& fill = order.sortFill;
  edges.resize(pairs.size() / 2);
  fill.assign(rowStart.begin(), rowStart.end() - 1);
  for (std::size_t e = 0; e < pairs.size(); e += 2)
    edges[static_cast<std::size_t>(fill[static_cast<std::size_t>(pairs[e])]++)] = pairs[e + 1];

  // The nodes in table order (backward: from the end), a summary's first
  // part just before it; a node not yet ready when its turn comes goes as
  // soon as its last wait ends. Plans are mostly laid out along their
  // logic, so the passes then walk the tasks and their link blocks nearly
  // in table order rather than all over memory.
  // Every active half of a worked task is a step, and every task done a
  // step more at most.
  steps.resize(links.size() + size);
  PassStep* out = steps.data();
  // The position of a node in that order.
  const auto position = [&](int v) {
    const int t = v >= n ? v - n : v;
    const int turn = forward ? t : n - 1 - t;
    return 2 * turn + (v >= n ? 0 : 1);
  };
  std::vector<std::int32_t>& late = order.sortReady;
  late.clear();
  int nodes = 0;
  int done = 0;
  const std::uint8_t leaveFlag = forward ? kTaskHasActivePredecessor : kTaskHasActiveSuccessor;
  // The steps of node u at the order's position `now`.
  const auto work = [&](int u, int now) {
    ++done;
    const int x = u >= n ? u - n : u;
    const ScheduleTask& task = tasks[static_cast<std::size_t>(x)];
    const int first = side.First(Fixed(task));
    const int k = shape[static_cast<std::size_t>(x)] == kTwoNodes ? split[static_cast<std::size_t>(x)] : 0;
    const int from = u >= n ? 0 : k;
    const int to = u >= n ? k : side.Count(Fixed(task));
    const ScheduleLink* block = links.data() + first;
    for (int i = from; i < to; ++i)
      if (block[i].Active) *out++ = PassStep{x, first + i};
    if (u < n && task.Has(leaveFlag)) *out++ = PassStep{x, kStepLeave};
    const std::int32_t* edge = edges.data() + rowStart[static_cast<std::size_t>(u)];
    const std::int32_t* const end = edges.data() + rowStart[static_cast<std::size_t>(u) + 1];
    for (; edge != end; ++edge) {
      // One whose turn has passed goes now, the others at their turn.
      if (--waiting[static_cast<std::size_t>(*edge)] == 0 && position(*edge) < now) late.push_back(*edge);
    }
  };
  const auto workWithLate = [&](int v, int now) {
    work(v, now);
    while (!late.empty()) {
      const int u = late.back();
      late.pop_back();
      work(u, now);
    }
  };
  for (int turn = 0; turn < n; ++turn) {
    const int t = forward ? turn : n - 1 - turn;
    const std::uint8_t own = shape[static_cast<std::size_t>(t)];
    if (own == kNotWorked) continue;
    if (own == kTwoNodes) {
      ++nodes;
      if (waiting[static_cast<std::size_t>(n + t)] == 0) workWithLate(n + t, 2 * turn);
    }
    ++nodes;
    if (waiting[static_cast<std::size_t>(t)] == 0) workWithLate(t, 2 * turn + 1);
  }
  steps.resize(static_cast<std::size_t>(out - steps.data()));
  // Nodes left waiting: the links loop.
  return done == nodes;
}

bool ScheduleCalculation::SortOrder() {
  PassOrder& order = data_.order;
  if (order.hasMonitors) return false;
  SharedPassOrder* const shared = order.shared.get();
  if (shared == nullptr || !shared->TakeInto(order, data_)) {
    // Whoever took the claim to sort for the others gives it up however
    // the sort ends, or they would wait for it.
    struct Claim {
      SharedPassOrder* shared;
      ~Claim() {
        if (shared != nullptr) shared->Withdraw();
      }
    } claim{shared};
    if (!SortOrderSide(true, order.forward.Edit()) || !SortOrderSide(false, order.backward.Edit())) return false;
    if (shared != nullptr) shared->Offer(data_);
  }
  order.backwardAgain.clear();
  order.floats.clear();
  order.floatLoops = 0;
  // The float pass's walk is recorded when a float pass needs it.
  order.floatsCurrent = false;
  return true;
}

}  // namespace quel
