#include "modules/risk_register_sections/register_text.h"

#include "core/text.h"

namespace quel::regsections {

void RegisterText::Set(std::string_view section, std::string_view entry, std::string_view value) {
  const std::string sectionKey = MakeLower(std::string(section));
  auto found = byName_.find(sectionKey);
  if (found == byName_.end()) {
    // Removing from a section that is not there leaves the text as it is.
    if (value.empty()) return;
    found = byName_.emplace(sectionKey, sections_.size()).first;
    sections_.push_back({std::string(section), {}, {}});
  }
  Section& target = sections_[found->second];
  const std::string entryKey = MakeLower(std::string(entry));
  const auto existing = target.byKey.find(entryKey);
  if (existing != target.byKey.end() && !target.entries[existing->second].removed) {
    Entry& old = target.entries[existing->second];
    old.key = Keep(entry);
    old.value = Keep(value);
    old.removed = value.empty();
    return;
  }
  if (value.empty()) return;
  target.byKey[entryKey] = target.entries.size();
  target.entries.push_back({Keep(entry), Keep(value), false});
}

RegisterText::TextSpan RegisterText::Keep(std::string_view text) {
  const TextSpan span{texts_.size(), text.size()};
  texts_.append(text);
  return span;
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
