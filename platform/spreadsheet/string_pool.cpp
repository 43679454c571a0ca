/*
 * Interns texts: the bytes lie end to end in one string, a span per id tells where each lies, and
 * a hash table leads from a text back to its id. Nothing is removed, so an id stays valid for the
 * pool's life.
 */
#include "platform/spreadsheet/string_pool.h"

#include <functional>
#include <stdexcept>

namespace quel {

namespace {

std::size_t HashOfPoolText(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

std::size_t StringPool::SlotOf(std::string_view text, std::size_t hash) const {
  // The mask works because the slot count is a power of two: 64, then doubled.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0 || Text(entry - 1) == text) return slot;
  }
}

void StringPool::Grow() {
  std::vector<std::uint32_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
  for (std::uint32_t entry : old) {
    if (entry != 0) slots_[SlotOf(Text(entry - 1), HashOfPoolText(Text(entry - 1)))] = entry;
  }
}

std::uint32_t StringPool::Intern(std::string_view text) {
  // At most half the slots are filled, so probing always meets a free one; the 33rd text turns 64
  // slots into 128.
  if ((spans_.size() + 1) * 2 > slots_.size()) Grow();
  const std::size_t slot = SlotOf(text, HashOfPoolText(text));
  if (slots_[slot] != 0) return slots_[slot] - 1;
  if (store_.size() + text.size() > UINT32_MAX || spans_.size() >= UINT32_MAX - 1) {
    throw std::length_error("the workbook holds too many texts");
  }
  const auto id = static_cast<std::uint32_t>(spans_.size());
  spans_.push_back({static_cast<std::uint32_t>(store_.size()), static_cast<std::uint32_t>(text.size())});
  store_.append(text);
  slots_[slot] = id + 1;
  return id;
}

// The view points into store_, so adding another text can invalidate it.
std::string_view StringPool::Text(std::uint32_t id) const {
  const Span span = spans_.at(id);
  return std::string_view(store_).substr(span.offset, span.length);
}

std::size_t StringPool::HeldBytes() const {
  return store_.capacity() + spans_.capacity() * sizeof(Span) + slots_.capacity() * sizeof(std::uint32_t);
}

}  // namespace quel
