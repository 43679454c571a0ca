/*
 * Switches the window between the standard, tabular and custom layouts, and writes the selected
 * fields back to the catalogue as report columns. The three choose methods go through ApplyLayout,
 * which keeps the option, the enabled controls, the style sheet and the content flag in step.
 * StoreChosenFields takes lists_.selected for the current level and has ColumnFromField look up
 * each entry.
 */
#include "companions/common/tool_box.h"
#include "companions/report_designer/report_designer.h"
#include "core/text.h"

namespace quel {

void ReportDesigner::ApplyLayout(int type) {
  reportType_ = type;
  layout_.chosenOption = type;
  layout_.standardBoxesEnabled = type == kReportTypeStandard;
  layout_.tabularBoxesEnabled = type == kReportTypeTabular;
  layout_.tabularFieldsTabEnabled = type == kReportTypeTabular;
  layout_.customControlsEnabled = type == kReportTypeCustom;
  if (type == kReportTypeStandard) {
    styleSheetPath_ = (session_.othersFolder / "StandardReport.xsl").string();
    contentFlag_ = true;
  }
  if (type == kReportTypeTabular) {
    styleSheetPath_ = (session_.othersFolder / "DynamicTable.xsl").string();
    contentFlag_ = false;
  }
  // Choosing the custom layout leaves both pictures as the previous layout set them.
  if (type != kReportTypeCustom) {
    layout_.imgStdLayoutEnabled = type == kReportTypeStandard;
    layout_.imgTabLayoutEnabled = type == kReportTypeTabular;
  }
}

void ReportDesigner::ChooseStandardLayout() { ApplyLayout(kReportTypeStandard); }
void ReportDesigner::ChooseTabularLayout() { ApplyLayout(kReportTypeTabular); }
// The custom layout keeps the sheet the window holds until one is picked.
void ReportDesigner::ChooseCustomLayout() { ApplyLayout(kReportTypeCustom); }

void ReportDesigner::StoreChosenFields() {
  if (currentLevel_.empty()) return;
  for (const auto& level : Catalogue().NewEnum()) {
    if (!EqualsNoCase(level->m_strSearchLevelName, currentLevel_)) continue;
    // A new collection replaces the old one, in the order of the selected list, so removed and
    // moved fields need no handling of their own.
    auto columns = std::make_shared<clsColumns>();
    for (const std::string& entry : lists_.selected) columns->Add(ColumnFromField(*level, entry));
    level->m_colChosenFields = columns;
    break;
  }
  if (definitionPath_.empty() && !nameRefused_) AskReportFileName();
}

std::shared_ptr<clsColumn> ReportDesigner::ColumnFromField(const clsLevel& level, std::string_view fieldName) const {
  for (const auto& field : level.m_colFields->NewEnum()) {
    if (!EqualsNoCase(field->m_strName, fieldName)) continue;
    auto column = std::make_shared<clsColumn>();
    // The column's name is the field's path and its alias the display name; ShowLevelLists reads
    // the alias back into the selected list.
    column->m_strName = field->m_strPath;
    column->m_strAlias = field->m_strName;
    column->m_eType = field->m_eType;
    return column;
  }
  return nullptr;
}

}  // namespace quel
