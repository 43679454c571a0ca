#pragma once
// Whether links read from a file can go into a plan at once: the loop
// check of each link as the plan adds it one at a time (a walk along
// predecessor entries, where a child leads to its parent and a summary to
// its children) would accept every one of them.
#include <span>

namespace quel {

class PlanRecords;

// A logic link waiting to go into the plan.
struct StagedLink {
  int predecessor = 0;
  int successor = 0;
};

// True when the plan holds no logic links yet, and the links beside its
// summary tree close no loop the plan's walk could go round: each task is
// taken twice, entered from a child (it may then go on to its own parent
// and predecessors only, as the walk returns from a parent walking its
// children) and entered otherwise (every entry), and that graph has no
// cycle. Every link the plan adds one by one makes a graph that is part of
// this one, so none of them is refused as a loop. Links between two
// hammocks are checked another way: with such a link the answer is false.
bool StagedLinksCloseNoLoop(const PlanRecords& records, std::span<const StagedLink> links);

}  // namespace quel
