#include "modules/risk_register_sections/register_text.h"

#include <algorithm>
#include <cstring>

#include "core/text.h"

namespace quel::regsections {
namespace {

constexpr std::size_t kTextBlockSize = 64 * 1024;
constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);

// FNV-1a over the key as MakeLower gives it, so keys equal without regard to
// case hash alike; ASCII keys (nearly all) are lowered byte by byte.
std::uint32_t HashOfKeyNoCase(std::string_view key) {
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
  const auto found = byName_.find(MakeLower(section));
  if (found == byName_.end()) return kNoSection;
  lastSection_ = found->second;
  return lastSection_;
}

std::uint32_t& RegisterText::SlotOf(Section& section, std::string_view entry, std::uint32_t hash) {
  const std::size_t mask = section.slots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    std::uint32_t& slot = section.slots[at];
    if (slot == 0) return slot;
    const Entry& held = section.entries[slot - 1];
    if (held.keyHash == hash && EqualsNoCase(TextOf(held.key), entry)) return slot;
  }
}

void RegisterText::GrowSlots(Section& section) {
  std::vector<std::uint32_t> slots(section.slots.empty() ? 16 : section.slots.size() * 2, 0);
  const std::size_t mask = slots.size() - 1;
  for (const std::uint32_t slot : section.slots) {
    if (slot == 0) continue;
    std::size_t at = section.entries[slot - 1].keyHash & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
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
  std::uint32_t& slot = SlotOf(target, entry, hash);
  if (slot != 0 && !target.entries[slot - 1].removed) {
    Entry& old = target.entries[slot - 1];
    old.key = Keep(entry);
    old.value = Keep(value);
    old.removed = value.empty();
    return;
  }
  if (value.empty()) return;
  // A removed entry keeps its place in the text's order; the name now
  // belongs to the new entry.
  slot = static_cast<std::uint32_t>(target.entries.size() + 1);
  target.entries.push_back({Keep(entry), Keep(value), hash, false});
}

RegisterText::TextSpan RegisterText::Keep(std::string_view text) {
  if (text.empty()) return {};
  if (blocks_.empty() || blockUsed_ + text.size() > blockSize_) {
    blockSize_ = std::max(kTextBlockSize, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  std::memcpy(at, text.data(), text.size());
  blockUsed_ += text.size();
  return {at, text.size()};
}

std::string RegisterText::Text() const {
  // Sized once: a register of many risks is megabytes of text.
  std::size_t size = 0;
  for (const Section& section : sections_) {
    size += section.name.size() + 4;
    for (const Entry& entry : section.entries)
      if (!entry.removed) size += entry.key.length + entry.value.length + 3;
  }
  std::string text;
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
      if (!entry->removed) line(TextOf(entry->key), "=", TextOf(entry->value));
  }
  return text;
}

}  // namespace quel::regsections
