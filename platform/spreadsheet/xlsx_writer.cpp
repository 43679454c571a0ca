/*
 * Saves a Workbook as an .xlsx file through libxlsxwriter. SaveWorkbook checks the texts, lets
 * WriteWithLibrary make a temporary file, reads that back and writes the bytes to the target in
 * one atomic step, so earlier failures leave the target as it was. WriteWithLibrary runs one
 * SheetWriter for each sheet and gives them a common FormatCache, since formats belong to the
 * library's workbook and not to a sheet. The library assembles the file only when its workbook is
 * closed, so errors can still appear there, and the handle has to be closed on failure too.
 */
#include "platform/spreadsheet/xlsx_writer.h"

#include <locale.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/text.h"
#include "core/text_format.h"
#include "platform/files/atomic_file.h"
#include "platform/spreadsheet/number_formats.h"
#include "platform/spreadsheet/palette.h"
#include "platform/spreadsheet/temporary_workbook_file.h"
#include "platform/spreadsheet/workbook.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

std::string QuotedPath(const fs::path& file) { return "\"" + file.string() + "\""; }

// libxlsxwriter writes numbers through the C library's printf, which
// follows the locale: while it works, the thread takes the C locale, whose
// point the file format wants, whatever the user's decimal symbol.
class ThreadInCLocale {
 public:
  ThreadInCLocale() : c_(::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
    // If the C locale cannot be made, the thread keeps the one it has and the destructor does
    // nothing. Otherwise uselocale returns the locale to put back.
    if (c_ != static_cast<locale_t>(nullptr)) previous_ = ::uselocale(c_);
  }
  ~ThreadInCLocale() {
    // The previous locale is restored before the C locale is freed, because a locale still in use
    // by a thread must not be freed.
    if (c_ == static_cast<locale_t>(nullptr)) return;
    ::uselocale(previous_);
    ::freelocale(c_);
  }
  // A copy would free the same locale twice.
  ThreadInCLocale(const ThreadInCLocale&) = delete;
  ThreadInCLocale& operator=(const ThreadInCLocale&) = delete;

 private:
  locale_t c_;
  locale_t previous_ = static_cast<locale_t>(nullptr);
};

// An index without a colour gives 0, black; callers that want no colour in that case ask
// WorkbookPaletteRgb first.
lxw_color_t RgbOf(int paletteIndex) { return WorkbookPaletteRgb(paletteIndex).value_or(0); }

// 0x00BBGGRR as the library's 0xRRGGBB.
lxw_color_t LibraryColour(int bgr) {
  // The outer bytes change places and the middle one stays: 0x00112233 becomes 0x332211, and pure
  // red, 0x000000FF, becomes 0xFF0000.
  const auto value = static_cast<std::uint32_t>(bgr);
  return ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
}

std::uint8_t LibraryBorder(BorderLine line) {
  switch (line) {
    case BorderLine::Thin: return LXW_BORDER_THIN;
    case BorderLine::Medium: return LXW_BORDER_MEDIUM;
    case BorderLine::Thick: return LXW_BORDER_THICK;
    case BorderLine::Dashed: return LXW_BORDER_DASHED;
    case BorderLine::Dotted: return LXW_BORDER_DOTTED;
    case BorderLine::Double: return LXW_BORDER_DOUBLE;
    case BorderLine::None: break;
  }
  return LXW_BORDER_NONE;
}

void SetNumberFormat(lxw_format* format, const std::string& code) {
  // Returning here leaves the format's number format alone, which Make relies on when it has just
  // set the short date.
  if (code.empty()) return;
  // A code the format has built in is stored by its index; others are stored as text.
  if (const std::optional<int> id = BuiltInNumberFormatId(code)) {
    format_set_num_format_index(format, static_cast<std::uint8_t>(*id));
  } else {
    format_set_num_format(format, code.c_str());
  }
}

// One library format per style id, made when first used; date cells whose
// style shows no date get the style with the short-date format.
class FormatCache {
 public:
  FormatCache(lxw_workbook* library, const Workbook& workbook) : library_(library), workbook_(workbook) {}

  lxw_format* ForStyle(std::uint32_t id, bool dateCell) {
    // A null format is the library's default, so plain cells need no format of their own.
    if (id == kDefaultStyle && !dateCell) return nullptr;
    const CellStyle& style = workbook_.Style(id);
    // Only a style without a number format gets the short date; one that has a format keeps it,
    // even for a date.
    const bool addDate = dateCell && style.numberFormat.empty();
    // The key holds the date flag too, as one style can serve both kinds of cell: style 3 without
    // a number format is {3, false} for a number and {3, true} for a date. A new slot starts as
    // null, and a reference into a std::map stays valid.
    auto& slot = formats_[{id, addDate}];
    if (slot == nullptr) slot = Make(style, addDate);
    return slot;
  }

  // A run takes the font name, size and colour of its cell's style.
  lxw_format* ForRun(const RichTextRun& run, std::uint32_t cellStyle) {
    const CellStyle& style = workbook_.Style(cellStyle);
    // The key has each value that goes into the format below. A further property set there must
    // join the key, or runs that differ in it would share one format.
    auto& slot = runFormats_[{run.bold, run.italic, run.colourIndex, style.fontName, style.fontSize, style.fontRgb}];
    if (slot == nullptr) {
      slot = workbook_add_format(library_);
      if (run.bold) format_set_bold(slot);
      if (run.italic) format_set_italic(slot);
      // The run's own colour goes before that of the cell's style.
      if (run.colourIndex != kNoPaletteColour) {
        format_set_font_color(slot, RgbOf(run.colourIndex));
      } else if (style.fontRgb != kNoRgbColour) {
        format_set_font_color(slot, LibraryColour(style.fontRgb));
      }
      if (!style.fontName.empty()) format_set_font_name(slot, style.fontName.c_str());
      if (style.fontSize > 0.0) format_set_font_size(slot, style.fontSize);
    }
    return slot;
  }

  // Fills are shared by the rules of all sheets. The caller has already checked that the index has
  // a colour.
  lxw_format* ForConditionalFill(int fillIndex) {
    auto& slot = fillFormats_[fillIndex];
    if (slot == nullptr) {
      slot = workbook_add_format(library_);
      format_set_pattern(slot, LXW_PATTERN_SOLID);
      format_set_bg_color(slot, RgbOf(fillIndex));
    }
    return slot;
  }

 private:
  // Turns a style into a new library format. Properties the style leaves open are mostly not set,
  // so the library's defaults stand.
  lxw_format* Make(const CellStyle& style, bool addDate) {
    constexpr std::uint8_t kShortDateFormat = 14;
    lxw_format* format = workbook_add_format(library_);
    // With addDate the style's number format is empty, so the SetNumberFormat call after this
    // returns at once and the short date stays.
    if (addDate) format_set_num_format_index(format, kShortDateFormat);
    SetNumberFormat(format, style.numberFormat);
    // An exact colour wins over the palette index, for the fill here and for the font below; with
    // neither, nothing is set.
    if (style.fillRgb != kNoRgbColour) {
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_bg_color(format, LibraryColour(style.fillRgb));
    } else if (WorkbookPaletteRgb(style.fillIndex)) {
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_bg_color(format, RgbOf(style.fillIndex));
    }
    if (style.fontRgb != kNoRgbColour) {
      format_set_font_color(format, LibraryColour(style.fontRgb));
    } else if (WorkbookPaletteRgb(style.fontColourIndex)) {
      format_set_font_color(format, RgbOf(style.fontColourIndex));
    }
    if (!style.fontName.empty()) format_set_font_name(format, style.fontName.c_str());
    if (style.fontSize > 0.0) format_set_font_size(format, style.fontSize);
    if (style.bold) format_set_bold(format);
    if (style.italic) format_set_italic(format);
    if (style.wrapText) format_set_text_wrap(format);
    switch (style.horizontal) {
      case HorizontalAlignment::Left: format_set_align(format, LXW_ALIGN_LEFT); break;
      case HorizontalAlignment::Centre: format_set_align(format, LXW_ALIGN_CENTER); break;
      case HorizontalAlignment::Right: format_set_align(format, LXW_ALIGN_RIGHT); break;
      case HorizontalAlignment::General: break;
    }
    // Both alignments go through format_set_align, which keeps horizontal and vertical apart.
    // Bottom is the default and needs no call.
    switch (style.vertical) {
      case VerticalAlignment::Centre: format_set_align(format, LXW_ALIGN_VERTICAL_CENTER); break;
      case VerticalAlignment::Top: format_set_align(format, LXW_ALIGN_VERTICAL_TOP); break;
      case VerticalAlignment::Bottom: break;
    }
    format_set_left(format, LibraryBorder(style.borders[static_cast<int>(BorderEdge::Left)]));
    format_set_top(format, LibraryBorder(style.borders[static_cast<int>(BorderEdge::Top)]));
    format_set_bottom(format, LibraryBorder(style.borders[static_cast<int>(BorderEdge::Bottom)]));
    format_set_right(format, LibraryBorder(style.borders[static_cast<int>(BorderEdge::Right)]));
    if (style.borderRgb != kNoRgbColour) format_set_border_color(format, LibraryColour(style.borderRgb));
    return format;
  }

  // Owns the formats in the maps below and frees them when it is closed; their pointers must not
  // be used after that.
  lxw_workbook* library_;
  const Workbook& workbook_;
  std::map<std::pair<std::uint32_t, bool>, lxw_format*> formats_;
  std::map<std::tuple<bool, bool, int, std::string, double, int>, lxw_format*> runFormats_;
  std::map<int, lxw_format*> fillFormats_;
};

// A text too long for a cell is refused before anything is written.
bool CheckCellTexts(const Workbook& workbook, const fs::path& file, std::string& error) {
  for (std::size_t s = 0; s < workbook.SheetCount(); ++s) {
    const Sheet& sheet = workbook.SheetAt(s);
    for (const SheetRow& row : sheet.Rows()) {
      for (const StoredCell& cell : row.cells) {
        // Stays 0 for the other types, so formulas, numbers and errors pass unmeasured.
        int length = 0;
        if (cell.type == CellType::Text) {
          // Lengths count UTF-16 units, as the cell limit does: a character outside the basic
          // plane, such as most emoji, counts as two.
          length = Utf16Length(workbook.Strings().Text(cell.id));
        } else if (cell.type == CellType::RichText) {
          // The runs share one cell, so their lengths add up: runs of 3 and 4 units count as 7.
          for (const RichTextRun& run : sheet.RichTextAt(cell.id)) length += Utf16Length(run.text);
        }
        if (length > kMaxCellTextLength) {
          error = Format("Cannot write %s: the text of sheet \"%s\" cell %s has %d characters, more than a cell holds (%d)",
                         QuotedPath(file), sheet.Name(), CellReferenceText({row.row, cell.column}), length,
                         kMaxCellTextLength);
          return false;
        }
      }
    }
  }
  return true;
}

// Writes one sheet of the model into one library worksheet; made for a single call of Write.
// Errors come back as library codes, and the first one is kept.
class SheetWriter {
 public:
  SheetWriter(lxw_worksheet* target, const Workbook& workbook, const Sheet& sheet, FormatCache& formats)
      : target_(target), workbook_(workbook), sheet_(sheet), formats_(formats) {}

  // The order matters. WriteRowFormats fills rowStyles_, which WriteRow reads, and the merges must
  // come before the cells.
  lxw_error Write() {
    lxw_error result = WriteColumns();
    if (result == LXW_NO_ERROR) result = WriteRowFormats();
    for (const CellRange& merge : sheet_.Merges()) {
      if (result != LXW_NO_ERROR) return result;
      // Merging writes an empty text into the first cell and blanks into the rest. The rows are
      // written afterwards, so the first cell's value replaces that empty text; the other way
      // round it would be lost.
      result = worksheet_merge_range(target_, merge.first.row, static_cast<lxw_col_t>(merge.first.column),
                                     merge.last.row, static_cast<lxw_col_t>(merge.last.column), "",
                                     formats_.ForStyle(sheet_.StyleAt(merge.first.row, merge.first.column), false));
    }
    for (const SheetRow& row : sheet_.Rows()) {
      if (result == LXW_NO_ERROR) result = WriteRow(row);
    }
    if (result == LXW_NO_ERROR) result = WriteValidations();
    if (result == LXW_NO_ERROR) result = WriteConditionalFills();
    if (result == LXW_NO_ERROR) result = WriteButtons();
    // From here on the settings leave `result` alone: they are applied even after an error, and
    // that error is still what is returned.
    if (sheet_.Outline() != OutlineSettings{}) {
      const OutlineSettings& outline = sheet_.Outline();
      worksheet_outline_settings(target_, LXW_TRUE, outline.summaryRowsBelow ? LXW_TRUE : LXW_FALSE,
                                 outline.summaryColumnsRight ? LXW_TRUE : LXW_FALSE,
                                 outline.automaticStyles ? LXW_TRUE : LXW_FALSE);
    }
    if (sheet_.GridlinesHidden()) worksheet_gridlines(target_, LXW_HIDE_ALL_GRIDLINES);
    const CellPosition freeze = sheet_.FreezePanes();
    // Row and column count from 0 and name the first cell that scrolls: row 1, column 0 keeps the
    // top row in place, and 0, 0 means no frozen panes.
    if (freeze.row != 0 || freeze.column != 0) {
      worksheet_freeze_panes(target_, freeze.row, static_cast<lxw_col_t>(freeze.column));
    }
    if (sheet_.Zoom() != 100) worksheet_set_zoom(target_, static_cast<std::uint16_t>(sheet_.Zoom()));
    const CellRange& selection = sheet_.Selection();
    worksheet_set_selection(target_, selection.first.row, static_cast<lxw_col_t>(selection.first.column),
                            selection.last.row, static_cast<lxw_col_t>(selection.last.column));
    if (sheet_.Hidden()) worksheet_hide(target_);
    return result;
  }

 private:
  // A block across every column of a few rows (a whole row) is the format
  // of those rows.
  static bool IsRowBlock(const BlockFormat& block) {
    // Each row of such a block costs a call and an entry in rowStyles_, so the number is capped.
    // Rows 0 to 65535 differ by 65535 and still qualify; one row more, or a block over the whole
    // sheet, is written as column formats.
    constexpr std::uint32_t kMostFormattedRows = 65536;
    return block.range.first.column == 0 && block.range.last.column == kSheetColumnCount - 1 &&
           block.range.last.row - block.range.first.row < kMostFormattedRows;
  }

  // Any other block format becomes the format of its columns down to the
  // sheet's last row, so a block costs nothing per row; neighbouring
  // columns of one width and format are written as one span.
  lxw_error WriteColumns() {
    std::map<std::uint32_t, std::uint32_t> columnStyles;
    for (const BlockFormat& block : sheet_.BlockFormats()) {
      if (IsRowBlock(block)) continue;
      // Where blocks overlap in a column, the later one wins.
      for (std::uint32_t c = block.range.first.column; c <= block.range.last.column; ++c) columnStyles[c] = block.style;
    }
    // Width and style by column. The library sets both in one call, so they have to be brought
    // together first.
    std::map<std::uint32_t, std::pair<double, std::uint32_t>> columns;
    for (const auto& [column, style] : columnStyles) columns[column] = {LXW_DEF_COL_WIDTH, style};
    for (const auto& [column, width] : sheet_.ColumnWidths()) {
      // A column that already has a style from a block keeps it and only changes its width; a new
      // one gets the default style.
      auto [at, added] = columns.try_emplace(column, width, kDefaultStyle);
      if (!added) at->second.first = width;
    }
    // The map is ordered, so neighbours follow each other. If columns 2, 3 and 4 are 12 wide with
    // style 5 and column 6 is the same, this makes two calls, 2 to 4 and 6 to 6, because column 5
    // breaks the span.
    for (auto span = columns.begin(); span != columns.end();) {
      auto end = std::next(span);
      std::uint32_t last = span->first;
      while (end != columns.end() && end->first == last + 1 && end->second == span->second) {
        last = end->first;
        ++end;
      }
      const lxw_error result = worksheet_set_column(target_, static_cast<lxw_col_t>(span->first),
                                                    static_cast<lxw_col_t>(last), span->second.first,
                                                    formats_.ForStyle(span->second.second, false));
      if (result != LXW_NO_ERROR) return result;
      span = end;
    }
    return LXW_NO_ERROR;
  }

  lxw_error WriteRowFormats() {
    for (const BlockFormat& block : sheet_.BlockFormats()) {
      if (!IsRowBlock(block)) continue;
      for (std::uint32_t r = block.range.first.row; r <= block.range.last.row; ++r) rowStyles_[r] = block.style;
    }
    const std::vector<SheetRow>& rows = sheet_.Rows();
    for (const auto& [row, style] : rowStyles_) {
      // The binary search needs Rows() in ascending order. A row found there is left to WriteRow,
      // which sets format, height and outline in one call; a row is set as a whole, so two
      // separate calls would not add up.
      const auto held = std::lower_bound(rows.begin(), rows.end(), row, [](const SheetRow& r, std::uint32_t n) { return r.row < n; });
      if (held != rows.end() && held->row == row) continue;  // written with its row
      const lxw_error result = worksheet_set_row(target_, row, LXW_DEF_ROW_HEIGHT, formats_.ForStyle(style, false));
      if (result != LXW_NO_ERROR) return result;
    }
    return LXW_NO_ERROR;
  }

  lxw_error WriteRow(const SheetRow& row) {
    const auto rowStyle = rowStyles_.find(row.row);
    // A row with nothing of its own is not set. A height of 0.0 means none was given and becomes
    // the library's default height.
    if (row.height != 0.0 || row.outlineLevel != 0 || row.hidden || rowStyle != rowStyles_.end()) {
      lxw_row_col_options options{};
      options.hidden = row.hidden ? 1 : 0;
      options.level = row.outlineLevel;
      const lxw_error result = worksheet_set_row_opt(
          target_, row.row, row.height != 0.0 ? row.height : LXW_DEF_ROW_HEIGHT,
          rowStyle != rowStyles_.end() ? formats_.ForStyle(rowStyle->second, false) : nullptr, &options);
      if (result != LXW_NO_ERROR) return result;
    }
    for (const StoredCell& cell : row.cells) {
      const lxw_error result = WriteCell(row.row, cell);
      if (result != LXW_NO_ERROR) return result;
    }
    return LXW_NO_ERROR;
  }

  lxw_error WriteCell(std::uint32_t row, const StoredCell& cell) {
    const auto column = static_cast<lxw_col_t>(cell.column);
    // A cell of no style of its own in a block takes the block's.
    const std::uint32_t style = cell.style != kDefaultStyle ? cell.style : sheet_.StyleAt(row, cell.column);
    lxw_format* format = formats_.ForStyle(style, cell.type == CellType::Date);
    switch (cell.type) {
      case CellType::Text:
        // The copy gives the library the terminating zero it looks for. The next cell may
        // overwrite text_, because the library keeps its own copy of a string.
        text_ = std::string(workbook_.Strings().Text(cell.id));
        return worksheet_write_string(target_, row, column, text_.c_str(), format);
      case CellType::Number:
      case CellType::Date:
        // A date is stored as its serial number; only the format chosen above makes it show as a
        // date.
        return worksheet_write_number(target_, row, column, cell.number, format);
      case CellType::Boolean:
        return worksheet_write_boolean(target_, row, column, cell.number != 0.0 ? 1 : 0, format);
      case CellType::Formula:
        text_ = std::string(workbook_.Strings().Text(cell.id));
        return worksheet_write_formula(target_, row, column, text_.c_str(), format);
      case CellType::Error:
        // An error value is stored as the formula that gives it.
        text_ = std::string(workbook_.Strings().Text(cell.id));
        // The same text serves as formula and as stored result, so "#N/A" shows at once, without
        // waiting for a recalculation.
        return worksheet_write_formula_str(target_, row, column, text_.c_str(), format, text_.c_str());
      case CellType::RichText:
        return WriteRichText(row, column, sheet_.RichTextAt(cell.id), style, format);
      case CellType::Empty:
        // An empty cell is written only to carry a format; without one there is nothing to store.
        return format != nullptr ? worksheet_write_blank(target_, row, column, format) : LXW_NO_ERROR;
    }
    return LXW_NO_ERROR;
  }

  // Writes a cell whose text changes format within it. The tuples point into the strings of
  // `runs`, which therefore must live until the library call returns.
  lxw_error WriteRichText(std::uint32_t row, lxw_col_t column, const std::vector<RichTextRun>& runs,
                          std::uint32_t style, lxw_format* format) {
    std::vector<lxw_rich_string_tuple> tuples;
    std::vector<lxw_rich_string_tuple*> pointers;
    tuples.reserve(runs.size());
    std::string joined;
    for (const RichTextRun& run : runs) {
      if (run.text.empty()) continue;  // the library refuses empty runs
      joined += run.text;
      tuples.push_back({formats_.ForRun(run, style), const_cast<char*>(run.text.c_str())});
    }
    // A rich string needs at least two pieces. With fewer, the joined text is written as an
    // ordinary string in the cell's format.
    if (tuples.size() < 2) return worksheet_write_string(target_, row, column, joined.c_str(), format);
    // Addresses are taken only when the tuples are complete, since a vector that grows moves its
    // elements. The library finds the end of the list by the null pointer added after them.
    for (lxw_rich_string_tuple& tuple : tuples) pointers.push_back(&tuple);
    pointers.push_back(nullptr);
    return worksheet_write_rich_string(target_, row, column, pointers.data(), format);
  }

  lxw_error WriteValidations() {
    for (const ListValidation& validation : sheet_.ListValidations()) {
      std::vector<const char*> choices;
      for (const std::string& choice : validation.choices) choices.push_back(choice.c_str());
      // The library reads the choices up to this null pointer.
      choices.push_back(nullptr);
      lxw_data_validation rule{};
      rule.validate = LXW_VALIDATION_TYPE_LIST;
      // Without a source the choices are stored in the rule itself; with one, the formula is used
      // and the choices are ignored.
      if (validation.source.empty()) {
        rule.value_list = const_cast<char**>(choices.data());
      } else {
        rule.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
        rule.value_formula = const_cast<char*>(validation.source.c_str());
      }
      // A field left at zero means the library's default, which is to show the message, so only
      // switching it off has to be written.
      if (!validation.showError) rule.show_error = LXW_VALIDATION_OFF;
      if (!validation.showInput) rule.show_input = LXW_VALIDATION_OFF;
      const CellRange& range = validation.range;
      const lxw_error result =
          worksheet_data_validation_range(target_, range.first.row, static_cast<lxw_col_t>(range.first.column),
                                          range.last.row, static_cast<lxw_col_t>(range.last.column), &rule);
      if (result != LXW_NO_ERROR) return result;
    }
    return LXW_NO_ERROR;
  }

  lxw_error WriteConditionalFills() {
    for (const ConditionalFill& fill : sheet_.ConditionalFills()) {
      if (!WorkbookPaletteRgb(fill.fillIndex)) continue;  // a condition without a fill shows nothing
      // The compared value is a formula, where text stands in quotes and a quote inside it is
      // doubled: say "hi" becomes "say ""hi""".
      std::string quoted = "\"";
      for (char c : fill.text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      quoted += '"';
      lxw_conditional_format rule{};
      rule.type = LXW_CONDITIONAL_TYPE_CELL;
      rule.criteria = LXW_CONDITIONAL_CRITERIA_EQUAL_TO;
      if (fill.criterion != ConditionCriterion::EqualText) {
        // A value compared as a number is written as it stands.
        quoted = fill.text;
        rule.criteria = fill.criterion == ConditionCriterion::LessThan ? LXW_CONDITIONAL_CRITERIA_LESS_THAN
                                                                        : LXW_CONDITIONAL_CRITERIA_GREATER_THAN_OR_EQUAL_TO;
      }
      // Points into `quoted`, which lives until the end of this turn of the loop and so past the
      // library call.
      rule.value_string = quoted.data();
      rule.format = formats_.ForConditionalFill(fill.fillIndex);
      const CellRange& range = fill.range;
      const lxw_error result =
          worksheet_conditional_format_range(target_, range.first.row, static_cast<lxw_col_t>(range.first.column),
                                             range.last.row, static_cast<lxw_col_t>(range.last.column), &rule);
      if (result != LXW_NO_ERROR) return result;
    }
    return LXW_NO_ERROR;
  }

  // Positions and sizes in points become the library's pixels (96 to the
  // inch) from the sheet's top left corner.
  lxw_error WriteButtons() {
    // Adding 0.5 before the cast rounds to the nearest pixel: 72 points give 96, and 20 points
    // give 26.67 and so 27.
    const auto pixels = [](double points) { return static_cast<std::int32_t>(points * 96.0 / 72.0 + 0.5); };
    for (const SheetButton& button : sheet_.Buttons()) {
      // The options want writable character pointers, so the texts are copied; the copies last
      // past the call.
      std::string caption = button.caption;
      std::string macro = button.macro;
      lxw_button_options options{};
      options.caption = caption.data();
      // Without a macro the library fills in a default name of its own.
      options.macro = macro.empty() ? nullptr : macro.data();
      options.x_offset = pixels(button.left);
      options.y_offset = pixels(button.top);
      // The size must fit 16 bits. The lower bound is 1 because a size of 0 would ask the library
      // for its default size.
      options.width = static_cast<std::uint16_t>(std::clamp(pixels(button.width), 1, 65535));
      options.height = static_cast<std::uint16_t>(std::clamp(pixels(button.height), 1, 65535));
      // The button is anchored at cell A1, so its offsets count from the sheet's corner.
      const lxw_error result = worksheet_insert_button(target_, 0, 0, &options);
      if (result != LXW_NO_ERROR) return result;
    }
    return LXW_NO_ERROR;
  }

  lxw_worksheet* target_;
  const Workbook& workbook_;
  const Sheet& sheet_;
  FormatCache& formats_;
  std::string text_;
  // The style of each row that a row block covers. WriteRowFormats fills it; WriteRow must pass
  // the style again when it sets such a row.
  std::map<std::uint32_t, std::uint32_t> rowStyles_;
};

// Writes the library's file; false with the reason.
bool WriteWithLibrary(const Workbook& workbook, const TemporaryWorkbookFile& output, std::string& reason) {
  // Has to last until the library is closed, because closing still writes numbers.
  const ThreadInCLocale numbersWithPoints;
  // The options hold only a pointer to this text, so it is kept in a variable that outlives the
  // library's workbook. The library's own temporary files then go to the output's folder.
  std::string tmpdir = output.Folder().string();
  lxw_workbook_options options{};
  options.tmpdir = tmpdir.data();
  lxw_workbook* library = workbook_new_opt(output.Path().c_str(), &options);
  if (library == nullptr) {
    reason = "the spreadsheet library could not start";
    return false;
  }
  FormatCache formats(library, workbook);
  lxw_error result = LXW_NO_ERROR;
  std::string failedSheet;
  for (std::size_t s = 0; s < workbook.SheetCount() && result == LXW_NO_ERROR; ++s) {
    const Sheet& sheet = workbook.SheetAt(s);
    lxw_worksheet* target = workbook_add_worksheet(library, sheet.Name().c_str());
    if (target == nullptr) {
      // Closing is also what frees the library's workbook, so it is needed on this early way out
      // as well.
      workbook_close(library);
      reason = Format("the sheet name \"%s\" is not allowed", sheet.Name());
      return false;
    }
    result = SheetWriter(target, workbook, sheet, formats).Write();
    // Set only when a sheet fails, so that an error from a name or from closing is not blamed on a
    // sheet.
    if (result != LXW_NO_ERROR) failedSheet = sheet.Name();
    // A hidden sheet is not made the active one.
    if (s == workbook.ActiveSheet() && !sheet.Hidden()) worksheet_activate(target);
  }
  // Names come after the sheets, since a name can belong to a sheet that the library must already
  // know.
  for (const DefinedName& name : workbook.DefinedNames()) {
    if (result != LXW_NO_ERROR) break;
    result = workbook_define_name(library, name.name.c_str(), name.formula.c_str());
  }
  // Runs after an error too, to free the workbook. Neither `library` nor the formats may be used
  // from here on, and an error from closing counts only if there was none before.
  const lxw_error closed = workbook_close(library);
  if (result == LXW_NO_ERROR) result = closed;
  if (result != LXW_NO_ERROR) {
    reason = failedSheet.empty() ? std::string(lxw_strerror(result))
                                 : Format("sheet \"%s\": %s", failedSheet, lxw_strerror(result));
    return false;
  }
  return true;
}

}  // namespace

bool SaveWorkbook(const Workbook& workbook, const fs::path& file, std::string& error) {
  if (workbook.SheetCount() == 0) {
    error = "Cannot write " + QuotedPath(file) + ": the workbook has no sheet";
    return false;
  }
  // Done before the temporary file is made, so a text that is too long costs no writing and is
  // reported with its cell.
  if (!CheckCellTexts(workbook, file, error)) return false;
  TemporaryWorkbookFile output;
  std::string reason;
  std::string bytes;
  // Each step runs only if the one before it succeeded, and the one that fails leaves its reason.
  // The file is read back only after WriteWithLibrary has closed it and it is complete.
  if (!output.Create(".xlsx", reason) || !WriteWithLibrary(workbook, output, reason) ||
      !ReadWholeFile(output.Path(), bytes, reason)) {
    error = "Cannot write " + QuotedPath(file) + ": " + reason;
    return false;
  }
  // The first step that touches the target; a failure here fills `error` itself.
  return WriteFileAtomically(file, bytes, error);
}

}  // namespace quel
