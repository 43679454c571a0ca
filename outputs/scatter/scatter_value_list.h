#pragma once
// The choices of the "Scatter plot settings" dialog: the values one axis
// offers for a task or the entire plan, and the whole set of choices the
// window hands the dialog and takes back.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CRiskFile;

// A value of an item: its result type and, for a resource value, the
// resource's position in the results (-1 otherwise).
struct ScatterValueKey {
  int type = 0;
  int resource = -1;
  friend bool operator==(const ScatterValueKey&, const ScatterValueKey&) = default;
};

struct ScatterValueItem {
  std::string text;
  ScatterValueKey key;
};

// Items in alphabetical order; `selected` -1 when none.
struct ScatterValueList {
  std::vector<ScatterValueItem> items;
  int selected = -1;
};

// A task offers its duration, start, finish, float and cost; the entire
// plan its duration, finish and cost, each resource of the results and NPV
// and IRR when the results hold them. The wanted value is selected, else
// the fallback.
ScatterValueList FillScatterValueList(std::string_view taskId, CRiskFile& results, ScatterValueKey wanted,
                                      ScatterValueKey fallback);

// What the dialog edits.
struct ScatterDataChoice {
  std::string xTask;
  std::string yTask;
  ScatterValueKey x{3, -1};
  ScatterValueKey y{5, -1};
  bool lock = false;
  double lockValue = 50;
  bool showDeterministic = true;
};

}  // namespace quel
