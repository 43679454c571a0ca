/*
 * Builds two fixed trees of context menus and looks popups up in them by position. ContextMenus
 * and SheetMenus each assemble one static tree on their first call and return that same object
 * afterwards. FindContextPopup chooses the tree by menu id and the popup by index, then hands out
 * a pointer to that popup's entries inside the tree. The index is the only key to a popup, so the
 * order of the popups is part of the contract with callers.
 */
#include "platform/commands/context_menus.h"

namespace quel {

namespace {

// The braces fill MenuEntry by position: kind, id, text, children. If its fields are reordered,
// these three helpers must follow.
MenuEntry Item(int id, std::string text) { return {MenuEntry::Kind::Command, id, std::move(text), {}}; }
MenuEntry Separator() { return {MenuEntry::Kind::Separator, 0, {}, {}}; }
MenuEntry Popup(std::string text, std::vector<MenuEntry> children) {
  return {MenuEntry::Kind::Popup, 0, std::move(text), std::move(children)};
}

}  // namespace

// The number at the end of a popup's name is its index, counted from 0: "Timescale 4" is
// popups[4]. A popup inserted in the middle would shift each later one, so the two placeholders
// have to stay for "Selected headings 13" to be found at 13.
const MenuDefinition& ContextMenus() {
  // Popups are found by index; places whose menu is not built yet hold an
  // empty popup.
  // Cut and Copy by what the popup is for: a cell, cells, a task, tasks.
  const auto clipboard = [](int cut, std::string cutText, int copy, std::string copyText) {
    // Paste keeps one id whatever is cut or copied. The closing separator makes the entries
    // appended by `with` start a group of their own.
    return std::vector<MenuEntry>{Item(cut, std::move(cutText)), Item(copy, std::move(copyText)),
                                  Item(57637, "&Paste"), Separator()};
  };
  // `first` is the lambda's own copy, so it can grow and be returned without touching the caller's
  // list.
  const auto with = [](std::vector<MenuEntry> first, std::vector<MenuEntry> rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
  };
  static const MenuDefinition menu{
      kContextMenus,
      {Popup("Gantt Chart", with(clipboard(57635, "Cu&t Cell", 57634, "&Copy Cell"), {Item(33035, "&New Task"), Item(33034, "&Delete Tasks"), Separator(),
                                               Item(33037, "Task &Details..."), Item(33097, "Task &Resources..."),
                                Item(33089, "&Individual Task Style...")})),
       Popup("PERTCHART", {Item(33034, "&Delete Task"), Item(33037, "Task Details...")}),
       Popup("TEXTBOX", with(clipboard(57635, "Cu&t", 57634, "&Copy"),
                             {Item(33034, "Delete"), Separator(), Item(33107, "Send to Back"),
                              Item(33108, "Bring to Front"), Separator(), Item(33033, "&Properties...")})),
       Popup("Gantt Chart hilite cells 3", with(clipboard(33408, "Cu&t Cells", 33409, "&Copy Cells"), {Item(33034, "Cl&ear Cells"), Item(33093, "&Fill Down")})),
       Popup("Timescale 4",
             {Item(33063, "Format &Timescale..."), Item(33085, "Synchronize Ti&mescales"), Separator(),
              Item(33298, "Hours"), Item(33299, "Days"), Item(33300, "Weeks"), Item(33301, "Months"),
              Item(33302, "Years")}),
       Popup("Column heading 5", {Item(35831, "Sort &Ascending"), Item(35832, "Sort &Descending"), Separator(),
                                  Item(33177, "&Format Column(s)..."), Item(33178, "&Best Fit Column Width")}),
       Popup("Gantt Chart Button Hilite 6 (mulitple)",
             with(clipboard(33406, "Cu&t Tasks", 33407, "&Copy Tasks"), {Item(33034, "&Delete Tasks"), Separator(), Item(33092, "&Link Tasks..."),
                                Item(33094, "&Unlink Tasks"), Item(33038, "&Promote"), Item(33039, "De&mote"),
                                Separator(), Item(33093, "&Fill Down")})),
       Popup("Gantt Chart bottom of list 7", {Item(33035, "&New Task"), Item(57637, "&Paste")}),
       Popup("Gantt Chart Chart area 8",
             {Item(33097, "Task &Resources..."), Item(33037, "Task &Details..."), Item(35910, "Split T&ask"),
              Separator(), Item(33089, "Indi&vidual Task Style...")}),
       Popup("Gantt Chart Button Hilite 9 (single)",
             with(clipboard(33406, "Cu&t Task", 33407, "&Copy Task"), {Item(33035, "&New Task"), Item(33034, "&Delete Tasks"), Item(35816, "Di&ssolve Task"),
                                Separator(), Item(33038, "&Promote"), Item(33039, "De&mote"), Separator(),
                                Item(33037, "Task &Details..."), Item(33097, "Task &Resources..."),
                                Item(33089, "&Individual Task Style...")})),
       Popup("Gantt Chart Chart Area (No Bar) 10",
             {Item(33063, "Format &Timescale..."), Item(33085, "Synchronize Ti&mescales"), Separator(),
              Item(33580, "&Lines...")}),
       Popup("Placeholder 11", {}), Popup("Placeholder 12", {}),
       Popup("Selected headings 13", with(clipboard(33408, "Cu&t Cells", 33409, "&Copy Cells"),
                                          {Item(35835, "Sort &Ascending"), Item(35836, "Sort &Descending")}))}};
  return menu;
}

// The order must match kSheetTabsPopup (0) and kSheetStripPopup (1). The ids also stand in the
// View popup of the plan menu, some under longer texts there.
const MenuDefinition& SheetMenus() {
  static const MenuDefinition menu{
      kSheetMenus,
      {Popup("Tabs", {Item(33486, "Insert..."), Item(33487, "Remove"), Item(33488, "Rename..."), Item(33489, "Save...")}),
       Popup("Views", {Item(33652, "Replace View..."), Item(33478, "Insert View..."), Item(33477, "Remove View"),
                       Item(33476, "Save View..."), Separator(), Item(33502, "Move View Up"),
                       Item(33503, "Move View Down")})}};
  return menu;
}

const std::vector<MenuEntry>* FindContextPopup(int menuId, int subMenu) {
  // With other ids turned away here, the next line may take "not kContextMenus" to mean the sheet
  // menus.
  if (menuId != kContextMenus && menuId != kSheetMenus) return nullptr;
  const auto& popups = (menuId == kContextMenus ? ContextMenus() : SheetMenus()).popups;
  // The context menus have 14 popups, so 13 is the last index found and 14 gives null.
  if (subMenu < 0 || static_cast<std::size_t>(subMenu) >= popups.size()) return nullptr;
  // Index 11 yields a pointer to an empty list, not null, so a caller has to check for both. The
  // pointer aims into a static tree and stays valid until the program ends.
  return &popups[static_cast<std::size_t>(subMenu)].children;
}

}  // namespace quel
