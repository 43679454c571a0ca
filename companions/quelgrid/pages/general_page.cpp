/*
 * Moves the grid's sizes, alignments, list settings and caption tick between a grid and the page's
 * fields, and can store the grid's settings as saved defaults. Load fills the fields through the
 * user's own setters with loading_ raised, so changed_ stays as it was. Each number that is
 * entered runs CaptionRule, which ties the caption to the fixed rows. Apply writes the numbers in
 * enum order, then the lists, and the caption last; it leaves changed_ set until ClearChanged.
 */
#include "companions/quelgrid/pages/general_page.h"

#include <limits>
#include <optional>
#include <vector>

#include "companions/quelgrid/pages/page_apply.h"
#include "companions/quelgrid/pages/page_numbers.h"
#include "companions/quelgrid/persist/grid_saved_defaults.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/prompt.h"

namespace quel {

namespace {

// These two fields keep all 32 bits; the rest go to the grid as 16-bit values.
bool IsGeneral32Bit(GeneralPageModel::Number field) {
  return field == GeneralPageModel::kDefaultTextAlign || field == GeneralPageModel::kDefaultTextAlignFixed;
}

std::optional<std::int32_t> GeneralValue(GeneralPageModel::Number field, const std::string& text) {
  if (IsGeneral32Bit(field)) return PageWhole(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  return PageWhole16(text);
}

}  // namespace

const char* GeneralPageModel::NumberLabel(Number field) {
  static const char* const labels[] = {"Rows:", "Cols:", "Fixed rows:", "Fixed cols:", "Default height:",
                                       "Default width:", "Grid line width:", "Opacity:", "Default height fixed:",
                                       "Default width fixed:", "Def. text align.:", "Def. text align. fixed:",
                                       "Picture brightness:"};
  return labels[field];
}

const char* GeneralPageModel::ListLabel(List field) {
  static const char* const labels[] = {"BorderStyle:", "Picture mode:", "Use mask:", "Grid lines:"};
  return labels[field];
}

const std::vector<std::string>& GeneralPageModel::ListTexts(List field) {
  static const std::vector<std::string> texts[] = {
      {"0 - None", "1 - Inset", "2 - Inset Thin"},
      {"0 - Default", "1 - Row", "2 - Column", "3 - Cell"},
      {"0 - No mask", "1 - Mask color", "2 - Top left pixel"},
      {"0 - None", "1 - Row", "2 - Column", "3 - Both"}};
  return texts[field];
}

void GeneralPageModel::Load(const QuelGrid& grid) {
  loading_ = true;
  // Same order as Number, since the loop turns the index into the field.
  const std::int32_t values[] = {grid.Rows(), grid.Cols(), grid.FixedRows(), grid.FixedCols(), grid.DefaultHeight(),
                                 grid.DefaultWidth(), grid.GridLineWidth(), grid.Opacity(), grid.DefaultHeightFixed(),
                                 grid.DefaultWidthFixed(), grid.DefaultTextAlign(), grid.DefaultTextAlignFixed(),
                                 grid.PictureBrightness()};
  for (int f = 0; f < kNumberCount; ++f) SetText(static_cast<Number>(f), std::to_string(values[f]));
  SetPosition(kBorderStyle, grid.BorderStyle());
  SetPosition(kPictureMode, grid.PictureMode());
  SetPosition(kUseMask, grid.UseMask());
  SetPosition(kGridLines, grid.GridLines());
  // Last, after the caption rule ran on every number: it shows the grid's value.
  SetCaptionTicked(grid.CaptionEnabled());
  loading_ = false;
}

void GeneralPageModel::SetText(Number field, const std::string& text) {
  numbers_[field] = text;
  // Text that is no number is kept and shown, but it neither marks the page changed nor touches
  // the caption.
  if (!IsPageCount(text)) return;
  if (!loading_) changed_ = true;
  CaptionRule();
}

void GeneralPageModel::CaptionRule() {
  // A caption needs a fixed row to stand in.
  if (LeadingPageNumber(numbers_[kFixedRows]) == 0) {
    // Going to 0 fixed rows unticks the caption for good: going back to 1 makes the box available
    // again but does not tick it.
    caption_ = false;
    captionEnabled_ = false;
  } else {
    captionEnabled_ = true;
  }
}

bool GeneralPageModel::Refused(Number field) const { return !GeneralValue(field, numbers_[field]).has_value(); }

void GeneralPageModel::SetPosition(List field, int position) {
  lists_[field] = position;
  if (!loading_) changed_ = true;
}

void GeneralPageModel::SetCaptionTicked(bool ticked) {
  // While loading, the grid's own value is shown even where the rule has the box disabled;
  // afterwards a disabled box stays unticked.
  caption_ = ticked && (captionEnabled_ || loading_);
  if (!loading_) changed_ = true;
}

void GeneralPageModel::Apply(QuelGrid& grid) const {
  // Enum order matters here: SetFixedRows and SetFixedCols are called after SetRows and SetCols.
  for (int f = 0; f < kNumberCount; ++f) {
    const auto field = static_cast<Number>(f);
    const std::optional<std::int32_t> value = GeneralValue(field, numbers_[field]);
    // A refused number is passed over, so the grid keeps its own value for that field.
    if (!value) continue;
    // Only the 16-bit fields may use this copy: an alignment of 262145 would shrink to 1 in it, so
    // the two alignments take the full value.
    const auto v16 = static_cast<std::int16_t>(*value);
    AssignPageValue([&] {
      switch (field) {
        case kRows: grid.SetRows(v16); break;
        case kCols: grid.SetCols(v16); break;
        case kFixedRows: grid.SetFixedRows(v16); break;
        case kFixedCols: grid.SetFixedCols(v16); break;
        case kDefaultHeight: grid.SetDefaultHeight(v16); break;
        case kDefaultWidth: grid.SetDefaultWidth(v16); break;
        case kGridLineWidth: grid.SetGridLineWidth(v16); break;
        case kOpacity: grid.SetOpacity(v16); break;
        case kDefaultHeightFixed: grid.SetDefaultHeightFixed(v16); break;
        case kDefaultWidthFixed: grid.SetDefaultWidthFixed(v16); break;
        case kDefaultTextAlign: grid.SetDefaultTextAlign(*value); break;
        case kDefaultTextAlignFixed: grid.SetDefaultTextAlignFixed(*value); break;
        case kPictureBrightness: grid.SetPictureBrightness(v16); break;
        case kNumberCount: break;
      }
    });
  }
  AssignPageValue([&] { grid.SetBorderStyle(lists_[kBorderStyle]); });
  AssignPageValue([&] { grid.SetPictureMode(lists_[kPictureMode]); });
  AssignPageValue([&] { grid.SetUseMask(lists_[kUseMask]); });
  AssignPageValue([&] { grid.SetGridLines(lists_[kGridLines]); });
  // After FixedRows, so that one apply can give the first fixed row and the caption.
  AssignPageValue([&] { grid.SetCaptionEnabled(caption_); });
}

void GeneralPageModel::SaveToRegistry(const QuelGrid& grid, ApplicationSettings& settings) const {
  // Saves what the grid holds now, not what the page shows. With unapplied edits the two can
  // differ, and the reminder then follows the save rather than stopping it.
  SaveGridDefaults(settings, grid);
  if (!changed_ || prompt_ == nullptr) return;
  PromptRequest reminder;
  reminder.text = "Apply changes before saving to the registry";
  reminder.caption = "QuelGrid - Save to registry";
  reminder.icon = PromptIcon::Information;
  prompt_->Ask(reminder);
}

}  // namespace quel
