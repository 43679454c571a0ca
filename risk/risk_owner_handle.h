#pragma once
// A re-locatable reference from a risk to its plan element, made when a risk
// is copied (undo records, edited copies) so that the element can be found
// again after tasks or assignments have moved: the element's index as it was
// and the key by which the plan re-finds it (a task's ID, an assignment's
// resource, a sub-resource's name). The plan fills and reads it.
#include <string>

namespace quel {

struct RiskOwnerHandle {
  bool bound = false;
  int task = -1;
  std::string taskKey;
  int assignment = -1;  // position among the task's assignments
  std::string assignmentKey;
  int resource = -1;
  std::string subResourceName;
};

}  // namespace quel
