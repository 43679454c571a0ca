#pragma once
// The order in which levelling offers tasks: the plan's levelling priority.
// The plan document gives its sort specification through this; the default
// is the built-in priority (total start float, then free start float, both
// ascending). Ties keep task order.
#include "model/records/task_record.h"

namespace quel {

class ILevellingPriority {
 public:
  virtual ~ILevellingPriority() = default;
  // A strict weak order: true when a comes before b.
  virtual bool Before(const CTask& a, const CTask& b) const = 0;
};

class DefaultLevellingPriority final : public ILevellingPriority {
 public:
  bool Before(const CTask& a, const CTask& b) const override {
    if (a.TotalStartFloat != b.TotalStartFloat) return a.TotalStartFloat < b.TotalStartFloat;
    return a.FreeStartFloat < b.FreeStartFloat;
  }
};

}  // namespace quel
