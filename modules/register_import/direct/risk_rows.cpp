// The rows of the "Qualitative Risks" and "Risk History" sheets.
#include <exception>
#include <vector>

#include "modules/common/register_progress.h"
#include "modules/common/register_toolbox.h"
#include "modules/register_import/direct/direct_build.h"
#include "modules/register_import/import_run.h"
#include "modules/register_import/xml/xml_risk.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regimport {
namespace {

// A flag cell: empty is true, otherwise a flag text or a number.
bool FlagCell(const std::string& text) { return text.empty() || StrToBool(text); }

// What a user field column needs from the register's definitions. Both texts stay empty when no
// definition carries the column's name.
struct UserFieldDefinitionFound {
  std::string id;
  std::string type;
};

}  // namespace

// Reads both risk sheets, which share one column layout. The history flag picks the sheet, the way
// the finished node is stored and the meaning of the cell after the user fields. The ID is kept
// outside the try block so that the handler can name the risk being read; a missing sheet or
// header row is reported through the same handler and returns false.
bool DirectRegisterBuild::ImportRiskRows(bool history) {
  const SheetLayout& layout = *layout_;
  LogSection("Risks");
  ImportSheets& sheets = run_.Sheets();
  ExcelWorksheet* sheet = history ? (sheets.riskHistory ? &*sheets.riskHistory : nullptr)
                                  : (sheets.qualitativeRisks ? &*sheets.qualitativeRisks : nullptr);
  std::string id;
  try {
    const std::optional<SectionRows> rows = ScanSection(sheet, 1, false, run_.Services().locale);
    if (!rows) throw std::runtime_error("no header row");
    progress_.SetMaxValue(rows->count);
    // The user field columns' definitions, found once for the section.
    std::vector<std::pair<std::string, UserFieldDefinitionFound>> userFields;
    const CXmlNodeWrapper definitions = riskRegister_.FindNode("UserFieldDefinitions");
    // Counted once for each call and not for each row, since the definitions are searched only
    // here, before the rows.
    ++lookups_.definitionResolutions;
    for (int column = layout.userFieldFirstCol; column <= layout.userFieldLastCol; ++column) {
      const std::string name = Cell(sheet, 2, column);
      UserFieldDefinitionFound found;
      // The search runs through all definitions without stopping at a match, so the last of
      // several with the same name is used.
      for (CXmlNodeWrapper definition = definitions.GetChildAt(0); definition.IsValid();
           definition = definition.GetNextSibling()) {
        if (definition.GetBaseName() != "UserFieldDefinition" || definition.GetChildText("Name") != name) continue;
        found = {definition.GetAttribute("ID"), definition.GetChildText("Type")};
      }
      // A column without a definition is added as well. The list must have one entry per column,
      // because the rows below match the two by position alone.
      userFields.emplace_back(name, found);
    }
    int counter = 1;
    for (int row = rows->first; row <= rows->last; ++row) {
      id = Cell(sheet, row, 1);
      if (id.empty()) continue;
      clsXmlRisk risk;
      risk.m_strID = id;
      progress_.UpdateProgress(counter, ReplaceParams("Importing Risk - %x (%x of %x)",
                                                      {id, std::to_string(counter), std::to_string(rows->count)}));
      const auto text = [&](int column) { return Cell(sheet, row, column); };
      const auto impacts = [&](int first, int last, clsXmlImpacts& into) {
        // Both bounds are left out, as they are the probability and the score. With 4 and 8 the
        // impacts come from columns 5, 6 and 7.
        for (int column = first + 1; column < last; ++column) {
          clsXmlImpact impact;
          impact.m_strName = Cell(sheet, 2, column);
          impact.m_strValue = text(column);
          into.Add(impact);
        }
      };
      risk.m_strType = text(2);
      risk.m_strTitle = text(3);
      risk.m_strCurProb = text(layout.preProbCol);
      impacts(layout.preProbCol, layout.preScoreCol, risk.m_colCurImpacts);
      // The columns after the impacts shift with the number of impacts, so they are addressed from
      // the score. With the score in column 8, the response is in 9, its title in 10 and its cost
      // in 11.
      const int ps = layout.preScoreCol;
      risk.m_dblCurScore = StrToDouble(text(ps));
      risk.m_strResponse = text(ps + 1);
      risk.m_strResponTitle = text(ps + 2);
      risk.m_dblResponCost = StrToDouble(text(ps + 3));
      risk.m_strTarprob = text(layout.postProbCol);
      impacts(layout.postProbCol, layout.postScoreCol, risk.m_colTarImpacts);
      // The same holds after the second score: if it is in column 17, the owner is in 18 and the
      // quantified flag in 30.
      const int ts = layout.postScoreCol;
      risk.m_dblTarScore = StrToDouble(text(ts));
      risk.m_strOwner = text(ts + 1);
      risk.m_strCause = text(ts + 2);
      risk.m_strDescription = text(ts + 3);
      risk.m_strEffect = text(ts + 4);
      risk.m_strRBS = text(ts + 5);
      risk.m_strStatus = text(ts + 6);
      risk.m_strManageability = text(ts + 7);
      risk.m_strProximity = text(ts + 8);
      risk.m_strStartDate = text(ts + 9);
      risk.m_strEndDate = text(ts + 10);
      risk.m_dblExpos = StrToDouble(text(ts + 11));
      risk.m_bQuantifiable = FlagCell(text(ts + 12));
      risk.m_bQuantified = FlagCell(text(ts + 13));
      int column = layout.userFieldFirstCol;
      for (const auto& [name, definition] : userFields) {
        // An empty cell is a field without a value, as the register window
        // keeps it (it writes none); a value would become its zero date.
        const std::string value = text(column++);
        // The read above has already moved to the next column, so skipping an empty field does not
        // shift the fields after it.
        if (value.empty()) continue;
        clsXmlUserfield field;
        field.m_strName = name;
        field.m_strID = definition.id;
        field.m_strType = definition.type;
        field.m_strValue = value;
        risk.m_colUserfields.Add(&field);
      }
      // The cell right after the user fields is the fallback text on the risks sheet; on the
      // history sheet it goes to AddRiskHistory instead.
      const std::string last = text(layout.userFieldLastCol + 1);
      if (history) {
        AddRiskHistory(risk.GetNode(*context_, true), id, last);
      } else {
        risk.m_strFallback = last;
        AddOrReplaceRisk(risk.GetNode(*context_, false));
      }
      ++counter;
    }
    return true;
  } catch (const std::exception&) {
    LogError("An unknown error occured whilst reading risk - " + id + "!");
    return false;
  }
}

}  // namespace quel::regimport
