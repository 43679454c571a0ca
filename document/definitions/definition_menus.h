#pragma once
// The drop-down menus of saved filters, sorts and templated quick risks that
// a plan offers: per menu the entries (command id and text) and the map from
// command id to file that the command handlers read. The user folder's
// entries come first, the shared folder's show "Global: <text>"; each menu
// holds at most 50 entries. The plan rebuilds them when it is created or
// opened and whenever a library of the type changes.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quel {

class ApplicationContext;
class CTaskFields;

// First command id of each menu; the ids of a menu run over 50 numbers.
inline constexpr int kFilterMenuFirstId = 1125;
inline constexpr int kSortMenuFirstId = 1176;
inline constexpr int kQuickRiskMenuFirstId = 1227;
inline constexpr int kDefinitionMenuSize = 50;

struct DefinitionMenuEntry {
  int id = 0;
  std::string text;
};

class DefinitionMenu {
 public:
  void Clear();
  // Appends an entry with the next id; false, with nothing added, once the
  // menu is full.
  bool Append(int firstId, std::string text, std::filesystem::path file);
  bool IsFull() const { return entries_.size() >= static_cast<std::size_t>(kDefinitionMenuSize); }

  const std::vector<DefinitionMenuEntry>& Entries() const { return entries_; }
  // The file of a command id; null for an id the menu does not hold.
  const std::filesystem::path* FindFile(int id) const;

 private:
  std::vector<DefinitionMenuEntry> entries_;
  std::map<int, std::filesystem::path> files_;
};

// Appends the filter entries of both library folders: each folder's files
// read as filters for the plan's fields and ordered by description (ignoring
// case). A file that cannot be read is left out, reported at its first
// rebuild of the run only. The task selector window
// builds its own menu with this too.
void BuildFilterMenu(ApplicationContext& context, const CTaskFields& fields, DefinitionMenu& menu);
void BuildSortMenu(ApplicationContext& context, CTaskFields& fields, DefinitionMenu& menu);
// Templated quick risks are listed by file name, in listing order, unread.
void BuildQuickRiskMenu(const ApplicationContext& context, DefinitionMenu& menu);

struct DefinitionMenus {
  DefinitionMenu filters;
  DefinitionMenu sorts;
  DefinitionMenu quickRisks;
};

}  // namespace quel
