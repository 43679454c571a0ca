#pragma once
// The rules of the "Resource Sheet Setup" dialog over a working copy of the
// sheet's settings: its columns (one to seven, with an empty line to append
// to), each column's field, headings, alignment and width, and the list of
// resources shown. OK gives the copy back with Apply.
#include <string>
#include <string_view>
#include <vector>

#include "views/ressheet/res_sheet_settings.h"

namespace quel {

class CBrenmoDoc;

class ResSheetSetup {
 public:
  static constexpr int kMaximumWidth = 99;

  ResSheetSetup(const CBrenmoDoc& document, const ResSheetSettings& settings);

  const ResSheetSettings& Settings() const { return settings_; }
  // The Graph group, for the attributes dialog.
  ResSheetSettings& EditSettings() { return settings_; }
  // Copies what the dialog edits into the view's settings.
  void Apply(ResSheetSettings& settings) const;

  // ---- Columns
  // The fields a column can show, in id order.
  std::vector<int> SheetFieldIds() const;
  std::string FieldName(int fieldId) const;
  // "n<TAB>field name" per column, and an empty line to append to while
  // there are fewer than seven.
  std::vector<std::string> ColumnLines() const;
  bool IsAppendLine(int line) const { return line == settings_.columnCount; }
  // The column's field id (-1 for the append line or a field gone).
  int ColumnField(int line) const;
  // The column takes the field with its headings, width and alignment ('r'
  // for a number field); on the append line a column is added.
  void ChooseField(int line, int fieldId);
  // A Spacer Column at the line, the others move down; with seven columns
  // the refusal's string number. 0 when done.
  unsigned int InsertColumn(int line);
  // The line's column goes (on the append line the last one); with one
  // column the refusal's string number. 0 when done.
  unsigned int DeleteColumn(int line);
  void SetHeadings(int line, std::string top, std::string bottom);
  void SetAlignment(int line, char16_t letter);
  // A whole number 0-99 of at most three characters; false (nothing
  // stored) for any other text.
  bool SetWidthText(int line, std::string_view text);

  // ---- Resources shown
  // Resource indexes: those not in the list, and those it shows in order.
  std::vector<int> AvailableResources() const;
  std::vector<int> DisplayedResources() const;
  // "ID<TAB>description" and "n<TAB>ID<TAB>description".
  std::vector<std::string> AvailableLines() const;
  std::vector<std::string> DisplayedLines() const;
  void Add(int resource);
  void AddAll();
  // The displayed line's resource leaves the list.
  void Remove(int displayedLine);
  // An empty list: the sheet shows every resource.
  void RemoveAll();

 private:
  ColumnDef* Column(int line);
  ColumnDef FieldColumn(int fieldId) const;

  const CBrenmoDoc& document_;
  ResSheetSettings settings_;
};

}  // namespace quel
