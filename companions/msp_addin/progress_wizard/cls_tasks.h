#pragma once
// Snapshots of Microsoft Project tasks' schedule values (`clsTask`) in a
// keyed collection (`clsTasks`): the progress wizard takes one before it
// corrects a task, and its change report compares the task with it after.
// Keys are unique without regard to case; a failure throws.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/automation/variant.h"

namespace quel {

class clsTasks;

class clsTask {
 public:
  // Created empty when first read without having been set.
  std::shared_ptr<clsTasks> GetClsTasks();
  void SetClsTasks(std::shared_ptr<clsTasks> tasks) { children_ = std::move(tasks); }

  std::int32_t ID = 0;
  Variant Start;
  Variant Finish;
  Variant ActualStart;
  Variant ActualFinish;
  Variant ActualDuration;
  Variant RemainingDuration;

 private:
  std::shared_ptr<clsTasks> children_;
};

class clsTasks {
 public:
  // A 1-based position or a key.
  using IndexKey = std::variant<long, std::string>;

  std::shared_ptr<clsTask> Add(Variant remainingDuration, Variant actualDuration, Variant actualFinish,
                               Variant actualStart, Variant finish, Variant start, std::int32_t id,
                               std::shared_ptr<clsTasks> children = nullptr, std::string_view key = {});
  std::shared_ptr<clsTask> Item(const IndexKey& indexKey) const;
  long Count() const { return static_cast<long>(entries_.size()); }
  void Remove(const IndexKey& indexKey);
  std::vector<std::shared_ptr<clsTask>> NewEnum() const;

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<clsTask> task;
  };
  std::size_t PositionOf(const IndexKey& indexKey) const;
  std::vector<Entry> entries_;
};

}  // namespace quel
