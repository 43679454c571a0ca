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
  // The same text appended to `out` (grown once), so that a register of
  // megabytes is not copied again to follow other text.
  void AppendTo(std::string& out) const;

 private:
  // A register of many risks is tens of thousands of entries: their keys
  // and values are kept in a few large blocks written in order, and each
  // section finds its entries through a flat table of entry positions, so
  // setting an entry makes no allocation of its own and moves no earlier
  // text.
  // The key with its value right after it; no value: removed.
  struct Entry {
    const char* text = nullptr;
    std::uint32_t keyLength = 0;
    std::uint32_t valueLength = 0;
    std::string_view Key() const { return {text, keyLength}; }
    std::string_view Value() const { return {text + keyLength, valueLength}; }
    bool Removed() const { return valueLength == 0; }
  };
  // A slot of the open-addressed table: the entry's position plus 1 (0 is
  // free) and its key's hash, so a search or a regrowth reads the table
  // alone, not the entries it passes.
  struct Slot {
    std::uint32_t entry = 0;
    std::uint32_t keyHash = 0;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::vector<Slot> slots;
  };
  // The key and value copied into the blocks, or the copy made last when
  // they equal it (a register writes many records twice, once for each
  // of two sections).
  Entry Keep(std::string_view key, std::string_view value);
  // The slot that holds `entry` or, when it has none, the free slot where
  // it belongs.
  static Slot& SlotOf(Section& section, std::string_view entry, std::uint32_t hash);
  static void GrowSlots(Section& section);
  std::size_t SectionOf(std::string_view section);

  std::vector<Section> sections_;
  // Nearly every entry goes to the section the one before it went to, or
  // to one of a handful written in turn: these are compared by name; only
  // a register of many sections looks its names up.
  std::unordered_map<std::string, std::size_t> byName_;
  std::size_t lastSection_ = 0;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockUsed_ = 0;
  std::size_t blockSize_ = 0;
  Entry lastKept_;
};

}  // namespace quel::regsections
