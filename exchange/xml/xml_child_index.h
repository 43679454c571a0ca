#pragma once
// The child elements of one element by name, gathered in one walk, so an
// element of many values is not walked again for each value it is asked
// for. A lookup gives what the query of the same plain path gives: the
// first element the path reaches in document order.
#include <string_view>
#include <vector>

struct _xmlNode;

namespace quel {

class XmlChildIndex {
 public:
  explicit XmlChildIndex(const _xmlNode* element);

  // The first element the plain path ("Costs/Actual") reaches; null when
  // none does.
  const _xmlNode* Find(std::string_view path) const;

 private:
  struct Entry {
    std::string_view name;
    const _xmlNode* first = nullptr;
    bool repeated = false;  // more children of the name follow the first
  };
  const Entry* FindEntry(std::string_view name) const;

  const _xmlNode* element_ = nullptr;
  std::vector<Entry> entries_;  // sorted by name
};

}  // namespace quel
