#pragma once
// The register window's menu (2622) and toolbar (8047) as data, and the
// commands the window answers without a menu item.
#include <filesystem>
#include <string>

#include "platform/commands/menu_definitions.h"

namespace quel {

namespace register_cmd {
inline constexpr int kExportRegister = 33591;
inline constexpr int kImportRegister = 33589;
inline constexpr int kLaunchWizard = 35973;
inline constexpr int kRiskScoring = 33585;
inline constexpr int kSaveRegisterAndPlan = 57603;
inline constexpr int kReturnToPlan = 57602;
inline constexpr int kBuildRiskPlans = 33587;
inline constexpr int kColumnsSimple = 33679;
inline constexpr int kColumnsAdvanced = 33676;
inline constexpr int kColumnsAll = 33680;
inline constexpr int kColumnsCustom = 33677;
inline constexpr int kPurgeDeleted = 33655;
inline constexpr int kStatusFilter = 35873;
inline constexpr int kAbout = 33580;
inline constexpr int kToolbarSwitch = 59392;
inline constexpr int kShowQualitative = 33578;
inline constexpr int kShowQuantitative = 33592;
inline constexpr int kDeleteRiskPlan = 33588;
inline constexpr int kRefreshMenu = 33654;
inline constexpr int kAddNewRisk = 33597;
inline constexpr int kSelectPreviousRisk = 33601;
inline constexpr int kSelectNextRisk = 33602;
inline constexpr int kShowRiskMatrix = 33672;
inline constexpr int kCopyWaterfallChart = 33641;
}  // namespace register_cmd

inline constexpr int kRegisterMenuId = 2622;
inline constexpr int kRegisterToolbarId = 8047;

const MenuDefinition& RiskRegisterMenu();
// The window's keys: those its menu items show (Ctrl+S saves the register
// and the plan, Ctrl+C and Ctrl+V copy and paste grid cells, F1 opens the
// register's help).
AcceleratorTable RiskRegisterAccelerators();
// Its buttons in order; a button with id 0 is a separator.
const ToolbarDefinition& RiskRegisterToolbar();
// The commands of the window that have a handler so far; the others of the
// menu and toolbar are shown disabled.
bool IsRegisterCommandBuilt(int id);

// What "RiskRegister/CustomMods.xml" in the program folder makes of the
// Custom menu: its root's "ShowMenu" "FALSE" (in any case) removes it, else
// its "MenuName" text becomes the caption. A missing or unreadable file
// leaves the menu as it is (caption empty, not removed).
struct RegisterCustomMenu {
  bool remove = false;
  std::string caption;
};
RegisterCustomMenu ReadRegisterCustomMenu(const std::filesystem::path& programFolder);

}  // namespace quel
