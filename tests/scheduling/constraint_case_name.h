#pragma once
// Test-case names for constraint types, so that parameterised suites over
// constraints can be selected by name.
#include <iterator>
#include <string>

namespace quel {

inline std::string ConstraintCaseName(int type) {
  static constexpr const char* kNames[] = {"None",        "StartOn",         "StartOnOrBefore",
                                           "StartOnOrAfter", "MustStartOn",  "FinishOn",
                                           "FinishOnOrBefore", "FinishOnOrAfter", "MustFinishOn",
                                           "AsLateAsPossible"};
  if (type < 0 || type >= static_cast<int>(std::size(kNames))) return "Type" + std::to_string(type);
  return kNames[type];
}

}  // namespace quel
