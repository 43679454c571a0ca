#pragma once
// Which links read from a file could ever be refused for a loop, or let
// another be. The plan's loop walk goes from a task along its predecessor
// entries, where a child leads to its parent and a summary to its children;
// every loop it can find follows a cycle of the graph that takes each task
// twice, entered from a child (then on to its parent and its predecessors
// only) and entered otherwise (every entry). A link on no cycle of that
// graph, with all the file's links in it, is never refused for a loop and
// never lies on a loop found for another link, whatever else is in the plan.
#include <span>
#include <vector>

namespace quel {

class PlanRecords;

// A logic link waiting to go into the plan.
struct WaitingLink {
  int predecessor = 0;
  int successor = 0;
};

// For each link, 1 when it lies on a cycle of that graph over the plan's
// entries and all the links, or has a hammock or a bad task at either end
// (hammock links are checked another way); else 0.
std::vector<char> MarkLinksOnPossibleLoops(const PlanRecords& records, std::span<const WaitingLink> links);

}  // namespace quel
