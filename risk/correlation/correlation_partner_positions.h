#pragma once
// Resolves the partner keys of correlation maps to list positions. A group
// shared by thousands of maps has each member looked up once, however many
// maps name it; keyed entries are looked up each time.
#include <functional>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "risk/correlation/correlation_map.h"

namespace quel {

class CorrelationPartnerPositions {
 public:
  // lookup: the position of the input with the key, or -1. confirm, when
  // given, checks that a position found earlier still holds the key (else it
  // is looked up again, as is every miss), for a cache kept while groups are
  // made and freed.
  explicit CorrelationPartnerPositions(std::function<int(const std::string&)> lookup,
                                       std::function<bool(int, const std::string&)> confirm = {})
      : lookup_(std::move(lookup)), confirm_(std::move(confirm)) {}

  // The position of the partner the entry names, or -1.
  int Position(const CorrelationMap::const_iterator& entry);

 private:
  std::function<int(const std::string&)> lookup_;
  std::function<bool(int, const std::string&)> confirm_;
  std::unordered_map<const CorrelationGroup*, std::vector<int>> groups_;
  const CorrelationGroup* lastGroup_ = nullptr;
  std::vector<int>* lastPositions_ = nullptr;
};

}  // namespace quel
