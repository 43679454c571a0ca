#include "model/fields/task_field_assigned.h"

#include <utility>

#include "model/fields/task_field.h"

namespace quel {

CTaskFieldAssigned::CTaskFieldAssigned(const CTaskField& field, std::string value)
    : Guid(field.Guid), Value(std::move(value)), Type(field.Type) {}

CTaskFieldAssigned::CTaskFieldAssigned(std::string guid, int type, std::string value)
    : Guid(std::move(guid)), Value(std::move(value)), Type(type) {}

bool CTaskFieldAssigned::SetValue(std::string value) {
  Value = std::move(value);
  return true;
}

}  // namespace quel
