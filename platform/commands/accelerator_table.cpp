/*
 * Keeps one entry per key combination and looks it up by a linear, case-blind text comparison. The
 * order of the parts counts, so "Alt+Ctrl+P" does not match "Ctrl+Alt+P".
 */
#include "platform/commands/accelerator_table.h"

#include <algorithm>

#include "core/text.h"

namespace quel {

namespace {
bool SameKeys(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }
}  // namespace

void AcceleratorTable::Add(std::string_view keys, int id) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Accelerator& a) { return SameKeys(a.keys, keys); });
  // Rebinding changes just the id: the entry keeps its place and the spelling it was first added
  // with.
  if (found != entries_.end())
    found->id = id;
  else
    entries_.push_back({std::string(keys), id});
}

std::optional<int> AcceleratorTable::Find(std::string_view keys) const {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Accelerator& a) { return SameKeys(a.keys, keys); });
  if (found == entries_.end())
    return std::nullopt;
  return found->id;
}

}  // namespace quel
