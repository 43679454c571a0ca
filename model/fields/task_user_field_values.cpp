#include "model/fields/task_user_field_values.h"

#include <algorithm>
#include <utility>

namespace quel {

TaskUserFieldValues::const_iterator TaskUserFieldValues::LowerBound(std::string_view guid) const {
  return std::lower_bound(values_.begin(), values_.end(), guid,
                          [](const CTaskFieldAssigned& value, std::string_view text) { return value.Guid < text; });
}

const CTaskFieldAssigned* TaskUserFieldValues::Find(std::string_view guid) const {
  const auto place = LowerBound(guid);
  return place != values_.end() && place->Guid == guid ? &*place : nullptr;
}

CTaskFieldAssigned* TaskUserFieldValues::Find(std::string_view guid) {
  return const_cast<CTaskFieldAssigned*>(std::as_const(*this).Find(guid));
}

CTaskFieldAssigned& TaskUserFieldValues::Set(CTaskFieldAssigned value) {
  // Values read from a file come in their order: they go on the end.
  if (values_.empty() || values_.back().Guid < value.Guid) return values_.emplace_back(std::move(value));
  const auto place = values_.begin() + (LowerBound(value.Guid) - values_.cbegin());
  if (place != values_.end() && place->Guid == value.Guid) {
    *place = std::move(value);
    return *place;
  }
  return *values_.insert(place, std::move(value));
}

std::size_t TaskUserFieldValues::erase(std::string_view guid) {
  const auto place = LowerBound(guid);
  if (place == values_.end() || place->Guid != guid) return 0;
  values_.erase(place);
  return 1;
}

}  // namespace quel
