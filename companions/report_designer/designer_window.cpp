/*
 * Connects the window's events to the filter grids and runs the designer from its command line to
 * its end. Load binds each filter level of the catalogue to one of the five grids, then opens the
 * given definition or starts with reset criteria. The event handlers find their grid by number
 * through Grid and ignore a number without one. Grid numbers run from 1 to 5, and the any/all
 * texts exist for 2 to 5 only.
 */
#include "companions/report_designer/report_designer.h"

#include "companions/common/registry_access.h"
#include "companions/common/tool_box.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/report_designer/filter_grid.h"
#include "core/prompt.h"
#include "core/text.h"

namespace quel {

DesignerCommandLine ParseDesignerCommandLine(std::string_view text) {
  DesignerCommandLine line;
  const int count = CountFields(text, ";");
  // Parts missing at the end read as empty. For example, "a.xml; ;/r;/s" gives the definition
  // a.xml, an empty folder, and both build and closeAfterBuild true; "/s" without "/r" has no
  // effect.
  const auto field = [&](int number) { return number <= count ? Trim(GetField(text, number, ";"), " ") : std::string(); };
  line.definition = field(1);
  line.dialogFolder = field(2);
  line.build = field(3) == "/r";
  line.closeAfterBuild = line.build && field(4) == "/s";
  return line;
}

ReportDesigner::ReportDesigner(DesignerPorts ports, DesignerSession& session, const std::array<QuelGrid*, 5>& grids)
    : ports_(ports), session_(session), grids_(grids) {
  styleSheetPath_ = (session_.othersFolder / "StandardReport.xsl").string();
}

QuelGrid* ReportDesigner::Grid(int number) const {
  // Grid 1 is entry 0 of the array, whereas anyAll_ is indexed by the grid number itself.
  return number >= 1 && number <= 5 ? grids_[static_cast<std::size_t>(number - 1)] : nullptr;
}

bool ReportDesigner::GridShown(int number) const {
  for (const auto& level : Catalogue().NewEnum())
    if (level->m_nGrid == number && level->m_grid) return true;
  return false;
}

bool ReportDesigner::Load(const DesignerCommandLine& commandLine) {
  layout_.tabularFieldsTabEnabled = false;
  contentFlag_ = true;
  currentLevel_.clear();
  for (const auto& level : Catalogue().NewEnum()) {
    if (level->m_nGrid < 1 || level->m_nGrid > 5) continue;
    level->m_grid = Grid(level->m_nGrid);
    if (level->m_grid) SetUpFilterGrid(*level->m_grid);
  }
  commandLine_ = commandLine;
  if (!commandLine.definition.empty() &&
      FileExists(commandLine.definition, true, &ports_.prompt, "Risk Register Report Designer")) {
    LoadReportDefinition(commandLine.definition);
    // A build is asked for only when the definition file was found; with "/r" and a missing file
    // the criteria are reset and the result is false.
    return commandLine.build;
  }
  ResetCriteria(true);
  return false;
}

void ReportDesigner::Unload() {
  SaveReportDefinition();
  SetRegValue(RegistryRoot::CurrentUser, session_.programKey + "\\RiskRegister", kBuilderAppRunning, kRegSz,
              std::string("false"));
}

void ReportDesigner::EndDesigner() {
  EndDesignerSteps(session_);
  throw DesignerEnded{};
}

void ReportDesigner::OnCellClick(int gridNumber, int row, int col) {
  if (QuelGrid* grid = Grid(gridNumber)) FilterCellClick(*grid, Catalogue(), logicWords_, row, col);
}

void ReportDesigner::OnAfterEdit(int gridNumber, int row, int col) {
  QuelGrid* grid = Grid(gridNumber);
  if (!grid) return;
  if (col == kFilterColField) CompleteEntryLine(*grid, Catalogue(), row, col);
  // An edit in any column marks the definition as unsaved, not just one in the field column.
  definitionSaved_ = false;
}

void ReportDesigner::OnKeyPress(std::int16_t& keyAscii) {
  // Zeroing the code through the reference swallows the Enter key for the caller.
  if (keyAscii == kEnterKeyAscii) keyAscii = 0;
}

void ReportDesigner::OnKeyUp(int gridNumber, std::int16_t keyCode) {
  if (QuelGrid* grid = Grid(gridNumber)) DeleteFilterLineOnKey(*grid, ports_.prompt, keyCode);
}

std::string ReportDesigner::GetAnyAllText(int gridNumber) const {
  return gridNumber >= 2 && gridNumber <= 5 ? anyAll_[static_cast<std::size_t>(gridNumber)] : std::string();
}

void ReportDesigner::SetAnyAllText(int gridNumber, bool any) {
  if (gridNumber >= 2 && gridNumber <= 5) anyAll_[static_cast<std::size_t>(gridNumber)] = any ? "ANY" : "ALL";
}

void ReportDesigner::SetAnyAllBoxText(int gridNumber, std::string_view text) {
  if (gridNumber >= 2 && gridNumber <= 5) anyAll_[static_cast<std::size_t>(gridNumber)] = std::string(text);
}

}  // namespace quel
