/*
 * Holds the main menus and toolbars as constant tables and derives the keyboard shortcuts from the
 * menu texts. The Build functions assemble each tree once, and NoPlanMenu, PlanMenu and
 * ApplicationToolbars keep the results in function statics. AcceleratorsOf and FindMenuEntry walk
 * such a tree recursively, the first to gather the text after each tab, the second to find a
 * command by id. A shortcut written in a menu text therefore takes effect in the accelerator table
 * too, and PlanWindowAccelerators adds the keys that the menu texts do not give.
 */
#include "platform/commands/menu_definitions.h"

#include <string>

#include "platform/commands/command_ids.h"

namespace quel {

namespace {

// The initializers follow the field order of MenuEntry: kind, id, text, children. Separators and
// popups get id 0, so the tree walks below tell entries apart by kind and not by id.
MenuEntry Item(int id, std::string text) { return {MenuEntry::Kind::Command, id, std::move(text), {}}; }
MenuEntry Separator() { return {MenuEntry::Kind::Separator, 0, {}, {}}; }
MenuEntry Popup(std::string text, std::vector<MenuEntry> children) {
  return {MenuEntry::Kind::Popup, 0, std::move(text), std::move(children)};
}

// The list is copied into the menu when the menu is built. A later call of ToolbarListEntries
// makes a fresh list and leaves the menu's copy as it was.
MenuEntry ToolbarsPopup() { return Popup("&Toolbars", ToolbarListEntries()); }

// Both View popups start with these entries. They come back as a plain vector, not as a popup, so
// that BuildPlanMenu can append its own entries before wrapping them.
std::vector<MenuEntry> BarEntries() {
  return {ToolbarsPopup(), Item(commands::kViewStatusBar, "&Status Bar"),
          Item(commands::kViewTaskDetails, "&Task Details"), Item(commands::kViewSidebar, "Si&debar")};
}

// Shared by both menus, so F1 reaches the accelerator table of either one through the text of the
// Contents entry.
MenuEntry HelpPopup() {
  return Popup("&Help", {Item(commands::kHelpContents, "&Contents...\tF1"), Item(commands::kTutorials, "&Tutorials..."),
                         Separator(), Item(33669, "Start a Recording"), Item(33671, "Select Recording Profile..."),
                         Item(33698, "Stop Recording"), Separator(), Item(35825, "Show &Installation Folder"),
                         Item(35822, "Show &Application Data Folder"), Item(35823, "Show &Temporary Folder"),
                         Item(35824, "&Edit Quellarion.ini"), Item(33257, "Quellarion &Web page"), Separator(),
                         Item(57664, "&About...")});
}

MenuEntry ExitItem() { return Item(commands::kAppExit, "E&xit"); }

// Only commands that make sense without an open plan are listed: File has no Save, Close or Print,
// and there is no Edit popup. Four entries carry a shortcut, so AcceleratorsOf gives Ctrl+N,
// Ctrl+O, Ctrl+Shift+F3 and F1 for this menu.
MenuDefinition BuildNoPlanMenu() {
  std::vector<MenuEntry> view = BarEntries();
  return {commands::kNoPlanMenu,
          {Popup("&File", {Item(commands::kFileNew, "&New...\tCtrl+N"), Item(commands::kFileOpen, "&Open...\tCtrl+O"),
                           Item(33028, "&Merge..."), Popup("Varendel", {Item(33286, "&Open Varendel Project...\tCtrl+Shift+F3"), Item(33415, "Open Varendel &XER file..."),
                                               Separator(), Item(33288, "Connection &Wizard..."),
                                               Item(33290, "Edit Default Import &Mappings..."), Item(35883, "Op&tions...")}),
                           Popup("Mallor", {Item(33289, "Open Mallor Project file...")}),
                           Popup("UN/CEFACT", {Item(35976, "&Open..."), Item(35978, "&Options...")}),
                           Popup("Deltek", {Item(33436, "Open..."), Item(33656, "Options...")}),
                           Item(commands::kOpenSamples, "&Open Samples..."), Separator(),
                           Popup("Microsoft Project", {Item(33307, "Open..."), Item(33312, "Open &Server Project..."), Item(33314, "&Edit Server Logon ..."), Item(33412, "Edit Default Import &Mappings..."), Item(33411, "Edit &Default Server Import Mappings..."), Separator(), Item(33414, "Add &Toolbars and Views to MS Project...")}), Separator(),
                           ExitItem()}),
           Popup("&View", std::move(view)),
           Popup("&Tools", {Item(33070, "System &Options..."), Item(commands::kCustomize, "&Customize..."), Item(33399, "&Macro Security...")}),
           HelpPopup()}};
}

// The View popup is put together first, in three steps: the shared bar entries, the fixed entries
// of a plan window, then the recent view files. The rest of the menu is written out as one nested
// expression. Commands that also appear in the menu without a plan are repeated here with the same
// ids, so a changed text or shortcut has to be changed in both.
MenuDefinition BuildPlanMenu() {
  std::vector<MenuEntry> view = BarEntries();
  // The braced list is a std::initializer_list, whose elements are const. Each `entry` is
  // therefore a copy, and that copy can then be moved into `view`. The last element is a
  // separator, which sets the recent files added below apart from the view commands.
  for (MenuEntry entry :
       {Separator(), Item(33066, "&Filter..."), Item(33067, "&Sort...\tF4"), Item(33091, "&Layout Now\tShift+F4"),
        Item(33188, "&Filter Task Predecessors"), Item(33189, "Filter Task &Successors"),
        Item(33256, "&Logic View Settings..."), Separator(),
        Item(33027, "E&xport View Contents..."), Separator(), Item(33498, "Select Workspace..."),
        Item(33483, "Save Workspace..."), Separator(), Item(33486, "Insert Sheet..."),
        Item(33487, "Remove Active Sheet"), Item(33488, "Rename Sheet..."), Item(33489, "Save Sheet..."),
        Item(33500, "Move Sheet Left"), Item(33501, "Move Sheet Right"), Separator(), Item(33478, "Insert View..."),
        Item(33477, "Remove Active View"), Item(33652, "Replace View..."), Item(33476, "Save View..."),
        Item(33502, "Move View Up"), Item(33503, "Move View Down"), Separator()})
    view.push_back(std::move(entry));
  // The recent view files; entries without a file are hidden.
  for (int id = 33141; id <= 33150; ++id) view.push_back(Item(id, "MRV" + std::to_string(id - 33140)));
  // By now `view` ends with ten recent-file entries whose number is the id less 33140: id 33141 is
  // "MRV1" and id 33150 is "MRV10". Appending must be finished before this expression, because
  // `view` is moved into the View popup and must not be used afterwards.
  return {
      commands::kPlanMenu,
      {Popup("&File",
             {Item(commands::kFileNew, "&New...\tCtrl+N"), Item(commands::kFileOpen, "&Open...\tCtrl+O"),
              Item(commands::kFileClose, "&Close"), Item(57603, "&Save\tCtrl+S"), Item(57604, "Save &As..."),
              Separator(), Item(33028, "&Merge..."), Item(33029, "&De-merge..."), Item(33086, "Export..."),
              Item(33647, "&Import Log..."), Item(57610, "&Update\tF12"),
              Popup("Varendel", {Item(33286, "&Open Varendel Project...\tCtrl+Shift+F3"), Item(33415, "Open Varendel &XER file..."),
                                 Item(35882, "Export to a Varendel XER file..."), Separator(),
                                 Item(33288, "Connection &Wizard..."), Item(33290, "Edit Default Import &Mappings...")}),
              Popup("Mallor", {Item(33289, "Open Mallor Project file..."), Item(33303, "Update Mallor Project..."),
                               Item(33456, "&Export to Mallor Project...")}),
              Popup("UN/CEFACT", {Item(35976, "&Open..."), Item(35977, "&Export..."), Item(35978, "&Options...")}),
              Popup("Deltek", {Item(33436, "Open..."), Item(33437, "Update..."), Item(33656, "Options...")}),
              Popup("Microsoft Project", {Item(33307, "Open..."), Item(33312, "Open &Server Project..."), Item(33314, "&Edit Server Logon ..."), Item(35912, "Export to .mpp..."), Item(33315, "&Update Server Project..."), Item(33412, "Edit Default Import &Mappings..."), Item(33411, "Edit &Default Server Import Mappings..."), Separator(), Item(33414, "Add &Toolbars and Views to MS Project...")}), Separator(), Item(57605, "Page Set&up..."), Item(57607, "&Print...\tCtrl+P"), Item(57609, "Print Pre&view"),
              Item(57612, "Sen&d Plan..."), Separator(), Item(commands::kOpenSamples, "&Open Samples..."),
              Separator(), ExitItem()}),
       Popup("&Edit",
             {Item(commands::kEditUndo, "&Undo\tCtrl+Z"), Item(commands::kEditRedo, "&Redo\tCtrl+Y"), Separator(),
              Item(57635, "Cu&t\tCtrl+X"),
              Item(57634, "&Copy\tCtrl+C"), Item(57637, "&Paste\tCtrl+V"), Item(33173, "C&opy Gantt Chart Picture..."),
              Separator(),
              Item(33034, "&Delete \tDel"), Item(35816, "Di&ssolve Task\tAlt+Del"), Item(35910, "Split T&ask"),
              Popup("Tas&k", {Item(commands::kEditTaskDetails, "&Edit Task Details\tCtrl+T"),
                              Item(33038, "&Promote task\tCtrl+Alt+P"), Item(33039, "&Demote task\tCtrl+Alt+D"),
                              Item(33041, "&Contract summary\tCtrl+Alt+C"),
                              Item(33040, "E&xpand summary\tCtrl+Alt+X"), Item(33043, "Contract to top level"),
                              Item(33042, "Expand &1 Level")}),
              Separator(), Item(33092, "&Link Tasks...\tCtrl+L"), Item(33094, "&Unlink Tasks\tCtrl+U"),
              Item(33093, "&Fill Down\tCtrl+D"), Item(33090, "&Rename Task IDs..."),
              Item(33044, "&Go to Task...\tF5"), Item(57636, "&Find in Columns...\tCtrl+F"),
              Popup("&Bookmarks", {Item(33589, "Toggle Bookmark\tCtrl+F3"), Item(33587, "Next Bookmark\tF3"),
                                   Item(33586, "Previous Bookmark\tShift+F3"), Item(33585, "Clear All"),
                                   Item(35878, "Show Only Bookmarked Tasks")}),
              Item(33204, "&List Pictures and Text Boxes...")}),
       Popup("&View", std::move(view)),
       Popup("&Insert",
             {Item(33035, "&New Task\tCtrl+i"), Item(33030, "Text &Box..."), Item(33106, "&Picture...")}),
       Popup("F&ormat", {Item(33062, "&Columns..."), Item(33063, "&Timescale..."), Item(33159, "&Bars..."),
                         Item(33065, "&Gantt Chart..."), Item(33089, "&Individual Task Styles..."),
                         Item(33162, "C&ustom Task Bars..."), Item(33580, "&Lines..."),
                         Item(33284, "&Outline Colors..."), Item(33071, "&Resource Sheet..."),
                         Item(33083, "Graph && Sheet &Attributes..."), Item(33085, "Synchronize Ti&mescales"), Separator(),
                         Item(33064, "&Precedence Network Styles..."), Item(57696, "Precedence Network Fonts...")}),
       Popup("&Plan",
             {Item(33060, "Plan &Information..."), Item(35946, "Planning Unit..."), Item(33112, "Plan &Options..."),
              Separator(), Item(33057, "&Calendars..."), Item(33058, "R&esources..."), Item(36017, "Resource Tree..."),
              Item(36024, "Create Cost Loading Matrix"), Item(33645, "&Task User Fields..."),
              Item(33634, "Organi&ze..."), Item(36001, "Show Custom Data..."), Separator(), Item(33052, "Set &Data Date..."),
              Item(33053, "&Baseline..."), Item(33056, "&Reset..."), Item(33051, "&Analyse\tF9"),
              Item(33054, "&Level Resources...\tShift+F9"),
              Item(33055, "Sa&ve Scenario"), Separator(), Item(36029, "Change Task Durations..."),
              Item(36028, "Convert Lags to Tasks..."), Separator(), Item(33457, "Run Schedule &Check"),
              Item(36000, "Schedule Check &Options...")}),
       Popup("&Risk",
             {Item(33184, "Duration Ris&k...\tCtrl+R"), Item(33281, "&Existence Risk..."),
              Item(33210, "R&esource Risk..."), Item(33306, "Probabilistic &Branch Risk..."),
              Item(33305, "Probabilistic &Link Risk..."), Item(33398, "Show Risk &Distribution..."),
              Popup("Show Drivers", {Item(35969, "Logical Predecessors..."), Item(35970, "Child Tasks..."),
                                     Item(35971, "Entire plan...")}),
              Separator(),
              Item(33130, "&Duration Quick Risk...\tShift+F10"), Item(33268, "Percentage &Lags Quick Risk..."),
              Item(33269, "Resource &Quick Risk..."), Item(35986, "Templated Quick Risk..."), Separator(),
              Item(33211, "&Correlation..."), Item(33209, "Risk S&ummary...\tF7"), Item(33285, "&Test Run..."),
              Item(33215, "&Run Risk Analysis...\tF10"), Item(35963, "Risk Analysis Options..."),
              Item(35975, "Risk Percentiles..."), Item(33321, "&Sensitivity Settings..."), Separator(),
              Item(33320, "&Tornado Graph...\tF11"), Item(33556, "&Distribution Graph...\tCtrl+F10"),
              Item(33332, "&Scatter Plot\tCtrl+F11"), Item(33615, "&Distribution Analyzer..."),
              Item(33279, "&Probabilistic Cash Flow..."), Separator(), Item(35962, "Weather Modeling..."),
              Popup("Risk Factors", {Item(36034, "Edit..."), Item(36035, "Assign..."),
                                     Item(36036, "Show Tornado..."), Item(36037, "Save..."),
                                     Item(36038, "Load..."), Item(36039, "Options...")}),
              Separator(),
              Item(33573, "&Register..."), Item(35804, "&Build Impacted Risk Plan..."),
              Item(33282, "&Import Risks..."), Item(33283, "&Export Risks...")}),
       // The plan's reports; menu files add theirs at its bottom (the risk
       // register reports of the report organizer).
       Popup("Report&s", {Item(33458, "&Summary Risk Report..."), Item(33461, "Criticality &Path Report..."),
                          Item(33462, "Criticality Distri&bution Profile..."), Item(33463, "Compare Plans...")}),
       Popup("&Tools", {Item(33070, "System &Options..."), Item(commands::kCustomize, "&Customize..."), Item(33399, "&Macro Security...")}),
       Popup("&Window", {Item(commands::kWindowNew, "&New Window"), Item(commands::kWindowCascade, "&Cascade"),
                         Item(commands::kWindowTileHorizontal, "&Tile"),
                         Item(commands::kWindowArrange, "&Arrange Icons")}),
       HelpPopup()}};
}

// Each row gives the id, the title string number, the docking row, whether the bar is visible at
// start, whether it is listed, and the buttons as pairs of command id and text. The risk bar, for
// example, has title 8953, docks in the upper row (0), and is both visible and listed. The toolbar
// ids also appear by hand in ToolbarListEntries and DockingOrder, so a new bar needs an entry in
// all three places, and its row value here must agree with the list it joins in DockingOrder.
std::vector<ToolbarDefinition> BuildToolbars() {
  using namespace commands;
  return {
      {kStandardToolbar, 8951, 0, true, true,
       {{kFileNew, "New"}, {kFileOpen, "Open"}, {57603, "Save"}, {57607, "Print"}, {57635, "Cut"},
        {57634, "Copy"}, {57637, "Paste"}, {57643, "Undo"}, {57644, "Redo"}, {57636, "Find"}}},
      {kRiskToolbar, 8953, 0, true, true,
       {{33184, "Duration Risk"}, {33130, "Duration Quick Risk"}, {33627, "Templated Quick Risk"}, {33215, "Run Risk Analysis"},
        {33209, "Risk Summary"}, {33320, "Tornado Graph"}, {33556, "Distribution Graph"}}},
      {kPlanToolbar, 8956, 1, true, true,
       {{33035, "New Task"}, {33034, "Delete"}, {33038, "Promote"}, {33039, "Demote"}, {33092, "Link"},
        {33094, "Unlink"}, {33054, "Level Resources"}}},
      {kGanttToolbar, 8952, 1, true, true,
       {{33062, "Columns"}, {33159, "Bars"}, {33065, "Gantt Chart"}, {33085, "Synchronize Timescales"},
        {33066, "Filter"}, {33067, "Sort"}, {35761, "ShowHide downtime"}, {35767, "ShowHide Baseline Bars"}}},
      {kMicrosoftProjectToolbar, 8954, 0, false, true, {{33307, "Open..."}, {33308, "Update Project"}, {35912, "Save to mpp"}}},
      {kVarendelToolbar, 8955, 0, false, true, {{35883, "Options..."}, {33682, "Save as XER v6"}}},
      {kFormatToolbar, 8957, 1, true, true,
       {{35750, "Bold"}, {35751, "Italic"}, {35752, "Underline"}, {35753, "Left Justify"},
        {35754, "Center Justify"}, {35755, "Right Justify"}, {33007, "Increase display font"},
        {33008, "Reduce display font"}}},
      {kLogicViewToolbar, 8958, 1, false, true,
       {{35759, "ShowHide Links"}, {35770, "Toggle Can track self"}, {35805, "Show Parent Tasks"},
        {35806, "Order by Pred then Succ"}}},
      {kPertChartToolbar, 8959, 1, false, true,
       {{35758, "ShowHide Risks"}, {35760, "ShowHide Float"}, {33003, "Box Size"}, {33023, "Custom Box"}, {33007, "Increase Font"},
        {33008, "Reduce Font"}, {33009, "Increase Spacing"}, {33010, "Reduce Spacing"}}},
      {kResourceToolbar, 8960, 1, true, true, {{33058, "Resources"}, {36017, "Resource Tree"}}},
      {kTimescaleToolbar, 8961, 1, false, true, {{33063, "Timescale"}, {33102, "Zoom In"}, {33103, "Zoom Out"}}},
      {kPlaceholderToolbar, 0, 1, false, false, {}},
  };
}

// Walks the tree depth first and adds the shortcuts to `table` in menu order. The table is passed
// by reference through the recursion, so nested popups, such as Task inside Edit with its Ctrl+T,
// add to the same table as the top level.
void CollectAccelerators(const std::vector<MenuEntry>& entries, AcceleratorTable& table) {
  for (const MenuEntry& entry : entries) {
    // For a popup only the children count; a tab in the popup's own text would not be read as a
    // shortcut. Commands without a shortcut and separators add nothing.
    if (entry.kind == MenuEntry::Kind::Popup)
      CollectAccelerators(entry.children, table);
    else if (entry.kind == MenuEntry::Kind::Command && !MenuShortcut(entry.text).empty())
      table.Add(MenuShortcut(entry.text), entry.id);
  }
}

// Returns a pointer to the entry inside `entries`, not a copy, so it is valid only as long as that
// tree exists and is not changed. The search goes down into a popup before it looks at the entries
// after it.
const MenuEntry* FindIn(const std::vector<MenuEntry>& entries, int id) {
  for (const MenuEntry& entry : entries) {
    // The kind is tested along with the id because separators and popups all carry id 0. A search
    // for 0 must not stop at one of them.
    if (entry.kind == MenuEntry::Kind::Command && entry.id == id)
      return &entry;
    // A popup without a match does not end the search; the loop goes on with the next entry.
    // Returning the recursive result unchecked would stop at the first popup.
    if (entry.kind == MenuEntry::Kind::Popup) {
      if (const MenuEntry* found = FindIn(entry.children, id))
        return found;
    }
  }
  // Reached when neither this level nor anything below it has the command; the caller one level up
  // then tries its next entry.
  return nullptr;
}

}  // namespace

// Each toolbar's id serves as the command id of its show-or-hide entry, so no separate mapping is
// needed. The order is that of the list as shown and differs from both the creation order and the
// docking order: Timescale comes second here but near the end of BuildToolbars. The placeholder
// bar is left out, in line with its `listed` value of false.
std::vector<MenuEntry> ToolbarListEntries() {
  using namespace commands;
  std::vector<MenuEntry> entries = {
      Item(kStandardToolbar, "Standard Toolbar"),   Item(kTimescaleToolbar, "Timescale Toolbar"),
      Item(kRiskToolbar, "Risk Toolbar"),           Item(kVarendelToolbar, "Varendel Toolbar"),
      Item(kPlanToolbar, "Plan Toolbar"),           Item(kGanttToolbar, "Gantt Toolbar"),
      Item(kLogicViewToolbar, "Logic View Toolbar"), Item(kFormatToolbar, "Format Toolbar"),
      Item(kMicrosoftProjectToolbar, "Microsoft Project Toolbar"), Item(kResourceToolbar, "Resource Toolbar"),
      Item(kPertChartToolbar, "PERT chart Toolbar")};
  // The user toolbars' entries take their toolbars' names as the list shows.
  for (int id = kFirstUserToolbar; id < kFirstUserToolbar + kUserToolbarCount; ++id)
    entries.push_back(Item(id, "<User Toolbar>"));
  // Everything pushed from here on stands after the last user toolbar. The whole list thus has 11
  // built-in bars, kUserToolbarCount user bars, one separator and Customize.
  entries.push_back(Separator());
  entries.push_back(Item(kCustomize, "&Customize..."));
  return entries;
}

// The function static is built on the first call, which C++ guarantees to happen once even with
// several threads. Callers share one const object, so references and entry pointers taken from it
// stay valid until the program ends.
const MenuDefinition& NoPlanMenu() {
  static const MenuDefinition menu = BuildNoPlanMenu();
  return menu;
}

// Built on first use, so code that runs before main may call it without depending on the order in
// which source files are initialized.
const MenuDefinition& PlanMenu() {
  static const MenuDefinition menu = BuildPlanMenu();
  return menu;
}

// Returns the shared table in creation order, including the placeholder, whose `listed` is false
// and whose button list is empty. Code that offers toolbars to the user has to check `listed`.
const std::vector<ToolbarDefinition>& ApplicationToolbars() {
  static const std::vector<ToolbarDefinition> toolbars = BuildToolbars();
  return toolbars;
}

// Gives the ids from left to right for one row. It is a list of its own because creation order
// differs: the upper row is created as Standard, Risk and then two import bars, and those two dock
// in the opposite order.
std::vector<int> DockingOrder(int row) {
  using namespace commands;
  if (row == 0)
    return {kStandardToolbar, kRiskToolbar, kVarendelToolbar, kMicrosoftProjectToolbar};
  // Any row other than 0 counts as the lower row. The placeholder has row 1 in the toolbar table
  // but is not docked, so it is missing here.
  return {kPlanToolbar, kGanttToolbar, kFormatToolbar, kTimescaleToolbar, kResourceToolbar, kLogicViewToolbar,
          kPertChartToolbar};
}

// The result is a view into `text`, not a copy, so the characters must outlive it. For
// "&Open...\tCtrl+O" the tab is at index 8, and the part from index 9 on is "Ctrl+O".
std::string_view MenuShortcut(std::string_view text) {
  const std::size_t tab = text.find('\t');
  // A text that ends in its tab gives an empty view as well, since substr accepts a start equal to
  // the length. Such an entry is treated like one without a shortcut.
  return tab == std::string_view::npos ? std::string_view{} : text.substr(tab + 1);
}

// Builds a new table on each call and returns it by value, so a caller may add keys of its own
// without affecting others, as PlanWindowAccelerators does.
AcceleratorTable AcceleratorsOf(const MenuDefinition& menu) {
  AcceleratorTable table;
  CollectAccelerators(menu.popups, table);
  return table;
}

// When an id occurs twice, the earlier place wins. In the plan menu, kCustomize is found in the
// Toolbars list under View, not in Tools, which comes later. The pointer is valid as long as
// `menu` is.
const MenuEntry* FindMenuEntry(const MenuDefinition& menu, int id) { return FindIn(menu.popups, id); }

// Starts from the shortcuts in the plan menu's texts and then adds keys by hand. A key needs a
// line here only if no menu text shows it or if it should run another command than the entry that
// shows it.
AcceleratorTable PlanWindowAccelerators() {
  AcceleratorTable table = AcceleratorsOf(PlanMenu());
  table.Add("Alt+Backspace", commands::kEditUndo);
  // In a plan window Ctrl+Z and Ctrl+Y are the undo keys, which do nothing
  // while a module command runs.
  table.Add("Ctrl+Z", commands::kUndoKey);
  // The menu texts have already added Ctrl+Z and Ctrl+Y for kEditUndo and kEditRedo. The table
  // thus receives both keys a second time, now with kUndoKey and kRedoKey, and these calls have to
  // stay after AcceleratorsOf to keep that order.
  table.Add("Ctrl+Y", commands::kRedoKey);
  table.Add("Alt+/", commands::kUndoList);
  // Staggered Data Date has no menu entry, only this key.
  table.Add("Ctrl+Shift+D", 33194);
  return table;
}

}  // namespace quel
