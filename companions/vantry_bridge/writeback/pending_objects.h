#pragma once
// The values a session has set but not yet sent: per activity or project the
// user-field values (UDFVALUE rows) and field values (TASK or PROJECT
// columns), and the batch that collects activities between sends.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::writeback {

// The UDFVALUE column a user-field value goes to.
enum class UdfSlot { kText, kNumber, kDate };

struct UdfWrite {
  std::string typeId;  // udf_type_id, a whole number
  UdfSlot slot = UdfSlot::kText;
  enterprise::SqlValue value;  // NULL clears
};

struct ColumnWrite {
  std::string_view column;  // a column of our own field table, never an outside text
  enterprise::SqlValue value;
};

// One activity or project with what is to be written into it; a later value
// for the same field replaces the earlier one.
struct PendingObject {
  std::string objectId;  // task_id or proj_id, a whole number
  std::vector<UdfWrite> udfs;
  std::vector<ColumnWrite> columns;

  void Set(UdfWrite write);
  void Set(ColumnWrite write);
};

// Activities collected for one send, each id text (exactly as the caller
// wrote it) in one place: "12" and "0012" are two places.
class ObjectBatch {
 public:
  // The place of an id text, or null.
  PendingObject* Find(const std::string& idText);
  PendingObject& Add(const std::string& idText, std::string objectId);
  void Clear();

  std::size_t Count() const { return objects_.size(); }
  bool Empty() const { return objects_.empty(); }
  const std::vector<PendingObject>& Objects() const { return objects_; }

  // The size the batch was begun with (0 while empty).
  int size = 0;

 private:
  std::vector<PendingObject> objects_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace quel::writeback
