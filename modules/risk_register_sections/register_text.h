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
  struct Entry {
    std::string key;
    std::string value;
    bool removed = false;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> byKey;
  };
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace quel::regsections
