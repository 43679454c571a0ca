/*
 * Saves the designer's state as an XML report definition, asks for its file name and loads it
 * back. Saving and asking call each other: a save without a path asks for one, and a chosen name
 * is saved at once. Loading applies the layout, stylesheet, boxes and parameters first, then reads
 * the levels into a separate list and touches the filter grids only when that whole list was read.
 * Malformed elements raise a private exception that is caught and logged here.
 */
#include <cctype>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "companions/common/tool_box.h"
#include "companions/common/xml_toolbox.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/report_designer/filter_grid.h"
#include "companions/report_designer/report_designer.h"
#include "core/prompt.h"
#include "core/text.h"
#include "platform/file_dialog_system.h"
#include "platform/files/atomic_file.h"

namespace quel {

namespace {

// A definition element that is missing or not of its kind: reading stops there.
class DefinitionFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The order must match the boxes arrays in SaveReportDefinition and LoadReportDefinition, which
// pair names and boxes by position.
constexpr const char* kBoxElements[] = {"IncludePageBreaks",   "IncludeStdIndepthInfo", "IncludeStdAssessInfo",
                                        "IncludeStdMitActions", "IncludeStdTaskImpacts", "IncludeTabMitActions",
                                        "IncludeTabTaskImpacts"};

std::string BoolText(bool value) { return value ? "true" : "false"; }

CXmlNodeWrapper Required(const CXmlNodeWrapper& parent, std::string_view name) {
  CXmlNodeWrapper node = SelectNode(parent, name);
  if (!node.IsValid()) throw DefinitionFormatError("The element '" + std::string(name) + "' is missing.");
  return node;
}

int RequiredInteger(const CXmlNodeWrapper& parent, std::string_view name) {
  int value = 0;
  if (!ReadWholeNumber(Required(parent, name).GetText(), value))
    throw DefinitionFormatError("The element '" + std::string(name) + "' holds no whole number.");
  return value;
}

double RequiredNumber(const CXmlNodeWrapper& node, std::string_view attribute) {
  double value = 0;
  if (!ReadDecimalNumber(node.GetAttribute(attribute), value))
    throw DefinitionFormatError("The attribute '" + std::string(attribute) + "' holds no number.");
  return value;
}

// Lets RequiredBool reject other words before ToBool sees them. Numbers count as booleans, so "0"
// and "-1" are accepted.
bool IsBooleanText(std::string_view text) {
  const std::string word = MakeUpper(Trim(text));
  double number = 0;
  return word == "TRUE" || word == "FALSE" || ReadDecimalNumber(word, number);
}

bool RequiredBool(const CXmlNodeWrapper& parent, std::string_view name) {
  const std::string text = Required(parent, name).GetText();
  if (!IsBooleanText(text)) throw DefinitionFormatError("The element '" + std::string(name) + "' holds no boolean.");
  return ToBool(text);
}

// The number at the start of the text, rounded; 0 without one.
int LeadingNumber(std::string_view text) {
  const std::string trimmed = TrimLeft(text);
  std::size_t end = 0;
  // A sign counts only in first place. "2 (risks)" gives 2 and "2.6" gives 3, while "1.2.3" is
  // collected whole, fails to convert and gives 0.
  while (end < trimmed.size() && (std::isdigit(static_cast<unsigned char>(trimmed[end])) || trimmed[end] == '.' ||
                                  (end == 0 && (trimmed[end] == '-' || trimmed[end] == '+'))))
    ++end;
  double value = 0;
  if (!ReadDecimalNumber(trimmed.substr(0, end), value)) return 0;
  // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));
}

std::shared_ptr<clsColumn> ColumnFromNode(const CXmlNodeWrapper& column) {
  auto record = std::make_shared<clsColumn>();
  record->m_strName = GetNodeText(column, "Name");
  record->m_strAlias = GetNodeText(column, "Alias");
  // A missing or non-numeric type throws, which makes ReadLevelsInto give up the whole read.
  record->m_eType = RequiredInteger(column, "Type");
  return record;
}

}  // namespace

// Writes the current state to definitionPath_ and returns false only when the write fails.
// StoreChosenFields runs first because the levels are collected from the catalogue further down.
bool ReportDesigner::SaveReportDefinition() {
  StoreChosenFields();
  if (nameRefused_) EndDesigner();
  // On success AskReportFileName has already saved through a nested call. This outer call then
  // builds the document again and, finding the same bytes in the file, writes nothing.
  if (definitionPath_.empty() && !AskReportFileName()) EndDesigner();
  windowTitle_ = "Report Designer: " + FileTitle(definitionPath_);

  CXmlDocumentWrapper document = CreateXMLDoc("Report", "");
  CXmlNodeWrapper root = document.GetRoot();
  root.AppendChild(CreateNode(document, "ReportType", std::to_string(reportType_)));
  if (reportType_ >= kReportTypeStandard && reportType_ <= kReportTypeCustom)
    root.AppendChild(CreateNode(document, "StyleSheetPath", styleSheetPath_));
  const bool boxes[] = {layout_.chkIncludePageBreaks, layout_.chkStdIndepthRiskInfo, layout_.chkStdRiskAssessment,
                        layout_.chkStdMitActions,     layout_.chkStdImpactedTasks,   layout_.chkTabMitActions,
                        layout_.chkTabImpactedTasks};
  for (std::size_t i = 0; i < std::size(kBoxElements); ++i)
    root.AppendChild(CreateNode(document, kBoxElements[i], BoolText(boxes[i])));
  CXmlNodeWrapper levels = root.AppendChild(CreateNode(document, "Levels"));
  // Without a filter level there are no report levels: the file keeps an
  // empty list.
  if (const auto collected = CollectReportLevels())
    for (const auto& level : collected->NewEnum()) levels.AppendChild(level->GetNode(document));
  // Gives the file a Parameters element even when the report has none, so AppendNode always has a
  // root to copy.
  if (!hasParameters_) SetParameters(CreateXMLDoc("Parameters", ""));
  AppendNode(root, parameters_.GetRoot());
  const std::string bytes = document.GetXml();
  // An unchanged definition is left alone (a shipped one may lie in a
  // folder the user cannot write).
  std::string before;
  std::string error;
  // A file that cannot be read counts as changed, so a new definition goes on to be written.
  const bool unchanged = ReadWholeFile(definitionPath_, before, error) && before == bytes;
  // Drops the message of a failed read, which is normal for a new file, so that it cannot turn up
  // in the text about a failed write.
  error.clear();
  if (!unchanged && !WriteFileAtomically(definitionPath_, bytes, error)) {
    const std::string text = "The report definition could not be written to '" + definitionPath_ + "'. " + error;
    if (commandLine_.closeAfterBuild) {
      // Nobody is at a window that builds and closes.
      std::cerr << "RegisterReportDesigner: " << text << "\n";
    } else {
      PromptRequest request;
      request.text = text;
      request.icon = PromptIcon::Error;
      ports_.prompt.Ask(request);
    }
    // definitionSaved_ is left as it was; if it is still false, BuildReport tries the save again.
    return false;
  }
  definitionSaved_ = true;
  return true;
}

// Returns true once a name is chosen and a save has been tried, and false when the user gives
// none. The loop ends on a cancelled dialog, a name not yet in use or a Yes to replacing; a No
// opens the dialog again.
bool ReportDesigner::AskReportFileName() {
  std::string chosen;
  for (;;) {
    chosen = FileDialog(ports_.dialogs, "Save New Report", commandLine_.dialogFolder, ".xrb", "*.xrb", "", true);
    // The bare extension means no name was typed, so it is treated like a cancelled dialog.
    if (chosen == ".xrb") chosen.clear();
    if (chosen.empty() || !FileExists(chosen)) break;
    // Another report's definition is replaced only when the user says so.
    PromptRequest request;
    request.text = "The file '" + chosen + "' already exists.  Do you want to replace it?";
    request.buttons = PromptButtons::YesNo;
    request.icon = PromptIcon::Question;
    request.defaultResult = PromptResult::No;
    if (ports_.prompt.Ask(request).result == PromptResult::Yes) break;
  }
  if (!chosen.empty()) {
    // Must be set before the save, which would otherwise find an empty path and ask again.
    definitionPath_ = chosen;
    SaveReportDefinition();
    return true;
  }
  PromptRequest request;
  request.text = "You must create a file name for your report designer query.";
  request.icon = PromptIcon::Information;
  ports_.prompt.Ask(request);
  // Remembered so that the next SaveReportDefinition ends the designer instead of asking once
  // more.
  nameRefused_ = true;
  return false;
}

// Clears the filter grids and the selection lists. Loading passes false, which keeps the layout
// just applied and asks for no name; true goes on to the standard layout and a new file name.
void ReportDesigner::ResetCriteria(bool isNew) {
  for (const auto& level : Catalogue().NewEnum())
    if (level->m_grid) ResetFilterGrid(*level->m_grid);
  lists_ = FieldSelectionLists{};
  if (!isNew) return;
  ChooseStandardLayout();
  if (!AskReportFileName()) EndDesigner();
}

// Appends each level to read once it is complete. On a format error the levels before it stay in
// the list and the result is false, so the caller has to check both.
bool ReportDesigner::ReadLevelsInto(const CXmlNodeWrapper& root, std::vector<std::shared_ptr<clsLevel>>& read) const {
  const CXmlNodeListWrapper levelNodes = SelectNodes(root, "/Report/Levels/Level");
  const long catalogueCount = Catalogue().Count();
  try {
    for (int i = 0; i < levelNodes.GetCount(); ++i) {
      const CXmlNodeWrapper node = levelNodes.GetItem(i);
      auto level = std::make_shared<clsLevel>();
      level->m_strSearchLevelName = Required(node, "Name").GetText();
      level->m_strXPath = Required(node, "XPath").GetText();
      level->m_nGrid = LeadingNumber(Required(node, "GridNumber").GetText());
      // LoadReportDefinition uses this number minus 1 as an index into the catalogue, so the range
      // has to be enforced here.
      if (level->m_nGrid < 1 || level->m_nGrid > catalogueCount)
        throw DefinitionFormatError("The grid number " + std::to_string(level->m_nGrid) + " names no report level.");
      level->m_bAny = RequiredBool(node, "Any");
      const CXmlNodeListWrapper chosen = SelectNodes(node, "ChosenFields/ChosenField/Column");
      // Without columns the pointer stays null, which BuildTableConfig takes to mean that the
      // level has no table.
      if (chosen.IsValid() && chosen.GetCount() > 0) {
        level->m_colChosenFields = std::make_shared<clsColumns>();
        for (int c = 0; c < chosen.GetCount(); ++c) level->m_colChosenFields->Add(ColumnFromNode(chosen.GetItem(c)));
      }
      const CXmlNodeListWrapper fields = SelectNodes(node, "Fields/Field");
      for (int f = 0; fields.IsValid() && f < fields.GetCount(); ++f) {
        const CXmlNodeWrapper fieldNode = fields.GetItem(f);
        const CXmlNodeListWrapper values = SelectNodes(fieldNode, "Values/Value");
        // A line without a value ends its level's lines.
        if (!values.IsValid() || values.GetCount() == 0) break;
        clsField field;
        field.m_strName = Required(fieldNode, "Name").GetText();
        field.m_eOperator = RequiredInteger(fieldNode, "Opperator");
        field.m_eType = RequiredInteger(fieldNode, "Type");
        field.m_eOpperand = RequiredInteger(fieldNode, "Opperand");
        field.m_nGridPosition = RequiredInteger(fieldNode, "GridPosition");
        auto valueList = std::make_shared<clsValues>();
        for (int v = 0; v < values.GetCount(); ++v) {
          const CXmlNodeWrapper valueNode = values.GetItem(v);
          clsValue value;
          // Dates are stored as keys but shown day first: "20240305" becomes "05/03/2024". The
          // field's type must therefore be read before its values.
          value.m_strValue = field.m_eType == kFieldDate ? DateKeyToText(valueNode.GetText()) : valueNode.GetText();
          value.m_dMin = RequiredNumber(valueNode, "Min");
          value.m_dMax = RequiredNumber(valueNode, "Max");
          valueList->Add(value);
        }
        // The list stores a copy of field but takes valueList itself, so a new value list is made
        // for every line.
        level->m_colFields->Add(field, valueList);
      }
      read.push_back(level);
    }
  } catch (const DefinitionFormatError& error) {
    std::cerr << "RegisterReportDesigner: " << error.what() << "\n";
    return false;
  }
  return true;
}

// Loads a definition in two stages. The title, path and saved flag change only at the very end, so
// a load that stops early does not claim the file as the current definition.
void ReportDesigner::LoadReportDefinition(const std::string& path) {
  if (path.empty()) return;
  CXmlDocumentWrapper document;
  if (!document.Load(path)) {
    std::cerr << "RegisterReportDesigner: " << path << ": " << document.GetParseError().reason << "\n";
    return;
  }
  const CXmlNodeWrapper root = document.GetRoot();
  std::vector<std::shared_ptr<clsLevel>> read;
  try {
    const CXmlNodeWrapper type = SelectNode(root, "ReportType");
    int reportType = 0;
    // A missing or blank type counts as 0 and leaves the present layout. Other text that is not a
    // whole number stops the load before anything in the window has changed.
    if (type.IsValid() && !Trim(type.GetText()).empty() && !ReadWholeNumber(type.GetText(), reportType))
      throw DefinitionFormatError("The element 'ReportType' holds no whole number.");
    // The layout is chosen before the sheet and boxes are read, so the stored values have the last
    // word over whatever the layout sets.
    if (reportType == kReportTypeStandard) ChooseStandardLayout();
    if (reportType == kReportTypeTabular) ChooseTabularLayout();
    if (reportType == kReportTypeCustom) ChooseCustomLayout();

    const CXmlNodeWrapper sheet = SelectNode(root, "StyleSheetPath");
    const std::string stored = sheet.IsValid() ? sheet.GetText() : std::string();
    // A definition may come from another machine or folder. If its sheet is not at the stored
    // path, the file of the same name in the program's Others folder is used.
    if (!stored.empty() && FileExists(stored))
      styleSheetPath_ = stored;
    else
      styleSheetPath_ = (session_.programFolder / "Others" / FileTitle(stored, true)).string();

    bool* boxes[] = {&layout_.chkIncludePageBreaks, &layout_.chkStdIndepthRiskInfo, &layout_.chkStdRiskAssessment,
                     &layout_.chkStdMitActions,     &layout_.chkStdImpactedTasks,   &layout_.chkTabMitActions,
                     &layout_.chkTabImpactedTasks};
    for (std::size_t i = 0; i < std::size(kBoxElements); ++i) *boxes[i] = ToBool(GetNodeText(root, kBoxElements[i]));

    const CXmlNodeWrapper parameters = SelectNode(root, "Parameters");
    if (parameters.IsValid()) {
      // The children are copied into a new document because the one being read is local to this
      // method, while the parameters are needed for later builds and saves.
      CXmlDocumentWrapper copy = CreateXMLDoc("Parameters", "");
      CXmlNodeWrapper copyRoot = copy.GetRoot();
      for (int i = 0; i < parameters.GetChildCount(); ++i) AppendNode(copyRoot, parameters.GetChildAt(i));
      SetParameters(copy);
    } else {
      hasParameters_ = false;
    }
    layout_.lblStyleSheet = "Currently using stylesheet = " + FileTitle(styleSheetPath_, true);
  } catch (const DefinitionFormatError& error) {
    std::cerr << "RegisterReportDesigner: " << path << ": " << error.what() << "\n";
    return;
  }
  const bool complete = ReadLevelsInto(root, read);
  // A definition without levels, or with a faulty one, leaves the filter grids and the current
  // file name untouched.
  if (read.empty() || !complete) return;

  // Clears the old criteria before the new lines go in, so that the two do not mix.
  ResetCriteria(false);
  const auto catalogueLevels = Catalogue().NewEnum();
  for (const auto& level : read) {
    // Grid numbers count from 1 and the vector from 0: grid 2 is catalogueLevels[1].
    const auto& target = catalogueLevels[static_cast<std::size_t>(level->m_nGrid - 1)];
    SetAnyAllText(target->m_nGrid, level->m_bAny);
    // Replaces the target's list even when the loaded one is null, so columns chosen earlier do
    // not survive the load.
    target->m_colChosenFields = level->m_colChosenFields;
    // The loop below dereferences the grid, so a level with lines needs one. A level without lines
    // may lack it.
    if (level->m_colFields->Count() > 0 && !target->m_grid) {
      std::cerr << "RegisterReportDesigner: " << path << ": the level '" << level->m_strSearchLevelName
                << "' has no filter grid.\n";
      return;
    }
    for (const auto& field : level->m_colFields->NewEnum()) {
      // Rows() is asked again for each line, so the line goes to whatever row is last at that
      // moment. Sorting by the position column then restores the stored order.
      WriteFilterLine(*target->m_grid, target->m_grid->Rows() - 1, level.get(), field.get());
      SortFilterLines(*target->m_grid, kFilterColPosition);
    }
  }
  windowTitle_ = "Report Designer: " + FileTitle(path);
  definitionPath_ = path;
  // Tells BuildReport that the file already matches, so it need not save before building.
  definitionSaved_ = true;
  currentLevel_.clear();
  if (!catalogueLevels.empty()) ShowLevelLists(catalogueLevels.front()->m_strSearchLevelName);
}

}  // namespace quel
