#include "modules/risk_register_sections/register_text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/text.h"

namespace quel::regsections {
namespace {

constexpr std::size_t kTextBlockSize = 64 * 1024;
constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
constexpr std::size_t kSectionsComparedByName = 16;

// A key written as a number (digits, no leading zero): the number, when it
// has at most nine digits.
bool ReadKeyNumber(std::string_view key, std::uint32_t& number) {
  if (key.empty() || key.size() > 9 || (key[0] == '0' && key.size() > 1)) return false;
  number = 0;
  for (const char c : key) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return true;
}

// Keys equal without regard to case hash alike. A register numbers most of
// its entries 1, 2, 3...: eight numbers in a row share one run of slots
// (one cache line), the runs spread over the table, so writing thousands
// of numbered entries reads the table in lines rather than a slot apart.
// Other keys: FNV-1a over the key as MakeLower gives it; ASCII keys
// (nearly all) are lowered byte by byte.
std::uint32_t HashOfKeyNoCase(std::string_view key) {
  if (std::uint32_t number = 0; ReadKeyNumber(key, number))
    return ((number >> 3) * 2654435761U) << 3 | (number & 7U);
  std::uint32_t hash = 2166136261U;
  const auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 16777619U;
  };
  for (const char c : key)
    if ((static_cast<unsigned char>(c) & 0x80U) != 0) {
      hash = 2166136261U;
      for (const char lowered : MakeLower(key)) mix(static_cast<unsigned char>(lowered));
      return hash;
    }
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    mix(byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte | 0x20U) : byte);
  }
  return hash;
}

}  // namespace

std::size_t RegisterText::SectionOf(std::string_view section) {
  if (lastSection_ < sections_.size() && EqualsNoCase(sections_[lastSection_].name, section)) return lastSection_;
  if (sections_.size() <= kSectionsComparedByName) {
    for (std::size_t i = 0; i < sections_.size(); ++i)
      if (EqualsNoCase(sections_[i].name, section)) return lastSection_ = i;
    return kNoSection;
  }
  const auto found = byName_.find(MakeLower(section));
  if (found == byName_.end()) return kNoSection;
  lastSection_ = found->second;
  return lastSection_;
}

RegisterText::Slot& RegisterText::SlotOf(Section& section, std::string_view entry, std::uint32_t hash) {
  const std::size_t mask = section.slots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = section.slots[at];
    if (slot.entry == 0) return slot;
    if (slot.keyHash == hash && EqualsNoCase(section.entries[slot.entry - 1].Key(), entry)) return slot;
  }
}

void RegisterText::GrowSlots(Section& section) {
  std::vector<Slot> slots(section.slots.empty() ? 16 : section.slots.size() * 2);
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : section.slots) {
    if (slot.entry == 0) continue;
    std::size_t at = slot.keyHash & mask;
    while (slots[at].entry != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
  section.slots = std::move(slots);
}

void RegisterText::Set(std::string_view section, std::string_view entry, std::string_view value) {
  std::size_t index = SectionOf(section);
  if (index == kNoSection) {
    // Removing from a section that is not there leaves the text as it is.
    if (value.empty()) return;
    index = sections_.size();
    byName_.emplace(MakeLower(section), index);
    sections_.push_back({std::string(section), {}, {}});
    lastSection_ = index;
  }
  Section& target = sections_[index];
  // At most half the slots in use, so a search ends soon at a free one.
  if ((target.entries.size() + 1) * 2 > target.slots.size()) GrowSlots(target);
  const std::uint32_t hash = HashOfKeyNoCase(entry);
  Slot& slot = SlotOf(target, entry, hash);
  if (slot.entry != 0 && !target.entries[slot.entry - 1].Removed()) {
    target.entries[slot.entry - 1] = Keep(entry, value);
    return;
  }
  if (value.empty()) return;
  // A removed entry keeps its place in the text's order; the name now
  // belongs to the new entry.
  slot = {static_cast<std::uint32_t>(target.entries.size() + 1), hash};
  target.entries.push_back(Keep(entry, value));
}

RegisterText::Entry RegisterText::Keep(std::string_view key, std::string_view value) {
  if (lastKept_.text != nullptr && lastKept_.Key() == key && lastKept_.Value() == value) return lastKept_;
  constexpr std::size_t kLongest = std::numeric_limits<std::uint32_t>::max();
  if (key.size() > kLongest || value.size() > kLongest) throw std::length_error("A register entry is too long.");
  const std::size_t size = key.size() + value.size();
  if (blocks_.empty() || blockUsed_ + size > blockSize_) {
    blockSize_ = std::max(kTextBlockSize, size);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  if (!key.empty()) std::memcpy(at, key.data(), key.size());
  if (!value.empty()) std::memcpy(at + key.size(), value.data(), value.size());
  blockUsed_ += size;
  lastKept_ = {at, static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(value.size())};
  return lastKept_;
}

std::string RegisterText::Text() const {
  std::string text;
  AppendTo(text);
  return text;
}

void RegisterText::AppendTo(std::string& text) const {
  // Sized once: a register of many risks is megabytes of text.
  std::size_t size = text.size();
  for (const Section& section : sections_) {
    size += section.name.size() + 4;
    for (const Entry& entry : section.entries)
      if (!entry.Removed()) size += entry.keyLength + entry.valueLength + 3;
  }
  text.reserve(size);
  bool first = true;
  const auto line = [&text, &first](std::string_view part1, std::string_view part2, std::string_view part3) {
    if (!first) text += "\r\n";
    first = false;
    text += part1;
    text += part2;
    text += part3;
  };
  for (const Section& section : sections_) {
    line("[", section.name, "]");
    for (auto entry = section.entries.rbegin(); entry != section.entries.rend(); ++entry)
      if (!entry->Removed()) line(entry->Key(), "=", entry->Value());
  }
}

}  // namespace quel::regsections
