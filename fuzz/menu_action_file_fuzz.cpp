// Menu action files: any text is parsed into actions, read back from a
// file, and applied to a small menu held in memory.
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/menu_actions.h"
#include "fuzz/fuzz_targets.h"

namespace quel {
namespace {

// Parses one input both as text and as a file into a single action list, then applies the actions
// to a popup kept as a vector of strings. Both values of the last flag run on the same popup, so
// the second pass starts from whatever entries the first one left. Each action's command number is
// then looked up in the list it came from.
class FuzzPopup final : public IMenuActionPopup {
 public:
  int EntryCount() const override { return static_cast<int>(entries_.size()); }
  // The index is used unchecked: callers must pass 0 to EntryCount() - 1. Only the inserts also
  // accept EntryCount() itself, which appends.
  std::string EntryText(int index) const override { return entries_[static_cast<std::size_t>(index)]; }
  void InsertEntry(int index, const std::string& text, int) override { Insert(index, text); }
  void InsertSubmenu(int index, const std::string& text) override { Insert(index, text); }
  // A separator is an entry with empty text, so it takes up an index and counts in EntryCount().
  void InsertSeparator(int index) override { Insert(index, ""); }
  void RemoveEntry(int index) override { entries_.erase(entries_.begin() + index); }
  void SetEntryText(int index, const std::string& text) override { entries_[static_cast<std::size_t>(index)] = text; }
  bool ParentEntryText(std::string& text) const override {
    text = "&File";
    return true;
  }
  const IMenuActionPopup* ParentPopup() const override { return nullptr; }

 private:
  void Insert(int index, const std::string& text) {
    // At 1000 entries an insert is silently dropped and EntryCount() stays the same, which bounds
    // the memory that an input full of add actions can use.
    if (entries_.size() < 1000) entries_.insert(entries_.begin() + index, text);
  }
  std::vector<std::string> entries_{"&New...\tCtrl+N", "Save &As...", "E&xit"};
};

}  // namespace

void FuzzMenuActionFile(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  MenuActionList list;
  list.ParseText(text);
  list.ReadFile(WriteFuzzFile("fuzzed.menu", input));
  FuzzPopup popup;
  ApplyMenuActions(list.Actions(), popup, true);
  ApplyMenuActions(list.Actions(), popup, false);
  for (const CMenuAction& action : list.Actions()) (void)list.FindByCommand(action.m_nCommandID);
}

std::vector<std::string> MenuActionFileSeeds() {
  return {"[MenuAction1]\r\nAction=AddItem Hello\r\nLocationAfter=File,Save As...\r\nRunEXE=/usr/bin,touch,x\r\n"
          "[MenuAction2]\r\nAction=Rename File,Exit=Quit\r\nMenuForAction=NoPlanOnly\r\n"
          "[MenuAction3]\r\nAction=Remove File,New...\tCtrl+N\r\n",
          "[MenuAction1]\r\nAction=AddMenu Reports\r\nLocationAtBottomOf=File\r\nVBCommand=a,b,c\r\n"};
}

}  // namespace quel
