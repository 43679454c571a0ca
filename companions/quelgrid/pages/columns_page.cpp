/*
 * Edits a private copy of ten column-setting sets: Load parses them from the grid's text, and
 * Apply writes them back as text. A set is chosen first, then a column of it; settingIndex_ and
 * chosenColumn_ hold that choice, and Guard turns field edits away with a warning until both are
 * made. The field setters write straight into the chosen entry, and ChooseColumn uses the same
 * setters to fill the fields. A typed column count does nothing to the set before
 * ApplyColumnCount. changed_ tells of the user's edits, while columnsEdited_ decides whether Apply
 * writes the sets or an empty text.
 */
#include "companions/quelgrid/pages/columns_page.h"

#include <cmath>
#include <limits>

#include "companions/quelgrid/pages/page_numbers.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/prompt.h"

namespace quel {

namespace {

constexpr int kColumnSets = 10;
// Added to a style of 0 to 5 when the column is custom drawn, so 18 is style 2 with the custom box
// ticked.
constexpr std::int32_t kCustomDraw = 16;

bool IsColumn32Bit(ColumnsPageModel::TextField field) {
  return field == ColumnsPageModel::kTextAlign || field == ColumnsPageModel::kPicAlign;
}

bool IsColumnNumber(ColumnsPageModel::TextField field) {
  return field != ColumnsPageModel::kCaption && field != ColumnsPageModel::kSource &&
         field != ColumnsPageModel::kFormat;
}

std::optional<std::int32_t> ColumnFieldValue(ColumnsPageModel::TextField field, const std::string& text) {
  if (IsColumn32Bit(field)) {
    return PageWhole(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  }
  return PageWhole16(text);
}

}  // namespace

const std::vector<std::string>& ColumnsPageModel::ListTexts(ListField field) {
  static const std::vector<std::string> modes{"0 - CellFixed",         "1 - CheckBox",       "2 - CommandButton",
                                              "3 - TextBox",           "4 - ComboDropDownBox", "5 - ComboListBox",
                                              "6 - Custom",            "7 - PressButton"};
  static const std::vector<std::string> styles{"0 - CellFlat", "1 - CellInset", "2 - CellRaised",
                                               "3 - CellButton", "4 - CellBox", "5 - CellRoundBox"};
  return field == kMode ? modes : styles;
}

void ColumnsPageModel::Load(const QuelGrid& grid) {
  loading_ = true;
  // The text the grid keeps, or else the sets it holds now.
  const std::string text = grid.PropColumns().empty() ? grid.ColumnSettingsText() : grid.PropColumns();
  ReadColumnSettings(text, sets_);
  for (int k = 0; k < kColumnSets; ++k) {
    ColumnSettingSlot& set = sets_[static_cast<std::size_t>(k)];
    // An entry list shorter than its count is filled up with default entries, so that a listed
    // column has an entry to edit.
    if (set.Entries.size() < static_cast<std::size_t>(std::max<std::int16_t>(set.Count, 0))) {
      set.Entries.resize(static_cast<std::size_t>(set.Count));
    }
    // Sets that already hold columns have to be written back even if nothing is edited; otherwise
    // Apply would hand the grid an empty text.
    if (set.Count > 0) columnsEdited_ = true;
  }
  loading_ = false;
}

std::string ColumnsPageModel::ColumnsText() const { return columnsEdited_ ? WriteColumnSettings(sets_) : std::string(); }

void ColumnsPageModel::Apply(QuelGrid& grid) const { grid.SetPropColumns(ColumnsText()); }

void ColumnsPageModel::SetUpDown(int value) {
  value = std::clamp(value, 0, kColumnSets);
  // Once a set is shown, the up-down cannot go back to none; clearing the index text does that.
  if (!indexText_.empty() && value == 0) value = 1;
  upDown_ = value;
  if (indexText_.empty() && settingIndex_ < 0 && value == 0) return;
  if (value == settingIndex_ + 1) return;
  settingIndex_ = value - 1;
  indexText_ = std::to_string(settingIndex_);
  const ColumnSettingSlot& set = sets_[static_cast<std::size_t>(settingIndex_)];
  // colsText_ has to be set before FillColumnList, which takes the number of columns from it.
  colsText_ = std::to_string(set.Count);
  chosenColumn_ = -1;
  FillColumnList();
}

void ColumnsPageModel::TypeIndex(const std::string& text) {
  indexText_ = text;
  if (text.empty()) {
    // No set chosen: the page returns to where it started (the sets are kept).
    colsText_.clear();
    settingIndex_ = -1;
    columnList_.clear();
    chosenColumn_ = -1;
    upDown_ = 0;
    return;
  }
  double number = 0;
  const bool isIndex = ParseGridNumber(text, number) && number >= 0 && number < kColumnSets;
  if (isIndex && number == settingIndex_) return;
  // The up-down value is the index plus one, rounded: 2.4 gives 3 and so index 2, and 9.6 gives
  // 11, which is clamped to 10 and so index 9.
  if (isIndex) SetUpDown(static_cast<int>(std::nearbyint(number + 1)));
  // Rewritten from the up-down value, so a text that is no index, such as 12, gives way to the set
  // still chosen, or to empty if there is none.
  indexText_ = upDown_ - 1 < 0 ? std::string() : std::to_string(upDown_ - 1);
}

void ColumnsPageModel::IndexKeyUp() {
  if (upDown_ < kColumnSets) SetUpDown(upDown_ + 1);
  indexText_ = upDown_ - 1 < 0 ? std::string() : std::to_string(upDown_ - 1);
}

void ColumnsPageModel::IndexKeyDown() {
  if (upDown_ > 1) SetUpDown(upDown_ - 1);
  indexText_ = upDown_ - 1 < 0 ? std::string() : std::to_string(upDown_ - 1);
}

void ColumnsPageModel::Warn(const char* text) const {
  if (prompt_ == nullptr) return;
  PromptRequest warning;
  warning.text = text;
  warning.caption = "QuelGrid - Columns Property";
  warning.icon = PromptIcon::Warning;
  prompt_->Ask(warning);
}

bool ColumnsPageModel::Guard(bool columnField) {
  if (settingIndex_ < 0) {
    Warn("Please select an index first.");
    return false;
  }
  if (!columnField) return true;
  // Tests the typed count, not the one stored in the set, so a typed 0 blocks the column fields
  // even before it is applied.
  if (std::nearbyint(LeadingPageNumber(colsText_)) == 0) {
    Warn("There's no column for this index, please enter a number of columns.");
    return false;
  }
  if (chosenColumn_ < 0) {
    Warn("Please select a column to use for the settings.");
    return false;
  }
  return true;
}

// Points into the set's entry list, so the result is valid only until that list is resized or
// loaded again. Null means there is nothing to store into.
ColumnSettingEntry* ColumnsPageModel::ChosenItem() {
  if (settingIndex_ < 0 || chosenColumn_ < 0) return nullptr;
  ColumnSettingSlot& set = sets_[static_cast<std::size_t>(settingIndex_)];
  if (static_cast<std::size_t>(chosenColumn_) >= set.Entries.size()) return nullptr;
  return &set.Entries[static_cast<std::size_t>(chosenColumn_)];
}

void ColumnsPageModel::Edited() {
  columnsEdited_ = true;
  if (!loading_) changed_ = true;
}

void ColumnsPageModel::TypeCols(const std::string& text) {
  if (!Guard(false)) {
    colsText_.clear();
    return;
  }
  colsText_ = IsPageCount(text) ? text : "0";
  Edited();
}

void ColumnsPageModel::ApplyColumnCount(std::int16_t defaultWidth) {
  if (settingIndex_ < 0 || !IsPageCount(colsText_)) return;
  const std::optional<std::int32_t> count = PageWhole16(colsText_);
  if (!count) return;
  ColumnSettingSlot& set = sets_[static_cast<std::size_t>(settingIndex_)];
  // Entries beyond the old count are dropped first, so that columns removed earlier do not come
  // back: going from 4 to 2 leaves four entries, and going on to 3 keeps two of them and adds a
  // fresh one.
  const auto kept = std::min<std::size_t>(set.Entries.size(), static_cast<std::size_t>(std::max<std::int16_t>(set.Count, 0)));
  set.Entries.resize(kept);
  set.Count = static_cast<std::int16_t>(*count);
  while (set.Entries.size() < static_cast<std::size_t>(set.Count)) {
    ColumnSettingEntry added;
    added.Width = defaultWidth;
    set.Entries.push_back(added);
  }
  if (chosenColumn_ >= set.Count) chosenColumn_ = -1;
  FillColumnList();
}

void ColumnsPageModel::FillColumnList() {
  columnList_.clear();
  if (settingIndex_ < 0) return;
  const ColumnSettingSlot& set = sets_[static_cast<std::size_t>(settingIndex_)];
  // After a shrink the set can hold more entries than its count, so the count text limits the list
  // too.
  const auto shown = static_cast<std::size_t>(std::max(0.0, std::nearbyint(LeadingPageNumber(colsText_))));
  for (std::size_t c = 0; c < shown && c < set.Entries.size(); ++c) {
    const std::string& header = set.Entries[c].HeaderText;
    columnList_.push_back(header.empty() ? "Column #" + std::to_string(c) : header);
  }
}

void ColumnsPageModel::ChooseColumn(int entry) {
  chosenColumn_ = entry >= 0 && static_cast<std::size_t>(entry) < columnList_.size() ? entry : -1;
  if (!Guard(true)) return;
  const ColumnSettingEntry* chosen = ChosenItem();
  if (chosen == nullptr) return;
  // A copy, because the setters below write into this same entry while the fields are being
  // filled.
  const ColumnSettingEntry item = *chosen;
  loading_ = true;
  SetText(kCaption, item.HeaderText);
  SetText(kSource, item.ListSource);
  SetText(kMarginLeft, std::to_string(item.TextMarginLeft));
  SetText(kMarginRight, std::to_string(item.TextMarginRight));
  SetPosition(kMode, item.Mode);
  const bool custom = item.Style > 15;
  // XOR takes the 16 off again: 18 shows position 2 and a ticked custom box. SetPosition may store
  // the style with the previous column's tick, which SetTicked then puts right.
  SetPosition(kStyle, custom ? item.Style ^ kCustomDraw : item.Style);
  SetTicked(kCustom, custom);
  SetText(kFormat, item.Format);
  SetText(kTextAlign, std::to_string(item.TextAlignment));
  SetText(kPicAlign, std::to_string(item.PictureAlignment));
  SetText(kWidthPercent, std::to_string(item.WidthPercent));
  SetText(kWidth, std::to_string(item.Width));
  SetTicked(kDisable, item.Disabled);
  SetTicked(kHide, item.Hidden);
  SetTicked(kNoResize, item.FixedSize);
  loading_ = false;
}

bool ColumnsPageModel::Refused(TextField field) const {
  return IsColumnNumber(field) && !ColumnFieldValue(field, texts_[field]).has_value();
}

void ColumnsPageModel::SetText(TextField field, const std::string& text) {
  if (!Guard(true)) {
    texts_[field].clear();
    return;
  }
  // A word typed into a number field is stored as 0, while a number out of range stays visible and
  // leaves the entry alone.
  texts_[field] = IsColumnNumber(field) && !IsPageCount(text) ? "0" : text;
  ColumnSettingEntry* chosen = ChosenItem();
  if (chosen == nullptr) return;
  ColumnSettingEntry& item = *chosen;
  const std::optional<std::int32_t> value = ColumnFieldValue(field, texts_[field]);
  if (IsColumnNumber(field) && !value) return;  // refused: shown red, not stored
  const std::int32_t number = value.value_or(0);
  const auto number16 = static_cast<std::int16_t>(number);
  switch (field) {
    case kCaption: item.HeaderText = texts_[field]; break;
    case kSource: item.ListSource = texts_[field]; break;
    case kFormat: item.Format = texts_[field]; break;
    case kTextAlign: item.TextAlignment = number; break;
    case kPicAlign: item.PictureAlignment = number; break;
    case kMarginLeft: item.TextMarginLeft = number16; break;
    case kMarginRight: item.TextMarginRight = number16; break;
    case kWidthPercent: item.WidthPercent = number16; break;
    case kWidth: item.Width = number16; break;
    case kTextFieldCount: break;
  }
  // Judged from the entry, which holds both widths, so editing either one can raise or clear the
  // warning.
  if (field == kWidthPercent || field == kWidth) widthWarning_ = item.WidthPercent == 0 && item.Width == 0;
  Edited();
}

void ColumnsPageModel::SetPosition(ListField field, int position) {
  if (!Guard(true)) {
    lists_[field] = -1;
    return;
  }
  lists_[field] = position;
  ColumnSettingEntry* chosen = ChosenItem();
  if (chosen == nullptr) return;
  ColumnSettingEntry& item = *chosen;
  if (field == kMode) {
    item.Mode = position;
  } else {
    item.Style = position + (checks_[kCustom] ? kCustomDraw : 0);
  }
  Edited();
}

void ColumnsPageModel::SetTicked(CheckField field, bool ticked) {
  if (!Guard(true)) {
    checks_[field] = false;
    return;
  }
  checks_[field] = ticked;
  ColumnSettingEntry* chosen = ChosenItem();
  if (chosen == nullptr) return;
  ColumnSettingEntry& item = *chosen;
  switch (field) {
    case kDisable: item.Disabled = ticked; break;
    case kHide: item.Hidden = ticked; break;
    case kNoResize: item.FixedSize = ticked; break;
    case kCustom:
      // The old 16 is taken off before a new one is added, so ticking twice keeps 18 at 18 rather
      // than 34.
      if (item.Style > 15) item.Style ^= kCustomDraw;
      if (ticked) item.Style += kCustomDraw;
      break;
    case kCheckFieldCount: break;
  }
  Edited();
}

}  // namespace quel
