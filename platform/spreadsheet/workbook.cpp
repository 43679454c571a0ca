/*
 * Stores and looks up cells in sorted vectors: a binary search finds the row, a second one the
 * column. Writes go through EnsureRow and EnsureCell, which create what is absent and are quickest
 * when data comes in ascending order. Texts and styles are held once per workbook and cells carry
 * their ids, so an id has a meaning only within its own workbook. Reads never create cells: an
 * absent one gives an empty value and the style of a block, if one covers it.
 */
#include "platform/spreadsheet/workbook.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/text.h"

namespace quel {

namespace {

// The types whose id belongs to the string pool. RichText also uses id, but as an index into the
// sheet's rich texts, so it must stay out of this test.
bool StoresText(CellType type) { return type == CellType::Text || type == CellType::Error || type == CellType::Formula; }

// What a cell shows, for measuring its column: texts as they are, numbers
// in their shortest form.
int ShownLength(const Sheet& sheet, const StringPool& strings, const StoredCell& cell) {
  switch (cell.type) {
    case CellType::Text:
    case CellType::Error:
      return Utf16Length(strings.Text(cell.id));
    case CellType::RichText: {
      int length = 0;
      for (const RichTextRun& run : sheet.RichTextAt(cell.id)) length += Utf16Length(run.text);
      return length;
    }
    case CellType::Number: {
      char buffer[32];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, cell.number);
      return static_cast<int>(result.ptr - buffer);
    }
    case CellType::Date:
      return 11;  // "15 Mar 2024"
    case CellType::Boolean:
      return 5;
    // Formulas end here too: their result is not known, so they have no say in the width.
    default:
      return 0;
  }
}

}  // namespace

std::string DescribeCellValue(const CellValue& value) {
  // Indexed by the enum's value, so the names must keep the order of CellType.
  static constexpr const char* kTypeNames[] = {"Empty", "Text", "Number", "Date", "Boolean", "Error", "Formula", "RichText"};
  std::string text = kTypeNames[static_cast<int>(value.type)];
  // An empty text still prints as Text "", while other types without a text go on to the number:
  // an empty cell gives "Empty 0".
  if (!value.text.empty() || value.type == CellType::Text) return text + " \"" + value.text + "\"";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.number);
  return text + " " + std::string(buffer, result.ptr);
}

SheetRow& Sheet::EnsureRow(std::uint32_t row) {
  // Rows mostly come in ascending order when a sheet is filled from the top; this case appends
  // without a search. The reference returned holds only until another row is added, as the vector
  // may move its rows.
  if (rows_.empty() || rows_.back().row < row) {
    rows_.push_back({});
    rows_.back().row = row;
    return rows_.back();
  }
  auto at = std::lower_bound(rows_.begin(), rows_.end(), row, [](const SheetRow& r, std::uint32_t n) { return r.row < n; });
  if (at != rows_.end() && at->row == row) return *at;
  at = rows_.insert(at, SheetRow{});
  at->row = row;
  return *at;
}

StoredCell& Sheet::EnsureCell(std::uint32_t row, std::uint32_t column) {
  if (row >= kSheetRowCount || column >= kSheetColumnCount) throw std::out_of_range("cell beyond XFD1048576");
  // The room is made before the search below, because reserve would invalidate an iterator found
  // earlier. With 40 cells in a full row it adds 10, with 8 the minimum of 4.
  std::vector<StoredCell>& cells = EnsureRow(row).cells;
  // Rows grow by a quarter, not by half: a row keeps at most a quarter of
  // its room unused, so a cell costs little more than its own bytes.
  if (cells.size() == cells.capacity()) cells.reserve(cells.size() + std::max<std::size_t>(4, cells.size() / 4));
  if (cells.empty() || cells.back().column < column) {
    cells.emplace_back().column = column;
    return cells.back();
  }
  auto at = std::lower_bound(cells.begin(), cells.end(), column,
                             [](const StoredCell& c, std::uint32_t n) { return c.column < n; });
  if (at != cells.end() && at->column == column) return *at;
  // Inserted at the lower bound, which keeps the columns ascending; the binary searches and
  // UsedRange depend on that order.
  at = cells.insert(at, StoredCell{});
  at->column = column;
  return *at;
}

const StoredCell* Sheet::FindCell(std::uint32_t row, std::uint32_t column) const {
  const auto r = std::lower_bound(rows_.begin(), rows_.end(), row, [](const SheetRow& s, std::uint32_t n) { return s.row < n; });
  if (r == rows_.end() || r->row != row) return nullptr;
  const auto c = std::lower_bound(r->cells.begin(), r->cells.end(), column,
                                  [](const StoredCell& s, std::uint32_t n) { return s.column < n; });
  if (c == r->cells.end() || c->column != column) return nullptr;
  return &*c;
}

void Sheet::SetValue(std::uint32_t row, std::uint32_t column, const CellValue& value) {
  // An existing cell is reused, so its style survives a new value.
  StoredCell& cell = EnsureCell(row, column);
  // The type tells which member of the union is live, so it has to change together with number or
  // id.
  cell.type = value.type;
  if (StoresText(value.type)) {
    cell.id = strings_->Intern(value.text);
  } else if (value.type == CellType::RichText) {
    // A rich text comes through SetRichText; a bare one is its plain text.
    cell.type = CellType::Text;
    cell.id = strings_->Intern(value.text);
  } else {
    cell.number = value.number;
  }
}

void Sheet::SetRichText(std::uint32_t row, std::uint32_t column, std::vector<RichTextRun> runs) {
  StoredCell& cell = EnsureCell(row, column);
  cell.type = CellType::RichText;
  // The index is the position the runs are about to take. Entries are only ever appended, so the
  // indexes held by other cells stay right.
  cell.id = static_cast<std::uint32_t>(richTexts_.size());
  richTexts_.push_back(std::move(runs));
}

void Sheet::SetCellStyle(std::uint32_t row, std::uint32_t column, std::uint32_t style) {
  EnsureCell(row, column).style = style;
}

void Sheet::AdoptRow(std::uint32_t row, std::vector<StoredCell>& cells) {
  if (cells.empty()) return;
  // Looks for a neighbour pair that does not ascend. Using >= makes a repeated column count as
  // unsorted: 1, 3, 3 goes the slow way, where the later cell overwrites the earlier.
  const bool sorted = std::adjacent_find(cells.begin(), cells.end(), [](const StoredCell& a, const StoredCell& b) {
                        return a.column >= b.column;
                      }) == cells.end();
  if (sorted && (rows_.empty() || rows_.back().row < row)) {
    SheetRow& entry = EnsureRow(row);
    // The row is new and has no cells yet, so assign takes room for just these and skips the
    // growth step of EnsureCell.
    entry.cells.assign(cells.begin(), cells.end());
  } else {
    // Copies the whole cell, style and id included, so the ids must already come from this
    // workbook's pool and this sheet's rich texts.
    for (const StoredCell& cell : cells) EnsureCell(row, cell.column) = cell;
  }
  // Empties the caller's vector but leaves its capacity, so the same buffer can serve the next
  // row.
  cells.clear();
}

void Sheet::ClearCell(std::uint32_t row, std::uint32_t column) {
  const auto r = std::lower_bound(rows_.begin(), rows_.end(), row, [](const SheetRow& s, std::uint32_t n) { return s.row < n; });
  if (r == rows_.end() || r->row != row) return;
  // Only the cell goes; the row entry stays, even without cells, since it also carries height,
  // outline level and hidden state.
  std::erase_if(r->cells, [column](const StoredCell& c) { return c.column == column; });
}

CellValue Sheet::Value(std::uint32_t row, std::uint32_t column) const {
  const StoredCell* cell = FindCell(row, column);
  if (cell == nullptr) return {};
  CellValue value;
  value.type = cell->type;
  if (StoresText(cell->type)) {
    value.text = std::string(strings_->Text(cell->id));
  } else if (cell->type == CellType::RichText) {
    for (const RichTextRun& run : richTexts_.at(cell->id)) value.text += run.text;
  } else if (cell->type != CellType::Empty) {
    value.number = cell->number;
  }
  return value;
}

std::uint32_t Sheet::StyleAt(std::uint32_t row, std::uint32_t column) const {
  const StoredCell* cell = FindCell(row, column);
  // The default style counts as no style of its own, so a cell that holds only a value still shows
  // its block's format.
  if (cell != nullptr && cell->style != kDefaultStyle) return cell->style;
  return BlockStyleAt(row, column);
}

std::uint32_t Sheet::BlockStyleAt(std::uint32_t row, std::uint32_t column) const {
  // Searched from the newest: where two blocks overlap, the one added last wins.
  for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
    if (block->range.Contains(row, column)) return block->style;
  }
  return kDefaultStyle;
}

const std::vector<RichTextRun>* Sheet::RichText(std::uint32_t row, std::uint32_t column) const {
  const StoredCell* cell = FindCell(row, column);
  if (cell == nullptr || cell->type != CellType::RichText) return nullptr;
  // Points into richTexts_, so it holds only until the next SetRichText on this sheet.
  return &richTexts_.at(cell->id);
}

std::size_t Sheet::CellCount() const {
  std::size_t count = 0;
  for (const SheetRow& row : rows_) count += row.cells.size();
  return count;
}

std::size_t Sheet::HeldBytes() const {
  // Counts capacity rather than size, so unused room is included.
  std::size_t bytes = rows_.capacity() * sizeof(SheetRow);
  for (const SheetRow& row : rows_) bytes += row.cells.capacity() * sizeof(StoredCell);
  return bytes;
}

std::optional<CellRange> Sheet::UsedRange() const {
  std::optional<CellRange> used;
  for (const SheetRow& row : rows_) {
    // Rows can exist for their height or outline alone; they do not widen the range, and front()
    // needs at least one cell.
    if (row.cells.empty()) continue;
    const std::uint32_t first = row.cells.front().column;
    const std::uint32_t last = row.cells.back().column;
    if (!used) {
      used = CellRange{{row.row, first}, {row.row, last}};
      continue;
    }
    // Rows are sorted, so the first sets the top and each later one the bottom; only columns need
    // comparing. Row 2 with columns 3 to 5 and row 7 with columns 1 to 4 give rows 2 to 7, columns
    // 1 to 5.
    used->first.column = std::min(used->first.column, first);
    used->last.column = std::max(used->last.column, last);
    used->last.row = row.row;
  }
  return used;
}

void Sheet::RemoveMergesOverlapping(const CellRange& range) {
  // A merge sharing even one cell with the range goes as a whole; it is not cut down to the rest.
  std::erase_if(merges_, [&range](const CellRange& merge) { return merge.Overlaps(range); });
}

void Sheet::RemoveListValidationsOverlapping(const CellRange& range) {
  std::erase_if(validations_, [&range](const ListValidation& v) { return v.range.Overlaps(range); });
}

ListValidation* Sheet::FindListValidation(const CellRange& range) {
  for (ListValidation& validation : validations_) {
    if (validation.range == range) return &validation;
  }
  return nullptr;
}

void Sheet::RemoveConditionalFillsOverlapping(const CellRange& range) {
  std::erase_if(conditionalFills_, [&range](const ConditionalFill& f) { return f.range.Overlaps(range); });
}

void Sheet::SetRowOutline(std::uint32_t row, std::uint8_t level, bool hidden) {
  // Creates the row when absent, so a row without cells can be grouped or hidden.
  SheetRow& entry = EnsureRow(row);
  entry.outlineLevel = level;
  entry.hidden = hidden;
}

void Sheet::AutoFitColumns(std::uint32_t firstColumn, std::uint32_t lastColumn) {
  // Width in characters: the longest shown text, a little wider for the
  // cell's margins, within the program's limit of 255.
  constexpr double kMargin = 1.0;
  constexpr double kWidest = 255.0;
  // Gathered over all rows first, because cells are stored by row and a column's longest text is
  // known only at the end.
  std::map<std::uint32_t, int> longest;
  for (const SheetRow& row : rows_) {
    auto cell = std::lower_bound(row.cells.begin(), row.cells.end(), firstColumn,
                                 [](const StoredCell& c, std::uint32_t n) { return c.column < n; });
    for (; cell != row.cells.end() && cell->column <= lastColumn; ++cell) {
      // A column seen for the first time starts at 0.
      int& length = longest[cell->column];
      length = std::max(length, ShownLength(*this, *strings_, *cell));
    }
  }
  for (const auto& [column, length] : longest) {
    // 10 characters give 10 * 1.1 + 1 = 12, and from 231 on the limit of 255 applies. Columns
    // where nothing is shown keep the width they had.
    if (length > 0) columnWidths_[column] = std::min(kWidest, length * 1.1 + kMargin);
  }
}

// Registers a default CellStyle as id 0 in both the list and the map, so asking for that style
// later gives 0. The pool lives on the heap because sheets hold its address, which must not change
// when the workbook is moved.
Workbook::Workbook() : strings_(std::make_unique<StringPool>()) { styles_.emplace_back(); styleIds_[styles_[0]] = 0; }
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Sheet& Workbook::AddSheet(std::string name) { return InsertSheet(sheets_.size(), std::move(name)); }

Sheet& Workbook::InsertSheet(std::size_t index, std::string name) {
  // An index past the end is brought back to it, so the new sheet goes last.
  index = std::min(index, sheets_.size());
  auto at = sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(index),
                           std::make_unique<Sheet>(*strings_, std::move(name)));
  return **at;
}

Sheet* Workbook::FindSheet(std::string_view name) {
  for (auto& sheet : sheets_) {
    if (EqualsNoCase(sheet->Name(), name)) return sheet.get();
  }
  return nullptr;
}

// Dropping const is harmless, as the other overload changes nothing itself.
const Sheet* Workbook::FindSheet(std::string_view name) const { return const_cast<Workbook*>(this)->FindSheet(name); }

void Workbook::RemoveSheet(std::size_t index) {
  // The index must be below the sheet count, as it is not checked here.
  sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(index));
  // Keeps the active index within range: with three sheets and the last active, removing one moves
  // it from 2 to 1. With no sheets left after removing the only one, it stays 0.
  if (activeSheet_ >= sheets_.size() && activeSheet_ > 0) activeSheet_ = sheets_.size() - 1;
}

const DefinedName* Workbook::FindDefinedName(std::string_view name) const {
  for (const DefinedName& defined : definedNames_) {
    if (EqualsNoCase(defined.name, name)) return &defined;
  }
  return nullptr;
}

void Workbook::SetDefinedName(DefinedName name) {
  for (DefinedName& defined : definedNames_) {
    if (EqualsNoCase(defined.name, name.name)) {
      // Replaced in place, so the name keeps its position and takes the new spelling.
      defined = std::move(name);
      return;
    }
  }
  definedNames_.push_back(std::move(name));
}

std::uint32_t Workbook::StyleId(const CellStyle& style) {
  // The next free position is offered as the id and used only if the style is new. The push below
  // then fills that position, which keeps map and list in step.
  const auto [at, added] = styleIds_.try_emplace(style, static_cast<std::uint32_t>(styles_.size()));
  if (added) styles_.push_back(style);
  return at->second;
}

}  // namespace quel
