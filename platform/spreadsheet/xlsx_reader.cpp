/*
 * Turns the XML parts of an .xlsx package into the Workbook model. ReadXlsxPackage runs one
 * XlsxReader, which follows relations from the package's root to the workbook part and from there
 * to the styles, the shared strings and the sheets. Styles, shared strings and the date system are
 * gathered in members before the first sheet, because ReadCell looks up cell formats, text ids and
 * the date offset there. The first failure ends the reading with a reason, and what was already
 * added to the workbook stays in it.
 */
#include "platform/spreadsheet/xlsx_reader.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "core/text_format.h"
#include "platform/spreadsheet/escaped_characters.h"
#include "platform/spreadsheet/number_formats.h"
#include "platform/spreadsheet/part_xml_reader.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/zip_package.h"

namespace quel {

namespace {

// Serial 0 of the 1904 date system is 1 January 1904.
constexpr double kDate1904Offset = 1462.0;

// Relation types are long URIs whose beginnings differ between the transitional and the strict
// form of the format, so only their endings are compared.
constexpr std::string_view kOfficeDocumentType = "/officeDocument";
constexpr std::string_view kSharedStringsType = "/sharedStrings";
constexpr std::string_view kStylesType = "/styles";

struct Relation {
  std::string type;
  std::string target;  // a part name
};

// One sheet as the workbook part lists it. `relation` is an id, not a part name: Read looks it up
// in the workbook's relations to find the sheet's part.
struct SheetEntry {
  std::string name;
  std::string relation;
  bool hidden = false;
};

// What the workbook part says, held back until it can be used: the sheets need the relations, and
// the active tab is checked against the sheets already added.
struct WorkbookPart {
  std::vector<SheetEntry> sheets;
  std::vector<DefinedName> names;
  bool date1904 = false;
  std::size_t activeTab = 0;
};

// How each cell format (xf) reads: whether it shows dates, and the model's
// style holding its number format.
struct CellFormat {
  bool date = false;
  std::uint32_t style = kDefaultStyle;
};

// Keeps the trailing slash, so the result can be put straight before a name: "xl/workbook.xml"
// gives "xl/", and a part at the root gives an empty string.
std::string FolderOf(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A relation's target as a part name: absolute ("/xl/x.xml") or relative to
// the folder of the part it comes from, with "." and ".." resolved.
std::string ResolveTarget(std::string_view folder, std::string_view target) {
  // With folder "xl/worksheets/" and target "../media/a.png" the joined path has the segments xl,
  // worksheets, .., media, a.png; the ".." removes worksheets and the result is "xl/media/a.png".
  std::string joined = !target.empty() && target.front() == '/' ? std::string(target.substr(1))
                                                                 : std::string(folder) + std::string(target);
  std::vector<std::string> segments;
  std::size_t start = 0;
  // After the last segment `start` becomes size + 1, which ends the loop. A path ending in a slash
  // gives one more, empty segment, which is dropped below.
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string segment = joined.substr(start, end - start);
    if (segment == "..") {
      // A ".." with nothing left to remove is ignored, so a target cannot climb above the
      // package's root.
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string part;
  for (const std::string& segment : segments) part += (part.empty() ? "" : "/") + segment;
  return part;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", the place the package format sets for a
// part's relations.
std::string RelationsPartOf(std::string_view part) {
  const std::string folder = FolderOf(part);
  return folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The whole text must be one number: "12 " gives 12, while "12a", an empty text and a value too
// large for a double give nothing. std::from_chars ignores the locale, as the file format needs,
// but takes neither leading blanks nor a plus sign, so these are removed first.
std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "2024-03-15" or "2024-03-15T10:30:00" as a serial.
std::optional<double> ParseIsoDate(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const std::string copy(text);
  const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
  // Three fields are a date alone, whose time stays midnight; six are a date with its full time.
  // "2024-03-15T10:30" fills five and is refused. What follows the seconds, such as a fraction, is
  // not looked at.
  if (fields != 3 && fields != 6) return std::nullopt;
  const OleDateTime date(year, month, day, hour, minute, second);
  if (!date.IsValid()) return std::nullopt;
  return date.GetValue();
}

// Reads one package into one workbook. It keeps references to both, so they must outlive it, and
// its tables belong to that single package.
class XlsxReader {
 public:
  XlsxReader(const ZipPackage& package, Workbook& workbook) : package_(package), workbook_(workbook) {}

  bool Read(std::string& reason) {
    // The usual place, used when the package has no root relations or none of them names an office
    // document.
    std::string workbookPart = "xl/workbook.xml";
    std::map<std::string, Relation> packageRelations;
    if (package_.Has("_rels/.rels")) {
      if (!ReadRelations("_rels/.rels", packageRelations, reason)) return false;
      for (const auto& [id, relation] : packageRelations) {
        if (EndsWith(relation.type, kOfficeDocumentType)) workbookPart = relation.target;
      }
    }
    if (!package_.Has(workbookPart)) {
      reason = "the workbook part \"" + workbookPart + "\" is missing";
      return false;
    }
    WorkbookPart book;
    if (!ReadWorkbookPart(workbookPart, book, reason)) return false;
    std::map<std::string, Relation> relations;
    const std::string relationsPart = RelationsPartOf(workbookPart);
    if (package_.Has(relationsPart) && !ReadRelations(relationsPart, relations, reason)) return false;
    // Must be set before the first ReadSheet, since ReadCell decides by it whether a date serial
    // is shifted.
    date1904_ = book.date1904;
    // Styles and shared strings come before the sheets, in whichever order the ids give. A
    // relation to a part that is not in the package is passed over: cells then read with the
    // default format, but a cell that refers to a shared string fails.
    for (const auto& [id, relation] : relations) {
      if (EndsWith(relation.type, kStylesType) && package_.Has(relation.target) && !ReadStyles(relation.target, reason)) {
        return false;
      }
      if (EndsWith(relation.type, kSharedStringsType) && package_.Has(relation.target) &&
          !ReadSharedStrings(relation.target, reason)) {
        return false;
      }
    }
    for (const SheetEntry& entry : book.sheets) {
      const auto relation = relations.find(entry.relation);
      // A listed sheet without its part fails the whole reading instead of being left out, which
      // would also shift the positions the active tab counts by.
      if (relation == relations.end() || !package_.Has(relation->second.target)) {
        reason = "the part of sheet \"" + entry.name + "\" is missing";
        return false;
      }
      Sheet& sheet = workbook_.AddSheet(entry.name);
      sheet.SetHidden(entry.hidden);
      if (!ReadSheet(relation->second.target, sheet, reason)) return false;
    }
    // The tab is a position among the sheets added above; one beyond them is ignored.
    if (book.activeTab < workbook_.SheetCount()) workbook_.SetActiveSheet(book.activeTab);
    for (DefinedName& name : book.names) workbook_.AddDefinedName(std::move(name));
    return true;
  }

 private:
  // The loops over Next end both at the end of the part and on broken XML, so each reading method
  // asks here which of the two it was.
  static bool Finish(PartXmlReader& xml, std::string& reason) {
    if (!xml.Failed()) return true;
    reason = xml.Reason();
    return false;
  }

  bool ReadRelations(const std::string& part, std::map<std::string, Relation>& relations, std::string& reason) {
    PartXmlReader xml;
    if (!xml.Open(package_, part, reason)) return false;
    std::string id, type, target, mode;
    while (xml.Next()) {
      if (!xml.AtStart() || xml.Name() != "Relationship") continue;
      xml.Attribute("Id", id);
      xml.Attribute("Type", type);
      xml.Attribute("Target", target);
      xml.Attribute("TargetMode", mode);
      // An external target is an address outside the package, not a part name, so it must not
      // reach ResolveTarget.
      if (mode == "External") continue;
      // Targets are relative to the folder above "_rels/": for "xl/_rels/workbook.xml.rels" that
      // is "xl/", for "_rels/.rels" it is empty. If an id comes twice, the later relation replaces
      // the earlier.
      relations[id] = {type, ResolveTarget(part.substr(0, part.find("_rels/")), target)};
    }
    return Finish(xml, reason);
  }

  bool ReadWorkbookPart(const std::string& part, WorkbookPart& book, std::string& reason) {
    PartXmlReader xml;
    if (!xml.Open(package_, part, reason)) return false;
    std::string value;
    while (xml.Next()) {
      if (!xml.AtStart()) continue;
      const std::string_view name = xml.Name();
      if (name == "workbookPr") {
        xml.Attribute("date1904", value);
        book.date1904 = value == "1" || value == "true";
      } else if (name == "workbookView") {
        // A value that is no number counts as 0, the first sheet.
        if (xml.Attribute("activeTab", value)) book.activeTab = static_cast<std::size_t>(ParseNumber(value).value_or(0));
      } else if (name == "sheet") {
        SheetEntry entry;
        xml.Attribute("name", entry.name);
        // The file writes this attribute as r:id; it is the key to the workbook's relations, not
        // the sheet's own sheetId.
        xml.Attribute("id", entry.relation);
        xml.Attribute("state", value);
        // The model knows one hidden state, so both of the file's states become it.
        entry.hidden = value == "hidden" || value == "veryHidden";
        book.sheets.push_back(std::move(entry));
      } else if (name == "definedName") {
        DefinedName defined;
        xml.Attribute("name", defined.name);
        defined.formula = xml.ElementText();
        book.names.push_back(std::move(defined));
      }
    }
    return Finish(xml, reason);
  }

  bool ReadStyles(const std::string& part, std::string& reason) {
    PartXmlReader xml;
    if (!xml.Open(package_, part, reason)) return false;
    // Number formats by id. The format puts them ahead of the cell formats in the part, so the map
    // is filled when the first xf looks into it.
    std::map<int, std::string> customFormats;
    bool inCellFormats = false;
    std::string value, code;
    while (xml.Next()) {
      const std::string_view name = xml.Name();
      // Both ends of the element pass here: its start sets the flag and its end clears it. The xf
      // elements of cellStyleXfs must stay out, as cells count only those in cellXfs. An empty
      // element leaves the flag off.
      if (name == "cellXfs") {
        inCellFormats = xml.AtStart() && !xml.AtEmptyElement();
      } else if (xml.AtStart() && name == "numFmt") {
        xml.Attribute("numFmtId", value);
        xml.Attribute("formatCode", code);
        customFormats[static_cast<int>(ParseNumber(value).value_or(-1))] = code;
      } else if (xml.AtStart() && name == "xf" && inCellFormats) {
        xml.Attribute("numFmtId", value);
        const int id = static_cast<int>(ParseNumber(value).value_or(0));
        CellFormat format;
        const auto custom = customFormats.find(id);
        CellStyle style;
        // A format code given in the file wins over the built-in one of the same id.
        if (custom != customFormats.end()) {
          format.date = IsDateFormatCode(custom->second);
          style.numberFormat = custom->second;
        } else {
          format.date = IsBuiltInDateFormat(id);
          style.numberFormat = BuiltInNumberFormatCode(id);
        }
        format.style = workbook_.StyleId(style);
        // One entry for each xf, even a plain one, because a cell's "s" attribute is a position in
        // this list.
        cellFormats_.push_back(format);
        xml.SkipElement();
      }
    }
    return Finish(xml, reason);
  }

  // A shared or inline string: its text runs joined, phonetic runs left out.
  static std::string StringItemText(PartXmlReader& xml) {
    std::string text;
    if (xml.AtEmptyElement()) return text;
    // The item's end is recognised by its depth; without this the loop would run on into the next
    // item.
    const int depth = xml.Depth();
    while (xml.Next()) {
      if (!xml.AtStart()) {
        if (xml.Depth() == depth) break;
        continue;
      }
      if (xml.Name() == "rPh") {
        // A phonetic run holds a "t" of its own, so it has to be skipped whole or its reading
        // would be joined to the text.
        xml.SkipElement();
      } else if (xml.Name() == "t") {
        text += xml.ElementText();
      }
    }
    return DecodeEscapedCharacters(text);
  }

  bool ReadSharedStrings(const std::string& part, std::string& reason) {
    PartXmlReader xml;
    if (!xml.Open(package_, part, reason)) return false;
    while (xml.Next()) {
      // Empty strings are kept too: cells refer to strings by position, and leaving one out would
      // shift those after it.
      if (xml.AtStart() && xml.Name() == "si") sharedStrings_.push_back(workbook_.Strings().Intern(StringItemText(xml)));
    }
    return Finish(xml, reason);
  }

  bool Fail(const Sheet& sheet, std::string_view what, std::string& reason) {
    reason = Format("sheet \"%s\": %s", sheet.Name(), what);
    return false;
  }

  bool ReadSheet(const std::string& part, Sheet& sheet, std::string& reason) {
    PartXmlReader xml;
    if (!xml.Open(package_, part, reason)) return false;
    // Cells gather here until their row ends and AdoptRow takes them. Nothing in this method
    // clears the vector, so AdoptRow must leave it empty, and it must accept a call without cells,
    // as happens at the first row.
    std::vector<StoredCell> rowCells;
    std::uint32_t row = 0;
    std::uint32_t nextRow = 0;
    std::uint32_t nextColumn = 0;
    std::string value;
    while (xml.Next()) {
      if (!xml.AtStart()) continue;
      const std::string_view name = xml.Name();
      if (name == "row") {
        sheet.AdoptRow(row, rowCells);
        if (xml.Attribute("r", value)) {
          const std::optional<double> number = ParseNumber(value);
          // The range is tested before the casts, which would be undefined for values outside the
          // integer type. "5" becomes row 4, counted from 0; "1.5" and "0" are refused.
          if (!number || *number < 1 || *number > kSheetRowCount || *number != static_cast<std::uint32_t>(*number)) {
            return Fail(sheet, "the row number \"" + value + "\" is beyond the sheet's last row 1048576", reason);
          }
          row = static_cast<std::uint32_t>(*number) - 1;
        } else {
          row = nextRow;
        }
        // Reached by a row without a number that follows the last one: nextRow is then 1048576,
        // one too many.
        if (row >= kSheetRowCount) return Fail(sheet, "a row lies beyond the sheet's last row 1048576", reason);
        nextRow = row + 1;
        nextColumn = 0;
      } else if (name == "c") {
        // A cell without a reference takes the column after the previous cell: after C5 nextColumn
        // is 3, so it lands in D5.
        CellPosition position{row, nextColumn};
        if (xml.Attribute("r", value)) {
          const std::optional<CellPosition> parsed = ParseCellReference(value);
          if (!parsed) return Fail(sheet, "the cell reference \"" + value + "\" is not a cell within XFD1048576", reason);
          position = *parsed;
        }
        if (position.column >= kSheetColumnCount) {
          return Fail(sheet, "a cell lies beyond the sheet's last column XFD", reason);
        }
        // A cell's own reference wins over the row element around it. The cells gathered so far
        // are handed over under the old row before the new one begins.
        if (position.row != row) {
          sheet.AdoptRow(row, rowCells);
          row = position.row;
          nextRow = row + 1;
        }
        nextColumn = position.column + 1;
        StoredCell cell;
        cell.column = position.column;
        if (!ReadCell(xml, sheet, position, cell, reason)) return false;
        // An empty cell is worth storing only for its style.
        if (cell.type != CellType::Empty || cell.style != kDefaultStyle) rowCells.push_back(cell);
      } else if (name == "mergeCell") {
        xml.Attribute("ref", value);
        const std::optional<CellRange> range = ParseRangeReference(value);
        if (!range) return Fail(sheet, "the merged range \"" + value + "\" is not a range within XFD1048576", reason);
        sheet.AddMerge(*range);
      } else if (name == "sheetData" || name == "worksheet" || name == "mergeCells") {
        // Their children come next.
      } else {
        xml.SkipElement();
      }
    }
    // Rows are handed over when the next one starts, so the last needs this call.
    sheet.AdoptRow(row, rowCells);
    return Finish(xml, reason);
  }

  bool ReadCell(PartXmlReader& xml, Sheet& sheet, CellPosition position, StoredCell& cell, std::string& reason) {
    std::string type = "n";
    std::string styleText;
    xml.Attribute("t", type);
    CellFormat format;
    if (xml.Attribute("s", styleText)) {
      // An unreadable or unknown style index leaves the default format instead of failing, as it
      // costs only looks and not the value.
      const std::optional<double> index = ParseNumber(styleText);
      if (index && *index >= 0 && *index < static_cast<double>(cellFormats_.size())) {
        format = cellFormats_[static_cast<std::size_t>(*index)];
      }
    }
    cell.style = format.style;
    std::optional<std::string> valueText;
    std::optional<std::string> inlineText;
    if (!xml.AtEmptyElement()) {
      const int depth = xml.Depth();
      while (xml.Next()) {
        if (!xml.AtStart()) {
          // The cell's own end tag. Stopping exactly here lets ReadSheet go on with the next cell.
          if (xml.Depth() == depth) break;
          continue;
        }
        if (xml.Name() == "v") {
          valueText = xml.ElementText();
        } else if (xml.Name() == "is") {
          inlineText = StringItemText(xml);
        } else {
          xml.SkipElement();  // a formula: only its cached value counts
        }
      }
    }
    const std::string where = CellReferenceText(position);
    if (type == "inlineStr") {
      if (inlineText) SetText(cell, *inlineText);
      return true;
    }
    // Without a value the cell stays Empty but keeps its style.
    if (!valueText) return true;
    if (type == "s") {
      // The index must be whole and within the list: with 10 strings "9" is the last one allowed,
      // and "2.5" is refused because the cast changes it. The range comes first so that the cast
      // is defined.
      const std::optional<double> index = ParseNumber(*valueText);
      if (!index || *index < 0 || *index >= static_cast<double>(sharedStrings_.size()) ||
          *index != static_cast<double>(static_cast<std::size_t>(*index))) {
        return Fail(sheet,
                    Format("cell %s refers to shared string \"%s\", but the workbook has %d", where, *valueText,
                           sharedStrings_.size()),
                    reason);
      }
      cell.type = CellType::Text;
      cell.id = sharedStrings_[static_cast<std::size_t>(*index)];
    } else if (type == "str") {
      SetText(cell, DecodeEscapedCharacters(*valueText));
    } else if (type == "e") {
      cell.type = CellType::Error;
      cell.id = workbook_.Strings().Intern(*valueText);
    } else if (type == "b") {
      cell.type = CellType::Boolean;
      cell.number = *valueText == "1" || *valueText == "true" ? 1.0 : 0.0;
    } else if (type == "d") {
      // This text names a calendar day, not a serial of the file's date system, so no 1904 offset
      // is added.
      const std::optional<double> serial = ParseIsoDate(*valueText);
      if (!serial) return Fail(sheet, "cell " + where + " holds the date \"" + *valueText + "\", which is not one", reason);
      cell.type = CellType::Date;
      cell.number = *serial;
    } else {
      // The default type "n" and types not named above end here. A date is a number whose cell
      // format shows dates; in the 1904 system its serial 0 becomes 1462, while plain numbers are
      // left alone.
      const std::optional<double> number = ParseNumber(*valueText);
      if (!number) return Fail(sheet, "cell " + where + " holds \"" + *valueText + "\", which is not a number", reason);
      cell.type = format.date ? CellType::Date : CellType::Number;
      cell.number = format.date && date1904_ ? *number + kDate1904Offset : *number;
    }
    return true;
  }

  void SetText(StoredCell& cell, std::string_view text) {
    cell.type = CellType::Text;
    cell.id = workbook_.Strings().Intern(text);
  }

  const ZipPackage& package_;
  Workbook& workbook_;
  // Ids in the workbook's string pool, at the positions the file's strings have.
  std::vector<std::uint32_t> sharedStrings_;
  // At the positions of the xf elements in cellXfs.
  std::vector<CellFormat> cellFormats_;
  bool date1904_ = false;
};

}  // namespace

bool ReadXlsxPackage(const ZipPackage& package, Workbook& workbook, std::string& reason) {
  return XlsxReader(package, workbook).Read(reason);
}

}  // namespace quel
