// The "Response Actions" sheet: the actions of each risk that is not
// deleted, grouped by risk with the risk's response title on the group's
// first row and one empty row after each group.
#include "modules/register_export/export_run.h"
#include "modules/register_export/sheet_writers.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regexport {
namespace {

constexpr int kActionShade = 19;
// The columns up to this one are fixed. The impacts follow from 14, then the score and five user
// texts: with 3 impacts they take 14 to 16, 17 and 18 to 22.
constexpr int kProbabilityColumn = 13;
constexpr int kTaskColumn = 11;

void WriteActionTitles(ExcelWorksheet& sheet, const RegisterLookupLists& lists, int impacts) {
  // The same sum gives the width of the text format and of the borders in WriteRiskActionsSheet,
  // so the three have to change together.
  const int last = impacts + 19;
  const struct {
    int first;
    int last;
    const char* title;
  } groups[] = {{1, 4, "Mitigation Details"},
                {5, 12, "Task/Work Details"},
                {13, impacts + 14, "Post-Mitigation Position"},
                {impacts + 15, last, "User Values"}};
  for (const auto& group : groups) MergeAndShadeBlock(sheet, {group.first, group.last, 1, 1}, true, kActionShade);
  ShadeBlock(sheet, {1, last, 2, 2}, kActionShade);
  for (const auto& group : groups) SetCellText(sheet, 1, group.first, group.title);
  // Thirteen titles, one for each column up to kProbabilityColumn, which bounds the loop below.
  const char* fixed[] = {"Name",   "Risk ID",         "Description", "Responsibility", "Start", "Finish",
                         "Target Start", "Target Finish", "Mitigation Cost", "Actual Cost", "Task", "Status", "Probability"};
  for (int column = 1; column <= kProbabilityColumn; ++column) SetCellText(sheet, 2, column, fixed[column - 1]);
  for (int i = 0; i < impacts; ++i) SetCellText(sheet, 2, 14 + i, lists.impactNames[static_cast<std::size_t>(i)]);
  SetCellText(sheet, 2, impacts + 14, "Score");
  for (int u = 1; u <= 5; ++u) SetCellText(sheet, 2, impacts + 14 + u, "User Text" + std::to_string(u));
}

void WriteActionFormats(ExportContext& context, ExcelWorksheet& sheet, int impacts) {
  const auto rows = [](int first, int last) { return CellBlock{first, last, 3, kFormatLastRow}; };
  // Columns 5 to 8 are the four dates and 9 and 10 the two costs, as ordered by the paths in
  // WriteActionRow.
  SetNumberFormat(sheet, rows(5, 8), std::string(kDateFormat));
  SetNumberFormat(sheet, rows(9, 10), context.currencyFormat);
  SetNumberFormat(sheet, rows(impacts + 14, impacts + 14), std::string(kWholeNumberFormat));
  SetDropDownList(sheet, rows(12, 12), context.lists.actionStatuses, &context.listStore);
  SetDropDownList(sheet, rows(kProbabilityColumn, kProbabilityColumn), context.lists.probabilityLevels,
                  &context.listStore);
  // Without impacts the range would be 14 to 13, so no list is set.
  if (impacts > 0) SetDropDownList(sheet, rows(14, impacts + 13), context.lists.impactLevels, &context.listStore);
}

// Fills columns 2 onwards. Column 1 is left to the caller, which writes the response title there
// on the first row of a group only.
void WriteActionRow(ExportContext& context, ExcelWorksheet& sheet, int impacts, const std::string& riskId,
                    const CXmlNodeWrapper& action, int row) {
  const RegisterElements& elements = context.elements;
  const auto put = [&](int column, const std::string& value) { SetCellText(sheet, row, column, value); };
  put(2, riskId);
  const char* paths[] = {"Description",    "Responsibility", "StartDate", "FinishDate", "TargetStartDate",
                         "TargetFinishDate", "MitigationCost", "ActualCost"};
  // Entry 0 goes to column 3 and entry 7 to column 10, so "StartDate" lands in 5 and "ActualCost"
  // in 10.
  for (int column = 3; column <= 10; ++column) put(column, elements.Text(action, paths[column - 3]));
  // The action's task goes out so that the import gives it back.
  put(kTaskColumn, elements.Text(action, "TaskID"));
  put(12, elements.Text(action, "Status"));
  put(kProbabilityColumn, ProbabilityLevelName(context.lists, elements.Text(action, "AfterAction/Probability")));
  const CXmlNodeWrapper impactsNode = elements.Find(action, "AfterAction/Impacts");
  for (int i = 0; i < impacts; ++i) {
    // Matched by name, so the order of impacts within an action is free and a missing one does not
    // move its neighbours.
    const CXmlNodeWrapper impact = elements.ChildWithAttribute(impactsNode, "Impact", "Name",
                                                               context.lists.impactNames[static_cast<std::size_t>(i)]);
    put(14 + i, ImpactLevelName(context.lists, elements.Text(impact, "Value")));
  }
  put(impacts + 14, elements.Text(action, "AfterAction/Score"));
  for (int u = 1; u <= 5; ++u) put(impacts + 14 + u, elements.Text(action, "UserText" + std::to_string(u)));
}

}  // namespace

void WriteRiskActionsSheet(ExportContext& context) {
  const int impacts = static_cast<int>(context.lists.impactNames.size());
  // WriteOptionsSheet writes both numbers out, so this function must have run before it.
  context.columns.mitActPostProbCol = kProbabilityColumn;
  context.columns.mitActPostScoreCol = impacts + 14;
  ExcelWorksheet& sheet = context.workbook.Sheet(ExportSheet::ResponseActions);
  SelectSheet(sheet);
  sheet.SetName("Response Actions");
  // Must precede WriteActionFormats, whose date, currency and number formats replace the text
  // format in their columns.
  SetNumberFormat(sheet, {1, impacts + 19, 1, kFormatLastRow}, std::string(kTextFormat));
  WriteActionTitles(sheet, context.lists, impacts);
  WriteActionFormats(context, sheet, impacts);
  SetTitleRowsBold(sheet);

  const RegisterElements& elements = context.elements;
  // Deleted risks and risks without actions are counted too, so the progress display reaches its
  // maximum even when they add no rows.
  const int count = static_cast<int>(context.riskNodes.size());
  context.progress.SetMaxValue(count);
  int row = 3;
  int item = 1;
  for (const CXmlNodeWrapper& risk : context.riskNodes) {
    const std::string id = elements.Text(risk, "ID");
    const std::string itemText = std::to_string(item);
    const std::string countText = std::to_string(count);
    ReportItem(context, item, "Exporting Mitigation Actions for Risk - %x (%x of %x)", {id, itemText, countText});
    // Advanced before the two `continue` lines so that skipped risks still count. The report
    // inside the action loop therefore passes `item - 1`, the number that itemText already holds.
    ++item;
    if (IsDeletedStatus(elements.RawText(risk, "Status"))) continue;
    const std::vector<CXmlNodeWrapper> actions = elements.Children(elements.Find(risk, "ResponseActions"), "ResponseAction");
    // Leaving here, before the title is written, keeps a risk without actions from adding a lone
    // title or a blank row.
    if (actions.empty()) continue;
    // `row` has not moved yet, so the title shares the first action's row. Two actions from row 3
    // fill rows 3 and 4, row 5 stays blank and the next group starts at 6.
    SetCellText(sheet, row, 1, elements.Text(risk, "ResponseTitle"));
    const std::string actionCount = std::to_string(actions.size());
    int number = 1;
    for (const CXmlNodeWrapper& action : actions) {
      ReportItem(context, item - 1, "Exporting Risk Action - %x (%x of %x) Action Number - (%x of %x)",
                 {id, itemText, countText, std::to_string(number), actionCount});
      WriteActionRow(context, sheet, impacts, id, action, row);
      ++row;
      ++number;
    }
    ++row;
  }
  DrawBorders(sheet, {1, impacts + 19, 1, 2});
  AutoFitColumns(sheet);
}

}  // namespace quel::regexport
