/*
 * Keeps a recency list at the front of an array, with count_ marking where it ends; slots past
 * that may still hold popped texts.
 */
#include "companions/report_browser/cls_stack.h"

#include "core/text.h"

namespace quel::reportbrowser {

std::optional<int> clsStack::FindItem(std::string_view text) const {
  const std::string wanted = MakeUpper(text);
  for (int i = 0; i < count_; ++i)
    if (MakeUpper(items_[static_cast<std::size_t>(i)]) == wanted) return i;
  return std::nullopt;
}

bool clsStack::DeleteItem(int nItemElement) {
  if (nItemElement < 0 || nItemElement >= static_cast<int>(items_.size())) return false;
  items_.erase(items_.begin() + nItemElement);
  if (count_ > 0) --count_;
  return true;
}

// After pushes of "a" and "b", pushing "A" deletes position 0, grows the array back to two slots
// and leaves "b", "A", so the latest spelling is kept.
void clsStack::Push(std::string_view strItem) {
  if (const std::optional<int> found = FindItem(strItem)) DeleteItem(*found);
  if (static_cast<std::size_t>(count_) >= items_.size()) items_.resize(static_cast<std::size_t>(count_) + 1);
  items_[static_cast<std::size_t>(count_)] = std::string(strItem);
  ++count_;
}

std::string clsStack::Pop() {
  if (count_ == 0) return {};
  --count_;
  return items_[static_cast<std::size_t>(count_)];
}

}  // namespace quel::reportbrowser
