#pragma once
// Puts the links an import read into its plan as the plan's own AddLink
// would take them one at a time, without paying a loop check per link: all
// at once when none can be refused but those marked (a task linked to
// itself, a repeated link), else all in with one loop check of the whole
// network after them, and one by one only when that check finds a loop.
#include <cstddef>
#include <functional>
#include <span>

namespace quel {

class CBrenmoDoc;

// A logic link between two tasks of the plan, read and not yet in it.
struct ImportLink {
  int predecessor = 0;
  int successor = 0;
  int lag = 0;
  int kind = 0;
};

// `refused` hears of each link the plan did not take, `placed` of each it
// took, by position in `links`, in order.
void PlaceImportLinks(CBrenmoDoc& plan, std::span<const ImportLink> links,
                      const std::function<void(std::size_t)>& refused,
                      const std::function<void(std::size_t)>& placed = {});

}  // namespace quel
