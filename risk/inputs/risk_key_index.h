#pragma once
// Risk positions by key for a plan's risk list: the first position of each
// key, built when first asked after the list changed shape. The list writes
// every key of a risk it holds through KeyChanging, so a miss is trusted
// without a look at the list; a hit is still checked against the risk it
// names, and a stale one builds the index again.
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quel {

class CRisk;

class RiskKeyIndex {
 public:
  // The first position whose risk has the key; -1 for none.
  int Find(std::span<const std::unique_ptr<CRisk>> risks, std::string_view key);
  // The list was rebuilt or reordered.
  void Invalidate();
  // A risk was appended at `position` (the end).
  void Appended(const CRisk& risk, int position);
  // The risk at `position` is about to take `key` in place of `oldKey`.
  // Keeps a current index current: the new key's first position may become
  // this one; the old key's entry, when it named this position, is dropped
  // (a later risk sharing the old key is then found by building the index
  // again when that key is next asked for).
  void KeyChanging(std::string_view oldKey, std::string_view key, int position);
  // How often the index was built (for tests and measurements).
  int BuildCount() const { return builds_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };

  void Build(std::span<const std::unique_ptr<CRisk>> risks);

  // Text formatting may ask from more than one thread.
  std::mutex mutex_;
  std::unordered_map<std::string, int, KeyHash, std::equal_to<>> first_;
  // Keys dropped by KeyChanging that another risk may still hold.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> unplaced_;
  bool current_ = false;
  int builds_ = 0;
};

}  // namespace quel
