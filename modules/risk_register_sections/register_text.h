#pragma once
// The older register text "RR2" built in memory: the same text that one
// stored setting per entry gives, starting from an empty text, so the plan
// stores the whole register at once. Sections come in the order their first
// entry was set; as a stored setting inserts a new entry right after its
// section's header, a section lists its entries last set first. Section and
// entry names match without regard to case; an empty value removes an
// entry (a section once made keeps its header).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quel::regsections {

class RegisterText {
 public:
  void Set(std::string_view section, std::string_view entry, std::string_view value);
  // The INI text: lines joined by CR LF, none after the last.
  std::string Text() const;

 private:
  // Keys and values live one after another in `texts_`: a register of many
  // risks is tens of thousands of entries, and one buffer written and read
  // in order costs far less than a small allocation each.
  struct TextSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
  };
  struct Entry {
    TextSpan key;
    TextSpan value;
    bool removed = false;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> byKey;
  };
  TextSpan Keep(std::string_view text);
  std::string_view TextOf(TextSpan span) const { return std::string_view(texts_).substr(span.offset, span.length); }

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> byName_;
  std::string texts_;
};

}  // namespace quel::regsections
