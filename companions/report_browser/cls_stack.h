#pragma once
// A most-recently-used list of texts: a text pushed again (in any letter
// case) moves to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::reportbrowser {

class clsStack {
 public:
  void Push(std::string_view strItem);
  // The last text, taken off; "" when the list is empty.
  std::string Pop();
  // The whole array, the entries past the count included.
  std::vector<std::string> GetArray() const { return items_; }
  // False (error 9, "Subscript out of Range") for a position outside.
  bool DeleteItem(int nItemElement);
  // The position of an equal text (compared in upper case).
  std::optional<int> FindItem(std::string_view text) const;
  int Count() const { return count_; }

 private:
  std::vector<std::string> items_ = std::vector<std::string>(2);
  int count_ = 0;
};

}  // namespace quel::reportbrowser
