/*
 * Holds a value for a task field, identified by the field's Guid and Type; SetValue replaces the
 * value alone and always returns true.
 */
#include "model/task_field_assigned.h"

#include <utility>

#include "model/task_field.h"

CTaskFieldAssigned::CTaskFieldAssigned(const CTaskField& field, std::string value)
    : Guid(field.Guid), Value(std::move(value)), Type(field.Type) {}

CTaskFieldAssigned::CTaskFieldAssigned(std::string guid, int type, std::string value)
    : Guid(std::move(guid)), Value(std::move(value)), Type(type) {}

bool CTaskFieldAssigned::SetValue(std::string value) {
  Value = std::move(value);
  return true;
}
