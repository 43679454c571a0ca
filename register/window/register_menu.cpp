/*
 * Describes the register window's menu and toolbar as data and answers which of their commands can
 * run. The definitions are built once, on first use, and shared from then on; the shortcut keys
 * are derived from the menu, so they have no table of their own here. IsRegisterCommandBuilt tells
 * by id whether a command has a handler. ReadRegisterCustomMenu reads the optional file that
 * renames or removes the Custom menu, and leaves it to the caller to apply the result.
 */
#include "register/window/register_menu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/text.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/commands/register_commands.h"
#include "register/commands/register_custom_menus.h"

namespace quel {
namespace {

// The three builders fill MenuEntry in its field order: kind, id, text, children. Separators and
// popups carry id 0, as only a command is sent by id.
MenuEntry RegisterItem(int id, std::string text) { return {MenuEntry::Kind::Command, id, std::move(text), {}}; }
MenuEntry RegisterSeparator() { return {MenuEntry::Kind::Separator, 0, {}, {}}; }
MenuEntry RegisterPopup(std::string text, std::vector<MenuEntry> children) {
  return {MenuEntry::Kind::Popup, 0, std::move(text), std::move(children)};
}

// The text after a tab is the shortcut shown beside the item, and the accelerator table is made
// from it, so editing "\tCtrl+S" changes the key as well as the label. Some ids are plain numbers
// although register_cmd names them: 33585 is kRiskScoring, 33587 is kBuildRiskPlans and 33672 is
// kShowRiskMatrix. A change to one of those constants has to be made here too.
MenuDefinition BuildRegisterMenu() {
  namespace c = register_cmd;
  return {kRegisterMenuId,
          {RegisterPopup("&File", {RegisterItem(c::kExportRegister, "&Export Risk Register As..."),
                                   RegisterItem(c::kImportRegister, "&Import Risk Register..."),
                                   RegisterItem(33663, "Export to &Database..."),
                                   RegisterItem(33704, "Import Risks from Sharepoint..."),
                                   RegisterItem(33666, "Import Risks from &ARM..."),
                                   RegisterItem(c::kLaunchWizard, "Launch Risk Register Wizard..."), RegisterSeparator(),
                                   RegisterItem(c::kSaveRegisterAndPlan, "&Save Register and Plan\tCtrl+S"),
                                   RegisterItem(c::kReturnToPlan, "&Return to plan")}),
           RegisterPopup("&Edit", {RegisterItem(57634, "&Copy\tCtrl+C"), RegisterItem(57637, "&Paste\tCtrl+V"), RegisterSeparator(),
                                   RegisterItem(33585, "Risk &Scoring..."),
                                   RegisterItem(33684, "Risk &Breakdown Structure..."),
                                   RegisterItem(33606, "&User Defined Fields..."),
                                   RegisterItem(33608, "Next Risk &ID...")}),
           RegisterPopup("&View", {RegisterItem(c::kToolbarSwitch, "&Toolbar"), RegisterItem(c::kStatusFilter, "Filter..."),
                                   RegisterPopup("Columns", {RegisterItem(c::kColumnsSimple, "&Simple"),
                                                             RegisterItem(c::kColumnsAdvanced, "&Advanced"),
                                                             RegisterItem(c::kColumnsAll, "A&ll"),
                                                             RegisterItem(c::kColumnsCustom, "&Custom...")}),
                                   RegisterItem(33672, "&Show Risk Matrix...")}),
           RegisterPopup("&Tools", {RegisterItem(33587, "&Build Impacted Risk Plan(s)..."),
                                    RegisterItem(35872, "Build Exposure Risk Plan..."),
                                    RegisterItem(c::kPurgeDeleted, "&Purge Deleted Risks..."),
                                    RegisterItem(33070, "&Options...")}),
           RegisterPopup("&Reports", {RegisterItem(33609, "Risk Matrix"), RegisterItem(33610, "Risk Scoring"),
                                      RegisterItem(33691, "Report Organizer..."), RegisterSeparator()}),
           RegisterPopup("Custom", {RegisterItem(35884, "Custom Modules")}),
           RegisterPopup("&Help", {RegisterItem(33581, "Contents...\tF1"), RegisterItem(c::kAbout, "About Risk Register...")})}};
}

ToolbarDefinition BuildRegisterToolbar() {
  ToolbarDefinition bar;
  bar.id = kRegisterToolbarId;
  bar.listed = false;
  // Import and export have other ids here than in the menu: 33599 and 33600 against 33589 and
  // 33591. Add, previous and next share the ids of kAddNewRisk, kSelectPreviousRisk and
  // kSelectNextRisk.
  bar.buttons = {{33599, "Import a risk register (xls,dat,xml)"},
                 {33600, "Export a risk register (xls,dat,xml)"},
                 {0, ""},
                 {33597, "Add a risk"},
                 {33598, "Delete a risk"},
                 {33601, "Previous risk"},
                 {33602, "Next risk"}};
  return bar;
}

}  // namespace

// The reference stays valid until the program ends. The definition is const and shared, so changes
// for one window, such as a custom caption, belong in a copy.
const MenuDefinition& RiskRegisterMenu() {
  static const MenuDefinition menu = BuildRegisterMenu();
  return menu;
}

// Made from the built-in menu on each call; a changed copy of the menu does not affect these keys.
AcceleratorTable RiskRegisterAccelerators() { return AcceleratorsOf(RiskRegisterMenu()); }

const ToolbarDefinition& RiskRegisterToolbar() {
  static const ToolbarDefinition bar = BuildRegisterToolbar();
  return bar;
}

// Add the id of a new command to kBuilt when its handler exists, unless one of the three
// predicates already covers it. kExportRegister and kPurgeDeleted are not in the list, so for them
// the answer rests on the predicates.
bool IsRegisterCommandBuilt(int id) {
  namespace c = register_cmd;
  constexpr int kBuilt[] = {c::kReturnToPlan, c::kSaveRegisterAndPlan, c::kAbout,           c::kToolbarSwitch,
                            c::kShowQualitative, c::kShowQuantitative, c::kRefreshMenu, c::kStatusFilter,
                            c::kColumnsSimple,    c::kColumnsAdvanced,   c::kColumnsAll,
                            c::kRiskScoring,      c::kLaunchWizard,
                            c::kAddNewRisk,       c::kSelectPreviousRisk, c::kSelectNextRisk, c::kDeleteRiskPlan,
                            c::kColumnsCustom,     c::kBuildRiskPlans,    c::kImportRegister,
                            c::kShowRiskMatrix,   c::kCopyWaterfallChart};
  return std::find(std::begin(kBuilt), std::end(kBuilt), id) != std::end(kBuilt) || IsRegisterMenuCommand(id) ||
         IsCustomReportCommand(id) || IsCustomModuleCommand(id);
}

// Every failure returns the default result, so a caller cannot tell a missing file from an
// unreadable one, and need not.
RegisterCustomMenu ReadRegisterCustomMenu(const std::filesystem::path& programFolder) {
  RegisterCustomMenu menu;
  const std::filesystem::path file = programFolder / "RiskRegister" / "CustomMods.xml";
  std::error_code error;
  // An empty program folder would turn the path into one relative to the current directory. The
  // error_code form reports a file system error as false instead of throwing.
  if (programFolder.empty() || !std::filesystem::is_regular_file(file, error)) return menu;
  CXmlDocumentWrapper document;
  if (!document.Load(file.string())) return menu;
  const CXmlNodeWrapper root = document.GetRoot();
  if (!root.IsValid()) return menu;
  // Only the word itself removes the menu: "False" does, while "0" or "no" keeps it. MenuName is
  // not read after a removal, so the caption stays empty.
  if (MakeUpper(root.GetChildText("ShowMenu")) == "FALSE") {
    menu.remove = true;
    return menu;
  }
  menu.caption = root.GetChildText("MenuName");
  return menu;
}

}  // namespace quel
