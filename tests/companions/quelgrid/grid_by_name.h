#pragma once
// A grid made through the class registry and called by member name, as a
// late-bound client reaches it.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/result_codes.h"

namespace quel {

inline Ref<Dispatch> CreateGridByName() {
  ClassRegistry registry;
  RegisterQuelGridClass(registry);
  Ref<Dispatch> grid;
  EXPECT_EQ(registry.CreateInProcess(kQuelGridProgId, grid), S_OK);
  return grid;
}

inline InvokeResult CallGridByName(Dispatch& grid, std::string_view name, InvokeKind kind, std::vector<Variant> args) {
  CallArguments call;
  call.positional = std::move(args);
  return grid.InvokeByName(name, kind, call);
}

}  // namespace quel
