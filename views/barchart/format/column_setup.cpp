/*
 * Edits a private copy of a sheet's column layout, which reaches the settings only through
 * ApplyTo, so dropping the object discards the edits. Left and right columns share one array, left
 * ones first, and a weighting column counts as such only in the very last right place. Adding,
 * removing and exchanging columns first renumber the formulas' column references against the old
 * order and then move the array entries. Formulas are checked before they are committed, and
 * ValidateAll rechecks the calculated columns and reports the first one refused.
 */
#include "views/barchart/format/column_setup.h"

#include <algorithm>
#include <utility>

#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/formulas/calc.h"
#include "document/formulas/formula_columns.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kDefaultDecimals = 2;

// Gives the calculator its own copy of the columns, where index c stands for column number c + 1.
// A column without a summary kind is passed as 'f'.
std::vector<FormulaColumnDef> FormulaView(const std::array<ColumnDef, ColumnSetup::kCapacity>& columns, int count,
                                          CTaskFields& fields) {
  std::vector<FormulaColumnDef> defs;
  for (int c = 0; c < count; ++c) {
    ColumnDef column = columns[static_cast<std::size_t>(c)];
    defs.push_back(FormulaColumnDef{column.m_strFormula, column.GetFieldId(fields),
                                    column.m_chSummary != 0 ? static_cast<char>(column.m_chSummary) : 'f',
                                    column.m_nDecimals});
  }
  return defs;
}

char16_t JustifyOfType(int type) {
  switch (type) {
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate:
      return u'c';
    case kFieldTypeDuration:
    case kFieldTypeInteger:
    case kFieldTypeNumber:
    case kFieldTypeCost:
      return u'r';
    default:
      return u'l';
  }
}

}  // namespace

ColumnSetup::ColumnSetup(CBrenmoDoc* document, CTaskFields& fields, const BarchartSettings& settings, int current)
    : document_(document), fields_(fields), columns_(settings.m_columns) {
  // The left side is limited first and keeps at least one column; the right side gets at most the
  // room that remains.
  leftCount_ = std::clamp(settings.m_leftColumnCount, 1, kCapacity);
  rightCount_ = std::clamp(settings.m_rightColumnCount, 0, kCapacity - leftCount_);
  // One past the last column is allowed, as the lists end in a blank entry that can be current.
  current_ = std::clamp(current, 0, ColumnCount());
  showTotalLine = settings.m_showTotals != 0;
  headingFont = {settings.m_headingFontSize, settings.m_headingFontFace, settings.m_headingFontStyle};
  totalFont = {settings.m_totalsFontSize, settings.m_totalsFontFace, settings.m_totalsFontStyle};
  totalColour = settings.m_totalsColour;
}

bool ColumnSetup::HasWeightingColumn() const {
  // The count is tested first, so that the last column examined is known to be a right one.
  return rightCount_ > 0 && columns_[static_cast<std::size_t>(ColumnCount() - 1)].m_bWeighting != 0;
}

int ColumnSetup::FieldId(int column) { return Column(column).GetFieldId(fields_); }

const CTaskField* ColumnSetup::FieldOf(int id) const {
  return id >= 0 && id < fields_.GetCount() ? &fields_.GetField(id) : nullptr;
}

std::string ColumnSetup::FieldName(const ColumnDef& column) const {
  ColumnDef copy = column;
  const CTaskField* field = FieldOf(copy.GetFieldId(fields_));
  return field != nullptr ? field->LongName : std::string("error");
}

std::vector<std::string> ColumnSetup::ListEntries(bool right) const {
  std::vector<std::string> entries;
  const int first = right ? leftCount_ : 0;
  const int end = right ? leftCount_ + RightListCount() : leftCount_;
  for (int c = first; c < end; ++c) {
    const ColumnDef& column = columns_[static_cast<std::size_t>(c)];
    // One-digit numbers are padded so that they line up with two-digit ones; index 2 gives "  3"
    // and a tab.
    std::string text = (c + 1 < 10 ? "  " : "") + std::to_string(c + 1) + "\t";
    if (column.m_field.GetFieldId() == ColumnDef::kCalculatedField) {
      std::string headings = column.m_strHeading1;
      // The space goes in only when both heading lines have text.
      if (!headings.empty() && !column.m_strHeading2.empty()) headings += ' ';
      headings += column.m_strHeading2;
      text += LoadResString(kStrCalcColumnEntry) + " (" + headings + ")";
    } else {
      text += FieldName(column);
    }
    entries.push_back(std::move(text));
  }
  // The blank last line is the place to append: with it current, AddField puts the new column at
  // the end of the shown list.
  entries.emplace_back();
  return entries;
}

// Must run while the columns still stand in their old places, because the results are copied back
// by index. The number is 1-based, and only calculated columns take their formula back.
void ColumnSetup::Renumber(bool insert, int number) {
  std::vector<FormulaColumnDef> defs = FormulaView(columns_, ColumnCount(), fields_);
  if (insert)
    CCalc::RenumberAfterColumnInsert(number, ColumnCount(), defs);
  else
    CCalc::RenumberAfterColumnDelete(number, ColumnCount(), defs);
  for (std::size_t c = 0; c < defs.size(); ++c)
    if (defs[c].fieldId == ColumnDef::kCalculatedField) columns_[c].m_strFormula = defs[c].formula;
}

bool ColumnSetup::AddField(int fieldId) {
  if (ColumnCount() >= kCapacity) return false;
  int at = 0;
  // The new column goes to the end of the shown list when the blank entry is current, otherwise
  // directly after the current column.
  if (IsBlankEntry(current_))
    at = rightShown ? leftCount_ + RightListCount() : leftCount_;
  else
    at = current_ + 1;
  const bool intoRight = rightShown;
  // Formulas are renumbered over the columns as they stand, then the array opens.
  Renumber(true, at + 1);
  // Copies from the end downwards so that no column is overwritten before it has moved. With 4
  // columns and at = 2, index 3 goes to 4, then 2 to 3. The capacity check above guarantees the
  // extra place.
  for (int c = ColumnCount(); c > at; --c) columns_[static_cast<std::size_t>(c)] = columns_[static_cast<std::size_t>(c - 1)];
  if (intoRight)
    ++rightCount_;
  else
    ++leftCount_;
  ColumnDef& column = Column(at);
  column.SetFieldId(fields_, fieldId);
  column.m_strFormula.clear();
  if (const CTaskField* known = FieldOf(fieldId)) {
    const CTaskField& field = *known;
    column.m_strHeading1 = field.Heading1;
    column.m_strHeading2 = field.Heading2;
    column.m_chJustify = JustifyOfType(field.Type);
    column.m_nWidth = field.DefaultWidth;
    column.m_bTotal = field.TotalKind == 3 || field.TotalKind == 4 ? 1 : 0;
    column.m_nFormat = field.NumberStyle;
  }
  // The plan's cost decimals are the starting value whatever the field's type; the constant serves
  // only when there is no document.
  column.m_nDecimals =
      document_ != nullptr ? document_->GetNumberFormat().Settings().costDecimals : kDefaultDecimals;
  column.m_bHideZeros = 0;
  column.m_bNoPrint = 0;
  column.m_bWeighting = 0;
  current_ = at;
  return true;
}

bool ColumnSetup::RemoveCurrent() {
  if (IsBlankEntry(current_) || current_ >= ColumnCount()) return false;
  // The left sheet must keep at least one column; the right one may become empty.
  if (!rightShown && leftCount_ <= 1) return false;
  const int removed = current_;
  // The weighting column goes too when the removed column is the last one summarised with 'w'. The
  // loop leaves out the weighting column itself, which stands last.
  bool dropWeighting = Column(removed).m_chSummary == 'w' && HasWeightingColumn();
  for (int c = 0; dropWeighting && c < ColumnCount() - 1; ++c)
    if (c != removed && Column(c).m_chSummary == 'w') dropWeighting = false;
  if (dropWeighting) {
    --rightCount_;
    // After the decrement, ColumnCount() is the index of the place just given up.
    Column(ColumnCount()) = ColumnDef{};
  }
  Renumber(false, removed + 1);
  // The gap is closed from the front, and the last place, now a duplicate, is cleared. The counts
  // drop only afterwards, because both steps use the old total.
  for (int c = removed; c + 1 < ColumnCount(); ++c) Column(c) = Column(c + 1);
  Column(ColumnCount() - 1) = ColumnDef{};
  if (removed < leftCount_)
    --leftCount_;
  else
    --rightCount_;
  // The same list position stays selected.
  current_ = removed;
  return true;
}

// Both callers pass a direct neighbour. The exchange is done for the formulas as a delete followed
// by an insert, which leaves references to the moving column marked as lost; those are then
// pointed at its new place.
void ColumnSetup::ExchangeWith(int other) {
  // Column numbers are 1-based: the moving column n goes to place m.
  const int n = current_ + 1;
  const int m = other + 1;
  Renumber(false, n);
  // For neighbours both branches give m. Moving column 2 to place 3, the delete turns col3 into
  // col2 and col4 into col3; the insert at 3 then restores col4, and the neighbour stays col2.
  Renumber(true, m > n ? m : n - 1);
  std::swap(Column(current_), Column(other));
  // In the same example the lost references read ERRCOL2 and become col3.
  const std::string lost = "ERRCOL" + std::to_string(n);
  const std::string found = "col" + std::to_string(m);
  for (int c = 0; c < ColumnCount(); ++c) {
    std::string& formula = Column(c).m_strFormula;
    std::size_t at = formula.find(lost);
    while (at != std::string::npos) {
      const std::size_t end = at + lost.size();
      // ERRCOL12 is not a reference to column 1.
      if (end < formula.size() && formula[end] >= '0' && formula[end] <= '9') {
        at = formula.find(lost, end);
        continue;
      }
      formula.replace(at, lost.size(), found);
      // The search resumes behind the inserted text, so each reference is replaced once.
      at = formula.find(lost, at + found.size());
    }
  }
  current_ = other;
}

bool ColumnSetup::MoveUp() {
  if (current_ <= 0 || IsBlankEntry(current_)) return false;
  // Crossing the border between the sheets changes only the two counts. The column keeps its index
  // and number, so no formula needs renumbering and current_ stays valid.
  if (current_ == leftCount_) {
    // The first right column joins the left sheet where it stands.
    ++leftCount_;
    --rightCount_;
    rightShown = false;
    return true;
  }
  ExchangeWith(current_ - 1);
  return true;
}

bool ColumnSetup::MoveDown() {
  if (IsBlankEntry(current_)) return false;
  if (current_ == leftCount_ - 1) {
    // The only left column may not leave its sheet.
    if (leftCount_ <= 1) return false;
    // The last left column joins the right sheet where it stands.
    --leftCount_;
    ++rightCount_;
    rightShown = true;
    return true;
  }
  if (current_ + 1 >= leftCount_ + RightListCount()) return false;
  ExchangeWith(current_ + 1);
  return true;
}

// Returns 0 for an acceptable formula, otherwise the error code. Blank text passes, and so does
// any text when there is no document to check it against.
int ColumnSetup::ValidateFormula(const std::string& text, int column, bool show) {
  if (Trim(text, " ").empty()) return 0;
  int code = 0;
  if (document_ != nullptr) {
    FormulaColumns sheet(*document_);
    std::vector<FormulaColumnDef> defs = FormulaView(columns_, ColumnCount(), fields_);
    // The text is tried in the copied definitions, so columns_ stays unchanged if it is refused. A
    // weighting column not yet made has an index past the end and is skipped here.
    if (column >= 0 && column < static_cast<int>(defs.size())) {
      defs[static_cast<std::size_t>(column)].formula = text;
      defs[static_cast<std::size_t>(column)].fieldId = ColumnDef::kCalculatedField;
    }
    FormulaTokens tokens;
    std::string pool;
    code = sheet.Calc().CompileAndBracket(text, tokens, pool);
    if (code == 0) code = sheet.Calc().CheckTypes(tokens);
    // Each check runs only if the one before succeeded: compiling yields the tokens that the type
    // check and the loop check need.
    if (code == 0)
      code = sheet.Calc().CheckColumnLoops(EncodeFormulaTokens(tokens), column + 1, 0, ColumnCount(), defs);
    if (code != 0) ShowEditError(document_->Context(), code, show);
  }
  return code;
}

bool ColumnSetup::CommitFormula(const std::string& text, bool show) {
  // With no column current there is nothing to store, and that counts as success.
  if (IsBlankEntry(current_) || current_ >= ColumnCount()) return true;
  if (ValidateFormula(text, current_, show) != 0) return false;
  ColumnDef& column = Column(current_);
  // Empty text leaves a field column as it is. Other accepted text turns it into a calculated
  // column, and a column already calculated may have its formula emptied.
  if (text.empty() && column.m_field.GetFieldId() != ColumnDef::kCalculatedField) return true;
  column.SetFieldId(fields_, ColumnDef::kCalculatedField);
  column.m_strFormula = text;
  return true;
}

bool ColumnSetup::CommitWeightingFormula(const std::string& text, bool show) {
  const int last = ColumnCount() - 1;
  // A weighting column still to be made is checked under the index it will get, one past the last.
  if (ValidateFormula(text, HasWeightingColumn() ? last : last + 1, show) != 0) return false;
  if (HasWeightingColumn()) {
    Column(last).m_strFormula = text;
    return true;
  }
  if (ColumnCount() >= kCapacity) return true;
  ColumnDef weighting;
  weighting.SetFieldId(fields_, ColumnDef::kCalculatedField);
  weighting.m_strFormula = text;
  weighting.m_strHeading1 = LoadResString(kStrWeightingHeading);
  weighting.m_chJustify = u'c';
  weighting.m_nWidth = 0;
  weighting.m_nDecimals = 2;
  weighting.m_bNoPrint = 1;
  weighting.m_bWeighting = 1;
  Column(last + 1) = std::move(weighting);
  // The count grows only after the new column stands in its place, which makes it the last right
  // column, where HasWeightingColumn looks.
  ++rightCount_;
  return true;
}

std::optional<ColumnSetup::Refusal> ColumnSetup::ValidateAll() {
  for (int c = 0; c < ColumnCount(); ++c) {
    if (FieldId(c) != ColumnDef::kCalculatedField) continue;
    // Checked without showing the error; the caller gets the column's 0-based index and the code.
    if (const int code = ValidateFormula(Column(c).m_strFormula, c, false); code != 0) return Refusal{c, code};
  }
  return std::nullopt;
}

std::string ColumnSetup::RefusalMessage(const Refusal& refusal) const {
  if (refusal.code == kColumnLoopError) return Format(LoadResString(kStrColumnLoopInColumn), refusal.column + 1);
  // The reason is read from the document's context, not from the refusal, so ask for the message
  // before another formula is checked.
  const std::string why = document_ != nullptr ? document_->Context().m_strLastError : std::string();
  return Format(LoadResString(kStrFormulaErrorInColumn), why, refusal.column + 1);
}

void ColumnSetup::ApplyTo(BarchartSettings& settings) const {
  settings.m_columns = columns_;
  settings.m_leftColumnCount = leftCount_;
  settings.m_rightColumnCount = rightCount_;
  settings.m_showTotals = showTotalLine ? 1 : 0;
  settings.m_headingFontSize = headingFont.size;
  settings.m_headingFontFace = headingFont.face;
  settings.m_headingFontStyle = headingFont.style;
  settings.m_totalsFontSize = totalFont.size;
  settings.m_totalsFontFace = totalFont.face;
  settings.m_totalsFontStyle = totalFont.style;
  settings.m_totalsColour = totalColour;
}

}  // namespace quel
