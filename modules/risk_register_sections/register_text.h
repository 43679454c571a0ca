#pragma once
// The older register text "RR2" built in memory: the same text that one
// stored setting per entry gives, starting from an empty text, so the plan
// stores the whole register at once. Sections come in the order their first
// entry was set; as a stored setting inserts a new entry right after its
// section's header, a section lists its entries last set first. Section and
// entry names match without regard to case; an empty value removes an
// entry (a section once made keeps its header).
#include <cstdint>
#include <memory>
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
  // A register of many risks is tens of thousands of entries: their keys
  // and values are kept in a few large blocks written in order, and each
  // section finds its entries through a flat table of entry positions, so
  // setting an entry makes no allocation of its own and moves no earlier
  // text.
  struct TextSpan {
    const char* data = nullptr;
    std::size_t length = 0;
  };
  struct Entry {
    TextSpan key;
    TextSpan value;
    std::uint32_t keyHash = 0;
    bool removed = false;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    // Open addressing over `entries`: 0 is free, else the position plus 1.
    std::vector<std::uint32_t> slots;
  };
  TextSpan Keep(std::string_view text);
  static std::string_view TextOf(TextSpan span) { return {span.data, span.length}; }
  // The slot that holds `entry` or, when it has none, the free slot where
  // it belongs.
  static std::uint32_t& SlotOf(Section& section, std::string_view entry, std::uint32_t hash);
  static void GrowSlots(Section& section);
  std::size_t SectionOf(std::string_view section);

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> byName_;
  // Nearly every entry goes to the section the one before it went to.
  std::size_t lastSection_ = 0;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockUsed_ = 0;
  std::size_t blockSize_ = 0;
};

}  // namespace quel::regsections
