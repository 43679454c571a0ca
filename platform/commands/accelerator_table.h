#pragma once
// Keys that run commands: each key combination, written as the menus show
// it ("Ctrl+T", "Shift+F10", "Ctrl+Alt+P"), maps to one command id. The
// user interface turns the texts into its own key sequences.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

struct Accelerator {
  std::string keys;
  int id = 0;
};

class AcceleratorTable {
 public:
  // A later entry for the same keys replaces the earlier one.
  void Add(std::string_view keys, int id);
  // The command of the keys (compared without regard to case); none when
  // the keys are not bound.
  std::optional<int> Find(std::string_view keys) const;
  const std::vector<Accelerator>& Entries() const { return entries_; }

 private:
  std::vector<Accelerator> entries_;
};

}  // namespace quel
