#pragma once
// The designer's collections: records in insertion order, each stored
// under an optional text key (unique without regard to case), reached by a
// 1-based position or by the key. Missing items throw std::out_of_range.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/text.h"

namespace quel {

template <typename Record>
class DesignerCollection {
 public:
  using IndexKey = std::variant<long, std::string>;

  long Count() const { return static_cast<long>(entries_.size()); }
  std::shared_ptr<Record> Item(const IndexKey& indexKey) const { return entries_[PositionOf(indexKey)].record; }
  void Remove(const IndexKey& indexKey) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(PositionOf(indexKey)));
  }
  // The records in collection order.
  std::vector<std::shared_ptr<Record>> NewEnum() const {
    std::vector<std::shared_ptr<Record>> records;
    records.reserve(entries_.size());
    for (const Entry& entry : entries_) records.push_back(entry.record);
    return records;
  }
  bool Empty() const { return entries_.empty(); }

 protected:
  // Stores the record itself; a repeated key throws std::invalid_argument.
  std::shared_ptr<Record> Store(std::shared_ptr<Record> record, std::string_view key) {
    if (!key.empty())
      for (const Entry& entry : entries_)
        if (EqualsNoCase(entry.key, key)) throw std::invalid_argument("The key is already in the collection.");
    entries_.push_back({std::string(key), record});
    return record;
  }

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<Record> record;
  };
  std::size_t PositionOf(const IndexKey& indexKey) const {
    if (const long* position = std::get_if<long>(&indexKey)) {
      if (*position < 1 || *position > Count()) throw std::out_of_range("Subscript out of range");
      return static_cast<std::size_t>(*position - 1);
    }
    const std::string& key = std::get<std::string>(indexKey);
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (!key.empty() && EqualsNoCase(entries_[i].key, key)) return i;
    throw std::out_of_range("Subscript out of range");
  }
  std::vector<Entry> entries_;
};

}  // namespace quel
