/*
 * Turns the numbered sections of menu files into a list of actions and applies that list to a
 * popup as it opens. Reading goes from folder to file to text, and parsed actions are appended to
 * actions_, so the order of files and sections is also the order of applying. Parsing hands out
 * the command ids by which FindByCommand later finds an action. Applying compares an action's
 * location with the popup's chain of parents, then looks for the anchor or target entry by its
 * text. Actions, ids and refused texts run on from file to file until Clear.
 */
#include "app/shell/menu_actions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/text.h"
#include "core/text/ini_text.h"

namespace quel {

namespace {

constexpr std::string_view kValueTrim = " \t\n";

std::string Section(int number) { return "MenuAction" + std::to_string(number); }

std::string WithoutMnemonic(std::string_view text) {
  std::string plain;
  for (char c : text)
    if (c != '&') plain += c;
  return plain;
}

// An anchor's text: without '&' and cut at a tab that is not the first
// character; AddMenu also drops every full stop.
std::string AnchorText(std::string_view text, bool dropFullStops) {
  std::string plain = WithoutMnemonic(text);
  if (dropFullStops) std::erase(plain, '.');
  const std::size_t tab = plain.find('\t');
  // "&Save\tCtrl+S" compares as "SAVE". A tab at the very start is left alone, as cutting there
  // would leave an empty text.
  if (tab != std::string::npos && tab != 0) plain.resize(tab);
  return MakeUpper(plain);
}

bool ReadCommandParts(std::string_view text, std::string& a, std::string& b, std::string& c) {
  std::vector<std::string> parts;
  SplitMenuLocation(text, parts);
  // An absent value splits into one empty part and so counts as no command, with the outputs
  // untouched. Empty parts do count: "A,B," is accepted with an empty third part.
  if (parts.size() != 3) return false;
  a = parts[0];
  b = parts[1];
  c = parts[2];
  return true;
}

// Takes leading digits only: "120x" gives 120, and a text that starts with anything else, such as
// "-5", gives 0.
int ReadLong(std::string_view text) {
  long value = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000000000L)
    value = value * 10 + (text[i++] - '0');
  return static_cast<int>(value);
}

// Whether the popup stands where the location says.
bool PopupMatchesLocation(const CMenuAction& action, const IMenuActionPopup& popup) {
  if (action.m_arrLocation.empty()) return false;
  int i = static_cast<int>(action.m_arrLocation.size()) - 1;
  // For After and Before the last part names an entry on the popup, not the popup itself. With
  // {"File", "Export", "CSV"} the index starts at 1, so this popup must be opened by "Export" and
  // its parent by "File". Remove and Rename keep the default kAfter and so follow the same rule. A
  // single part is compared with the popup's own entry.
  if ((action.m_nPosition == CMenuAction::kAfter || action.m_nPosition == CMenuAction::kBefore) && i > 0) --i;
  const IMenuActionPopup* current = &popup;
  for (; i >= 0; --i) {
    std::string parentText;
    if (current == nullptr || !current->ParentEntryText(parentText)) return false;
    if (MakeUpper(WithoutMnemonic(parentText)) != MakeUpper(action.m_arrLocation[static_cast<std::size_t>(i)]))
      return false;
    current = current->ParentPopup();
  }
  // Parents above the first part are not looked at, so {"Export", "CSV"} matches an "Export" popup
  // at any depth.
  return true;
}

int FindEntry(const IMenuActionPopup& popup, const std::string& target, bool anchor, bool dropFullStops) {
  for (int index = 0; index < popup.EntryCount(); ++index) {
    const std::string text = popup.EntryText(index);
    // Anchors are matched without their shortcut. For Remove and Rename the shortcut after the tab
    // stays in the comparison, so the location must give it too. The first match wins.
    const std::string compared = anchor ? AnchorText(text, dropFullStops) : MakeUpper(WithoutMnemonic(text));
    if (compared == target) return index;
  }
  return -1;
}

bool ActionAppliesToMenu(const CMenuAction& action, bool noPlanMenu) {
  if (action.m_bTopLevel) return false;
  if (action.m_nAvailability == CMenuAction::kPlanOnly && noPlanMenu) return false;
  // kBoth passes for either menu, kNoPlanOnly only while the menu without a plan shows.
  return action.m_nAvailability != CMenuAction::kNoPlanOnly || noPlanMenu;
}

// The popup an entry about to be added would open: nothing in it yet, its
// parent the popup that gets the entry.
class PopupUnderNewEntry final : public IMenuActionPopup {
 public:
  // Keeps a reference to the holder, which must outlive this object.
  PopupUnderNewEntry(const IMenuActionPopup& holder, std::string text) : holder_(holder), text_(std::move(text)) {}
  int EntryCount() const override { return 0; }
  std::string EntryText(int) const override { return {}; }
  // The changing methods do nothing: the location test asks only for the parent's text and the
  // parent popup.
  void InsertEntry(int, const std::string&, int) override {}
  void InsertSubmenu(int, const std::string&) override {}
  void InsertSeparator(int) override {}
  void RemoveEntry(int) override {}
  void SetEntryText(int, const std::string&) override {}
  bool ParentEntryText(std::string& text) const override {
    text = text_;
    return true;
  }
  const IMenuActionPopup* ParentPopup() const override { return &holder_; }

 private:
  const IMenuActionPopup& holder_;
  std::string text_;
};

// Whether later actions add entries inside an entry of this text on the
// popup. An AddItem without a command then holds them as its submenu, as the
// risk register reports file has "Risk Register Reports..." hold the reports.
bool ActionsAddInside(const std::vector<CMenuAction>& actions, const IMenuActionPopup& popup, const std::string& text,
                      bool noPlanMenu) {
  // The submenu does not exist yet, so PopupMatchesLocation gets an object that answers as the
  // submenu would once the entry is in.
  const PopupUnderNewEntry inside(popup, text);
  for (const CMenuAction& action : actions) {
    if (action.m_nKind != CMenuAction::kAddItem && action.m_nKind != CMenuAction::kAddMenu) continue;
    if (ActionAppliesToMenu(action, noPlanMenu) && PopupMatchesLocation(action, inside)) return true;
  }
  return false;
}

void Insert(const CMenuAction& action, IMenuActionPopup& popup, int index, bool holdsEntries) {
  // The submenu test comes first, so an AddMenu is a submenu whatever its text.
  if (action.m_nKind == CMenuAction::kAddMenu || holdsEntries)
    popup.InsertSubmenu(index, action.m_strText);
  else if (action.m_strText == "--")
    popup.InsertSeparator(index);
  else
    popup.InsertEntry(index, action.m_strText, action.m_nCommandID);
}

void ApplyAdd(const CMenuAction& action, IMenuActionPopup& popup, const std::string& target,
              const std::vector<CMenuAction>& actions, bool noPlanMenu) {
  // Only an entry without a command can turn into a submenu. One with an id stays a plain entry
  // even if other actions name it as their parent.
  const bool holdsEntries = action.m_nKind == CMenuAction::kAddItem && action.m_nCommandID < 0 &&
                            action.m_strText != "--" && ActionsAddInside(actions, popup, action.m_strText, noPlanMenu);
  switch (action.m_nPosition) {
    case CMenuAction::kAtBottomOf:
      Insert(action, popup, popup.EntryCount(), holdsEntries);
      return;
    case CMenuAction::kAtTopOf:
      // Successive actions each go to index 0, so A followed by B ends up as B, A. At the bottom
      // they keep their list order.
      Insert(action, popup, 0, holdsEntries);
      return;
    default:
      break;
  }
  const int anchor = FindEntry(popup, target, true, action.m_nKind == CMenuAction::kAddMenu);
  if (anchor < 0) return;
  const bool after = action.m_nPosition == CMenuAction::kAfter;
  const int index = after ? anchor + 1 : anchor;
  // The neighbour is the place where this same entry would stand if it had been added before. With
  // the anchor at 3, After inserts at 4 and looks at 4, while Before inserts at 3 and looks at 2.
  // If that entry already has exactly this text, nothing is inserted, so applying the action again
  // does not double it.
  const int neighbour = after ? anchor + 1 : anchor - 1;
  const std::string beside =
      neighbour >= 0 && neighbour < popup.EntryCount() ? popup.EntryText(neighbour) : std::string();
  if (beside != action.m_strText) Insert(action, popup, index, holdsEntries);
}

}  // namespace

void SplitMenuLocation(std::string_view text, std::vector<std::string>& parts) {
  std::size_t begin = 0;
  // Empty parts between commas are kept: "A,,B" gives three parts.
  for (std::size_t comma; (comma = text.find(',', begin)) != std::string_view::npos; begin = comma + 1)
    parts.push_back(Trim(text.substr(begin, comma - begin)));
  parts.push_back(Trim(text.substr(begin)));
}

void MenuActionList::ParseText(std::string_view text, bool programsAllowed) {
  const auto value = [text](int number, std::string_view key) {
    return GetIniTextValue(text, Section(number), key, "", kValueTrim);
  };
  for (int number = 1;; ++number) {
    const std::string actionText = value(number, "Action");
    // The first number without an Action ends the text, so sections after a gap in the numbering
    // are not reached.
    if (actionText.empty()) return;
    CMenuAction action;
    // An "Add" word that is neither AddMenu nor AddItem ends the parse of this text. An action of
    // any other unknown kind is stored with kNone and an empty location, which matches no popup.
    if (StartsWithNoCase(actionText, "Add")) {
      if (StartsWithNoCase(actionText, "AddMenu"))
        action.m_nKind = CMenuAction::kAddMenu;
      else if (StartsWithNoCase(actionText, "AddItem"))
        action.m_nKind = CMenuAction::kAddItem;
      else
        return;
      // Both words have seven letters: "AddItem Costs..." leaves "Costs...".
      action.m_strText = Trim(std::string_view(actionText).substr(7));
      static constexpr std::pair<const char*, int> kLocations[] = {{"LocationAfter", CMenuAction::kAfter},
                                                                   {"LocationBefore", CMenuAction::kBefore},
                                                                   {"LocationAtTopOf", CMenuAction::kAtTopOf},
                                                                   {"LocationAtBottomOf", CMenuAction::kAtBottomOf}};
      // The first key with a value wins, in the order of the table. With none of them the location
      // stays empty and the action matches no popup.
      for (const auto& [key, position] : kLocations) {
        const std::string location = value(number, key);
        if (location.empty()) continue;
        action.m_nPosition = position;
        SplitMenuLocation(location, action.m_arrLocation);
        break;
      }
      action.m_bTopLevel = action.m_nKind == CMenuAction::kAddMenu && action.m_arrLocation.size() == 1;
      // CommandID is read first so that a method or program bound below replaces it. Each binding
      // takes a fresh id and the last one stays: with VBCommand taking 55000 and RunEXE 55001, the
      // entry carries 55001.
      if (const std::string id = value(number, "CommandID"); !id.empty()) action.m_nCommandID = ReadLong(id);
      if (ReadCommandParts(value(number, "VBCommand"), action.m_strProject, action.m_strClass, action.m_strMethod))
        action.m_nCommandID = nextCommandId_++;
      if (ReadCommandParts(value(number, "COMCommand"), action.m_strCOMProject, action.m_strClass,
                           action.m_strMethod))
        action.m_nCommandID = nextCommandId_++;
      std::string folder, name, parameters;
      if (ReadCommandParts(value(number, "RunEXE"), folder, name, parameters)) {
        if (programsAllowed) {
          action.m_strExeFolder = folder;
          action.m_strExeName = name;
          action.m_strExeParameters = parameters;
          action.m_nCommandID = nextCommandId_++;
        } else if (action.m_strProject.empty() && action.m_strCOMProject.empty()) {
          // A refused program leaves the entry without a command.
          action.m_nCommandID = -1;
          refused_.push_back(action.m_strText);
        } else {
          // The entry keeps the id of its module method; only the program is dropped.
          refused_.push_back(action.m_strText);
        }
      }
    } else if (StartsWithNoCase(actionText, "Remove")) {
      action.m_nKind = CMenuAction::kRemove;
      SplitMenuLocation(Trim(std::string_view(actionText).substr(6)), action.m_arrLocation);
      action.m_bTopLevel = action.m_arrLocation.size() == 1;
    } else if (StartsWithNoCase(actionText, "Rename")) {
      const std::string rest = Trim(std::string_view(actionText).substr(6));
      // The first '=' divides old from new, so "Rename Tools=A=B" gives the new text "A=B".
      const std::size_t equals = rest.find('=');
      // Without an '=' or an old name this section is skipped, and reading goes on with the next
      // number.
      if (equals == std::string::npos || equals == 0) continue;
      action.m_nKind = CMenuAction::kRename;
      SplitMenuLocation(Trim(std::string_view(rest).substr(0, equals)), action.m_arrLocation);
      action.m_bTopLevel = action.m_arrLocation.size() == 1;
      action.m_strText = Trim(std::string_view(rest).substr(equals + 1));
    }
    // A missing or unknown value leaves kBoth.
    const std::string availability = value(number, "MenuForAction");
    if (EqualsNoCase(availability, "PlanOnly"))
      action.m_nAvailability = CMenuAction::kPlanOnly;
    else if (EqualsNoCase(availability, "NoPlanOnly"))
      action.m_nAvailability = CMenuAction::kNoPlanOnly;
    actions_.push_back(std::move(action));
  }
}

void MenuActionList::ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::string text;
  std::string line;
  while (std::getline(in, line)) {
    // Files with LF and with CR LF line ends both reach the parser with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Text ends where a line holds a byte no text file has.
    if (line.find('\0') != std::string::npos) break;
    text += line;
    text += "\r\n";
  }
  // Ownership and write permissions decide only about RunEXE; the file's other actions are parsed
  // either way.
  ParseText(text, MenuFileMayStartPrograms(file));
}

void MenuActionList::ReadFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // The ending is compared with its case, so ".MENU" is passed over. An error while listing ends
  // the list, and the files found up to then are still read.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".menu" && !it->is_directory(error)) files.push_back(it->path());
  // Directory order is unspecified; sorting keeps the order of the actions and their ids the same
  // from one reload to the next.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) ReadFile(file);
}

void MenuActionList::Clear() {
  actions_.clear();
  refused_.clear();
  // After a reload an id held from before may belong to another action.
  nextCommandId_ = kFirstModuleCommandId;
}

// The pointer leads into actions_, so it must not be kept across Clear or further parsing.
const CMenuAction* MenuActionList::FindByCommand(int id) const {
  for (const CMenuAction& action : actions_)
    if (action.m_nCommandID == id) return &action;
  return nullptr;
}

bool MenuFileMayStartPrograms(const std::filesystem::path& file) {
  const auto safe = [](const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
    return status.st_uid == ::getuid() || status.st_uid == 0;
  };
  std::error_code error;
  // A bare file name has no parent path, so it is made absolute before its folder is checked.
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  // Whoever can write the folder can replace the file in it, so both must pass. A path that cannot
  // be examined counts as a no.
  return !error && safe(absolute) && safe(absolute.parent_path());
}

std::vector<std::filesystem::path> MenuActionFolders(const std::filesystem::path& otherPath,
                                                     const std::filesystem::path& globalOthersPath,
                                                     const std::filesystem::path& appDataFolder,
                                                     const std::filesystem::path& programFolder) {
  // An empty first or second path stays in the list; ReadFolder returns at once for it.
  return {otherPath, globalOthersPath, appDataFolder / "Menus", programFolder / "Modules"};
}

void ApplyMenuActions(const std::vector<CMenuAction>& actions, IMenuActionPopup& popup, bool noPlanMenu) {
  // Each action meets the popup as the earlier ones left it, so an entry just added can be the
  // anchor of a later action.
  for (const CMenuAction& action : actions) {
    if (!ActionAppliesToMenu(action, noPlanMenu) || !PopupMatchesLocation(action, popup)) continue;
    // PopupMatchesLocation has turned away empty locations, so back() has a part to return. This
    // side is only uppercased: a location matches when written without '&'.
    const std::string target = MakeUpper(action.m_arrLocation.back());
    switch (action.m_nKind) {
      case CMenuAction::kAddItem:
      case CMenuAction::kAddMenu:
        ApplyAdd(action, popup, target, actions, noPlanMenu);
        break;
      case CMenuAction::kRename:
        if (const int index = FindEntry(popup, target, false, false); index >= 0)
          popup.SetEntryText(index, action.m_strText);
        break;
      case CMenuAction::kRemove:
        if (const int index = FindEntry(popup, target, false, false); index >= 0) popup.RemoveEntry(index);
        break;
      default:
        break;
    }
  }
}

}  // namespace quel
