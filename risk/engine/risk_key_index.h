#pragma once
// Risk positions by key for a plan's risk list: the first position of each
// key, built when first asked after the list changed shape. Keys are public
// fields a caller may rewrite, so a hit is checked against the risk it names
// and a miss against the list before either is trusted; a stale index is
// then built again.
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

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
  bool current_ = false;
  int builds_ = 0;
};

}  // namespace quel
