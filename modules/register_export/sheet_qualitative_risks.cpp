// The "Qualitative Risks" sheet and, in history mode, "Risk History": one
// row per risk (or recorded state of a risk) that is not deleted, under
// merged group titles, with the variable columns of the impact definitions
// (I) and user fields (U) laid out as the import reads them back.
#include <stdexcept>

#include "modules/common/register_toolbox.h"
#include "modules/register_export/export_run.h"
#include "modules/register_export/sheet_writers.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regexport {
namespace {

constexpr int kRiskShade = 19;
constexpr int kPreShade = 20;
constexpr int kPostShade = 38;

// Column numbers of the layout for I impacts and U user fields.
struct QualitativeLayout {
  // With 3 impacts and 2 user fields the pre-mitigation impacts take columns 5 to 7 and their
  // score 8, the response 9 to 11, the post-mitigation probability 12, its impacts 13 to 15 and
  // score 16, the details 17 to 29, the user fields 30 and 31, and the last column is 32. Titles,
  // formats and rows all take their columns from here, so a shift made in one formula has to be
  // carried through the ones after it.
  int impacts;
  int users;
  int PreProbability() const { return 4; }
  int PreImpact(int index) const { return 5 + index; }
  int PreScore() const { return impacts + 5; }
  int ResponseType() const { return impacts + 6; }
  int ResponseTitle() const { return impacts + 7; }
  int ResponseCost() const { return impacts + 8; }
  int PostProbability() const { return impacts + 9; }
  int PostImpact(int index) const { return impacts + 10 + index; }
  int PostScore() const { return 2 * impacts + 10; }
  int Detail(int offset) const { return 2 * impacts + 11 + offset; }  // Owner is 0, Quantified 12
  int FirstUser() const { return 2 * impacts + 24; }
  // Without user fields this is one less than FirstUser(), an empty range, and Last() then falls
  // on FirstUser().
  int LastUser() const { return 2 * impacts + users + 23; }
  int Last() const { return 2 * impacts + users + 24; }
};

// The enumerators are the offsets given to QualitativeLayout::Detail(), so their order must match
// the details[] titles in WriteTitles. A further entry also moves FirstUser(), LastUser() and
// Last(), whose constants leave room for exactly thirteen.
enum Detail { Owner, Cause, Description, Effect, Rbs, Status, Manageability, Proximity, StartDate, EndDate, Exposure,
              Quantifiable, Quantified };

// Both column bounds are inclusive.
struct Group {
  int first;
  int last;
  const char* title;
  int shade;
};

// The full name of the level the register counts from 0; an empty list
// leaves the cell empty, a number outside a list ends the export.
std::string FullLevelName(const std::vector<std::string>& levels, const std::string& text, const char* what) {
  if (levels.empty()) return {};
  // Turns the stored zero-based number into a one-based position: with three levels "2" gives 3
  // and returns the last name, while "3" gives 4 and throws. The value is widened before the
  // addition so that a large 32-bit number cannot wrap past the range check.
  const long long position = static_cast<long long>(StrToLong(text)) + 1;
  if (position < 1 || position > static_cast<long long>(levels.size())) {
    throw std::out_of_range(std::string("Subscript out of range: ") + what + " '" + text + "' is not a level of the register");
  }
  return levels[static_cast<std::size_t>(position - 1)];
}

// Finds the definition by its exact name and compares its type as stored. A field without a
// definition counts as no date, so its column keeps the text format laid over the whole sheet.
bool IsDateField(const ExportContext& context, const CXmlNodeWrapper& definitions, const std::string& name) {
  const CXmlNodeWrapper definition =
      context.elements.ChildWithChildText(definitions, "UserFieldDefinition", "Name", name);
  if (!definition.IsValid()) return false;
  const std::string type = context.elements.RawText(definition, "Type");
  return type == "Start Date" || type == "Finish Date";
}

void WriteTitles(ExportContext& context, ExcelWorksheet& sheet, const QualitativeLayout& layout, bool history) {
  const RegisterLookupLists& lists = context.lists;
  // The list is built in ascending column order, which the group titles below depend on.
  std::vector<std::pair<int, std::string>> titles = {{1, "ID"}, {2, "Type"}, {3, "Title"}, {4, "Probability"}};
  for (int i = 0; i < layout.impacts; ++i) titles.emplace_back(layout.PreImpact(i), lists.impactNames[static_cast<std::size_t>(i)]);
  titles.emplace_back(layout.PreScore(), "Score");
  titles.emplace_back(layout.ResponseType(), "Type");
  titles.emplace_back(layout.ResponseTitle(), "Title");
  titles.emplace_back(layout.ResponseCost(), "Total Cost");
  titles.emplace_back(layout.PostProbability(), "Probability");
  for (int i = 0; i < layout.impacts; ++i) titles.emplace_back(layout.PostImpact(i), lists.impactNames[static_cast<std::size_t>(i)]);
  titles.emplace_back(layout.PostScore(), "Score");
  const char* details[] = {"Owner",  "Cause",      "Description", "Effect",   "RBS",      "Status",            "Manageability",
                           "Proximity", "Start Date", "End Date", "Exposure", "Quantifiable Risk", "Quantified"};
  for (int d = 0; d < 13; ++d) titles.emplace_back(layout.Detail(d), details[d]);
  for (int u = 0; u < layout.users; ++u) titles.emplace_back(layout.FirstUser() + u, lists.userFields[static_cast<std::size_t>(u)]);
  titles.emplace_back(layout.Last(), history ? "Audit Date" : "Notes");

  const Group groups[] = {{1, 3, "Risk", kRiskShade},
                          {4, layout.PreScore(), "Pre-mitigation", kPreShade},
                          {layout.ResponseType(), layout.ResponseCost(), "Response", kRiskShade},
                          {layout.PostProbability(), layout.PostScore(), "Post-mitigation", kPostShade},
                          {layout.Detail(Owner), layout.Detail(Quantified), "Details", kRiskShade},
                          {layout.FirstUser(), layout.Last(), "User Defined", kRiskShade}};
  // Merging comes before the titles are written; a merged block shows the content of its first
  // cell, which is where each group title goes.
  for (const Group& group : groups) MergeAndShadeBlock(sheet, {group.first, group.last, 1, 1}, true, group.shade);
  SetRiskTypeColoursByAddress(sheet, "B3:B" + std::to_string(kFormatLastRow));

  const CXmlNodeWrapper definitions =
      context.elements.Find(context.document.GetRoot(), "RiskRegister/UserFieldDefinitions");
  // Index of the next group whose title is still to be written. It moves on only when a column
  // equals that group's first one, so both lists must run left to right. With 3 impacts the titles
  // land in columns 1, 4, 9, 12, 17 and 30. Without user fields the last group covers just the
  // notes or audit date column.
  std::size_t nextGroup = 0;
  for (const auto& [column, title] : titles) {
    int shade = kRiskShade;
    for (const Group& group : groups) {
      if (column >= group.first && column <= group.last) shade = group.shade;
    }
    ShadeCell(sheet, 2, column, shade);
    if (nextGroup < std::size(groups) && groups[nextGroup].first == column) {
      SetCellText(sheet, 1, column, groups[nextGroup++].title);
    }
    SetCellText(sheet, 2, column, title);
    // The column range is tested first, so the definitions are searched for user fields only and a
    // fixed title that happens to equal a field's name is not turned into a date column.
    if (column >= layout.FirstUser() && column <= layout.LastUser() && IsDateField(context, definitions, title)) {
      SetNumberFormat(sheet, {column, column, 3, kFormatLastRow}, std::string(kDateFormat));
    }
  }
}

void WriteFormats(ExportContext& context, ExcelWorksheet& sheet, const QualitativeLayout& layout, bool history) {
  // Formats and lists begin at row 3, below the two title rows.
  const auto rows = [](int first, int last) { return CellBlock{first, last, 3, kFormatLastRow}; };
  const std::string dateFormat(kDateFormat);
  SetNumberFormat(sheet, rows(layout.Detail(StartDate), layout.Detail(StartDate)), dateFormat);
  SetNumberFormat(sheet, rows(layout.Detail(EndDate), layout.Detail(EndDate)), dateFormat);
  // The last column holds the audit date only in history mode; otherwise it holds notes and must
  // stay text.
  if (history) SetNumberFormat(sheet, rows(layout.Last(), layout.Last()), dateFormat);
  SetNumberFormat(sheet, rows(layout.ResponseCost(), layout.ResponseCost()), context.currencyFormat);
  SetNumberFormat(sheet, rows(layout.Detail(Exposure), layout.Detail(Exposure)), context.currencyFormat);
  SetNumberFormat(sheet, rows(layout.PreScore(), layout.PreScore()), std::string(kWholeNumberFormat));
  SetNumberFormat(sheet, rows(layout.PostScore(), layout.PostScore()), std::string(kWholeNumberFormat));

  const RegisterLookupLists& lists = context.lists;
  DropDownListStore* store = &context.listStore;
  const auto single = [&](int column, const std::vector<std::string>& items) {
    SetDropDownList(sheet, rows(column, column), items, store);
  };
  single(layout.Detail(Quantified), lists.trueFalse);
  single(layout.Detail(Quantifiable), lists.trueFalse);
  single(2, lists.riskTypes);
  single(layout.Detail(Status), lists.riskStatuses);
  single(layout.PreProbability(), lists.probabilityLevels);
  // Without impacts the block would run backwards, from column 5 to column 4, so it is skipped;
  // the post-mitigation block below needs the same guard.
  if (layout.impacts > 0) SetDropDownList(sheet, rows(layout.PreImpact(0), layout.PreScore() - 1), lists.impactLevels, store);
  single(layout.ResponseType(), lists.responses);
  single(layout.PostProbability(), lists.probabilityLevels);
  if (layout.impacts > 0) SetDropDownList(sheet, rows(layout.PostImpact(0), layout.PostScore() - 1), lists.impactLevels, store);
  single(layout.Detail(Manageability), lists.manageability);
  single(layout.Detail(Proximity), lists.proximity);
}

// Fills one row from a risk element or, in history mode, from a "RiskHistory" element, which is
// read through the same paths. Missing elements come through as empty text. A manageability or
// proximity outside its list throws from FullLevelName and ends the export with the row partly
// written.
void WriteRiskRow(ExportContext& context, ExcelWorksheet& sheet, const QualitativeLayout& layout, bool history,
                  const CXmlNodeWrapper& risk, int row) {
  const RegisterElements& elements = context.elements;
  const RegisterLookupLists& lists = context.lists;
  const auto text = [&](std::string_view path) { return elements.Text(risk, path); };
  const auto put = [&](int column, const std::string& value) { SetCellText(sheet, row, column, value); };
  // Impacts are matched by their "Name" attribute and not by position, so their order in the
  // document does not matter and each value lands under its own title. A risk that lacks an impact
  // hands an empty text to ImpactLevelName.
  const auto impact = [&](const char* scenario, int index) {
    const CXmlNodeWrapper impacts = elements.Find(risk, std::string(scenario) + "/Impacts");
    const CXmlNodeWrapper found =
        elements.ChildWithAttribute(impacts, "Impact", "Name", lists.impactNames[static_cast<std::size_t>(index)]);
    return ImpactLevelName(lists, elements.Text(found, "Value"));
  };

  put(1, text("ID"));
  put(2, text("Type"));
  put(3, text("Title"));
  put(layout.Detail(Manageability), FullLevelName(lists.manageability, text("Manageability"), "Manageability"));
  put(layout.PreProbability(), ProbabilityLevelName(lists, text("Pre-mitigation/Probability")));
  for (int i = 0; i < layout.impacts; ++i) put(layout.PreImpact(i), impact("Pre-mitigation", i));
  put(layout.PreScore(), text("Pre-mitigation/Score"));
  put(layout.ResponseType(), text("Mitigation"));
  put(layout.ResponseTitle(), text("ResponseTitle"));
  put(layout.ResponseCost(), text("ResponseTotalCost"));
  put(layout.PostProbability(), ProbabilityLevelName(lists, text("Post-mitigation/Probability")));
  for (int i = 0; i < layout.impacts; ++i) put(layout.PostImpact(i), impact("Post-mitigation", i));
  put(layout.PostScore(), text("Post-mitigation/Score"));
  const std::pair<Detail, const char*> plain[] = {{Owner, "Owner"}, {Cause, "Cause"}, {Description, "Description"},
                                                  {Effect, "Effect"}, {Rbs, "RBS"},    {Status, "Status"}};
  for (const auto& [detail, path] : plain) put(layout.Detail(detail), text(path));
  put(layout.Detail(Proximity), FullLevelName(lists.proximity, text("Proximity"), "Proximity"));
  put(layout.Detail(StartDate), text("StartDate"));
  put(layout.Detail(EndDate), text("EndDate"));
  put(layout.Detail(Exposure), text("Exposure"));
  put(layout.Detail(Quantifiable), text("Quantifiable"));
  put(layout.Detail(Quantified), text("Quantified"));
  // Looked up once per risk. If it is missing, each search below starts from an empty wrapper and
  // gives an empty cell.
  const CXmlNodeWrapper values = elements.Find(risk, "UserFieldValues");
  for (int u = 0; u < layout.users; ++u) {
    const CXmlNodeWrapper value =
        elements.ChildWithChildText(values, "UserFieldValue", "Name", lists.userFields[static_cast<std::size_t>(u)]);
    put(layout.FirstUser() + u, elements.Text(value, "Value"));
  }
  // The audit date stands beside the recorded state, on the enclosing "History" element, so it is
  // read from the parent.
  put(layout.Last(), history ? elements.Text(risk.GetParent(), "AuditDate") : text("Notes"));
}

// Every recorded state of the risks that are not deleted themselves.
std::vector<CXmlNodeWrapper> HistoryEntries(const ExportContext& context) {
  std::vector<CXmlNodeWrapper> entries;
  for (const CXmlNodeWrapper& risk : context.riskNodes) {
    // This tests the risk's present status. The status recorded in each entry is tested later, in
    // the row loop, so a risk that is live now still loses the states in which it was marked
    // deleted.
    if (IsDeletedStatus(context.elements.RawText(risk, "Status"))) continue;
    for (const CXmlNodeWrapper& history : context.elements.Children(context.elements.Find(risk, "Historys"), "History")) {
      const CXmlNodeWrapper entry = context.elements.Find(history, "RiskHistory");
      // A "History" element without a "RiskHistory" child has no state to show and is passed over.
      if (entry.IsValid()) entries.push_back(entry);
    }
  }
  return entries;
}

}  // namespace

void WriteQualitativeRisksSheet(ExportContext& context, bool history) {
  // The counts come from the same lists that WriteTitles and WriteRiskRow index, which keeps those
  // indexes in range; the lists must not change while the sheet is written.
  const QualitativeLayout layout{static_cast<int>(context.lists.impactNames.size()),
                                 static_cast<int>(context.lists.userFields.size())};
  ColumnMap& columns = context.columns;
  // WriteOptionsSheet puts these numbers into the workbook, so it has to run after this function.
  // They depend only on the two counts, so the risk sheet and the history sheet store the same
  // values.
  columns.riskCurProbCol = layout.PreProbability();
  columns.riskCurScoreCol = layout.PreScore();
  columns.riskTarProbCol = layout.PostProbability();
  columns.riskTarScoreCol = layout.PostScore();
  columns.riskUserFieldOneCol = layout.FirstUser();
  columns.riskUserFieldTwoCol = layout.LastUser();
  const std::vector<CXmlNodeWrapper> historyEntries = history ? HistoryEntries(context) : std::vector<CXmlNodeWrapper>();
  // Bound to a named local or to the context's own list, so the reference stays valid through the
  // loop below.
  const std::vector<CXmlNodeWrapper>& nodes = history ? historyEntries : context.riskNodes;

  ExcelWorksheet& sheet = context.workbook.Sheet(history ? ExportSheet::RiskHistory : ExportSheet::QualitativeRisks);
  SelectSheet(sheet);
  sheet.SetName(history ? "Risk History" : "Qualitative Risks");
  // The text format covers the whole block first; the date, currency and number formats set by the
  // next two calls then replace it in their own columns. In the reverse order it would wipe them
  // out.
  SetNumberFormat(sheet, {1, layout.Last(), 1, kFormatLastRow}, std::string(kTextFormat));
  WriteTitles(context, sheet, layout, history);
  WriteFormats(context, sheet, layout, history);
  SetTitleRowsBold(sheet);

  const int count = static_cast<int>(nodes.size());
  context.progress.SetMaxValue(count);
  // `item` counts all nodes for the progress display, `row` only the lines written, so deleted
  // entries leave no gap. With five nodes of which the second is deleted, the items run from 1 to
  // 5 and the rows from 3 to 6.
  int row = 3;
  int item = 1;
  for (const CXmlNodeWrapper& node : nodes) {
    ReportItem(context, item, "Exporting Risk - %x (%x of %x)",
               {context.elements.Text(node, "ID"), std::to_string(item), std::to_string(count)});
    if (!IsDeletedStatus(context.elements.RawText(node, "Status"))) {
      WriteRiskRow(context, sheet, layout, history, node, row);
      ++row;
    }
    ++item;
  }
  DrawBorders(sheet, {1, layout.Last(), 1, 2});
  // Comes last because the fitted widths depend on the cell contents.
  AutoFitColumns(sheet);
}

}  // namespace quel::regexport
