#pragma once
// Menu action files: companion programs and installers drop "*.menu" files
// (INI sections "MenuAction1", "MenuAction2", ...) into known folders to add
// submenus and entries to the program's menus, remove entries or rename
// them. An added entry may run a module method or a program; such entries
// get command ids from 55000 on, handed out afresh at every reload.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

inline constexpr int kFirstModuleCommandId = 55000;
inline constexpr int kLastModuleCommandId = 57000;

struct CMenuAction {
  enum Kind { kNone = 0, kAddMenu = 1, kAddItem = 2, kRemove = 3, kRename = 4 };
  enum Position { kBefore = 0, kAfter = 1, kAtTopOf = 2, kAtBottomOf = 3 };
  enum Availability { kPlanOnly = 0, kNoPlanOnly = 1, kBoth = 2 };

  bool m_bTopLevel = false;
  int m_nKind = kNone;
  std::string m_strText;
  std::vector<std::string> m_arrLocation;
  int m_nPosition = kAfter;
  int m_nAvailability = kBoth;
  int m_nCommandID = -1;
  std::string m_strProject;
  std::string m_strClass;
  std::string m_strMethod;
  std::string m_strExeFolder;
  std::string m_strExeName;
  std::string m_strExeParameters;
  std::string m_strCOMProject;
};

// Appends the comma-separated parts of the text, each trimmed; the text
// after the last comma always counts, so an empty text gives one empty part.
void SplitMenuLocation(std::string_view text, std::vector<std::string>& parts);

class MenuActionList {
 public:
  // Parses one file's text (lines joined with CR LF). `programsAllowed`
  // false: RunEXE values bind nothing (the file could be changed by other
  // users); the entries so left without a command are noted.
  void ParseText(std::string_view text, bool programsAllowed = true);
  // Reads one file; an unreadable file gives nothing.
  void ReadFile(const std::filesystem::path& file);
  // Reads every "*.menu" file of the folder, in name order; a missing or
  // empty folder reads nothing.
  void ReadFolder(const std::filesystem::path& folder);
  // Forgets every action; the next ids start from 55000 again.
  void Clear();

  const std::vector<CMenuAction>& Actions() const { return actions_; }
  // The first action bound to the id; null when none is.
  const CMenuAction* FindByCommand(int id) const;
  // Texts of the entries whose program was refused since the last Clear.
  const std::vector<std::string>& RefusedEntries() const { return refused_; }

 private:
  std::vector<CMenuAction> actions_;
  std::vector<std::string> refused_;
  int nextCommandId_ = kFirstModuleCommandId;
};

// Whether a menu file may start programs: neither the file nor its folder
// can be written by users other than its owner, who is this user or the
// system.
bool MenuFileMayStartPrograms(const std::filesystem::path& file);

// The folders read, in order: the user's and the shared definition-library
// folders, the application data folder's "Menus" and the program folder's
// "Modules".
std::vector<std::filesystem::path> MenuActionFolders(const std::filesystem::path& otherPath,
                                                     const std::filesystem::path& globalOthersPath,
                                                     const std::filesystem::path& appDataFolder,
                                                     const std::filesystem::path& programFolder);

// What the main frame's menus offer to the actions: one popup menu, its
// entries by index, and the entry that opens it in its parent.
class IMenuActionPopup {
 public:
  virtual ~IMenuActionPopup() = default;
  virtual int EntryCount() const = 0;
  // The entry's text with its '&' marks and, after a tab, its shortcut;
  // empty for a separator.
  virtual std::string EntryText(int index) const = 0;
  virtual void InsertEntry(int index, const std::string& text, int commandId) = 0;
  virtual void InsertSubmenu(int index, const std::string& text) = 0;
  virtual void InsertSeparator(int index) = 0;
  virtual void RemoveEntry(int index) = 0;
  virtual void SetEntryText(int index, const std::string& text) = 0;
  // The text of the entry that opens this popup; false when there is none.
  virtual bool ParentEntryText(std::string& text) const = 0;
  // The popup that holds that entry; null for a menu of the menu bar.
  virtual const IMenuActionPopup* ParentPopup() const = 0;
};

// Applies the actions to an opening popup, in list order. `noPlanMenu`:
// the menu without a plan is showing.
void ApplyMenuActions(const std::vector<CMenuAction>& actions, IMenuActionPopup& popup, bool noPlanMenu);

}  // namespace quel
