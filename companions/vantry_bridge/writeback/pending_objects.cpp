#include "companions/vantry_bridge/writeback/pending_objects.h"

#include <algorithm>

namespace quel::writeback {

void PendingObject::Set(UdfWrite write) {
  const auto same = std::find_if(udfs.begin(), udfs.end(), [&](const UdfWrite& w) { return w.typeId == write.typeId; });
  if (same != udfs.end())
    *same = std::move(write);
  else
    udfs.push_back(std::move(write));
}

void PendingObject::Set(ColumnWrite write) {
  const auto same =
      std::find_if(columns.begin(), columns.end(), [&](const ColumnWrite& w) { return w.column == write.column; });
  if (same != columns.end())
    *same = std::move(write);
  else
    columns.push_back(std::move(write));
}

PendingObject* ObjectBatch::Find(const std::string& idText) {
  const auto found = index_.find(idText);
  return found == index_.end() ? nullptr : &objects_[found->second];
}

PendingObject& ObjectBatch::Add(const std::string& idText, std::string objectId) {
  index_.emplace(idText, objects_.size());
  objects_.push_back(PendingObject{std::move(objectId), {}, {}});
  return objects_.back();
}

void ObjectBatch::Clear() {
  objects_.clear();
  index_.clear();
  size = 0;
}

}  // namespace quel::writeback
