/*
 * Holds the page's settings as text, list positions and ticks between Load, which copies them from
 * a grid, and Apply, which writes them to one. Load goes through the same setters as the user's
 * edits, with loading_ raised so that they neither mark the page changed nor refuse a scroll mode.
 * Labels, fields and loaded values share the order of the header's enums. Neither Load nor Apply
 * resets changed_, so the caller does that with ClearChanged.
 */
#include "companions/quelgrid/pages/behavior_page.h"

#include "companions/quelgrid/pages/page_apply.h"
#include "companions/quelgrid/pages/page_numbers.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/prompt.h"

namespace quel {

namespace {

constexpr int kScrollSmooth = 3;

}  // namespace

const char* BehaviorPageModel::NumberLabel(Number field) {
  // Indexed by the enum, so a new field needs its label at the same place; kNumberCount itself is
  // out of range.
  static const char* const labels[] = {"Scroll bar size:", "Virtual page size:"};
  return labels[field];
}

const char* BehaviorPageModel::ListLabel(List field) {
  static const char* const labels[] = {"Adjust last:",       "Focus rect:",          "Resize mode:",
                                       "Selection mode:",    "Scroll bar horizontal:", "Scroll bar vertical:",
                                       "Scroll bar style:"};
  return labels[field];
}

const char* BehaviorPageModel::CheckLabel(Check field) {
  static const char* const labels[] = {"Redraw", "Resizing rows", "Shows split bar", "Select by row/column"};
  return labels[field];
}

const std::vector<std::string>& BehaviorPageModel::ListTexts(List field) {
  static const std::vector<std::string> cells{"0 - None", "1 - Row", "2 - Column", "3 - Both"};
  static const std::vector<std::string> focus{"0 - None", "1 - Light", "2 - Heavy", "3 - Select"};
  static const std::vector<std::string> scroll{"0 - No scroll bar", "1 - Normal scroll", "2 - Scroll track",
                                               "3 - Scroll smooth"};
  static const std::vector<std::string> style{"0 - 3D", "1 - Flat", "2 - 3D Track"};
  switch (field) {
    case kFocusRect: return focus;
    case kScrollHBar:
    case kScrollVBar: return scroll;
    case kScrollBarStyle: return style;
    // Adjust last, resize mode and selection mode share the none, row, column, both list.
    default: return cells;
  }
}

void BehaviorPageModel::Load(const QuelGrid& grid) {
  // Kept for SetPosition, which reads the grid's current scroll bar setting later; the grid has to
  // outlive that use.
  grid_ = &grid;
  loading_ = true;
  SetText(kScrollBarSize, std::to_string(grid.ScrollBarSize()));
  SetText(kVirtualPageSize, std::to_string(grid.VirtualPageSize()));
  // Same order as List, because the loop below uses the index as the field.
  const std::int32_t positions[] = {grid.AdjustLast(), grid.FocusRect(),  grid.ResizeMode(),    grid.SelectMode(),
                                    grid.ScrollHBar(), grid.ScrollVBar(), grid.ScrollBarStyle()};
  for (int f = 0; f < kListCount; ++f) SetPosition(static_cast<List>(f), positions[f]);
  SetTicked(kRedraw, grid.Redraw());
  SetTicked(kResizingRows, grid.ResizingRows());
  SetTicked(kShowSplit, grid.ShowSplit());
  SetTicked(kSelectByRowCol, grid.SelectByRowCol());
  loading_ = false;
}

void BehaviorPageModel::SetText(Number field, const std::string& text) {
  numbers_[field] = text;
  // Text that is no number is still kept and shown, but does not count as a change.
  if (!loading_ && IsPageCount(text)) changed_ = true;
}

bool BehaviorPageModel::Refused(Number field) const { return !PageWhole16(numbers_[field]).has_value(); }

void BehaviorPageModel::SetPosition(List field, int position) {
  lists_[field] = position;
  if (loading_) return;
  changed_ = true;
  if (field != kScrollVBar || position != kScrollSmooth) return;
  // The refused 3 is replaced before the prompt opens, by the grid's value or by 1 when no grid
  // was loaded. Without a prompt the field goes back silently.
  lists_[field] = grid_ != nullptr ? grid_->ScrollVBar() : 1;
  if (prompt_ == nullptr) return;
  PromptRequest warning;
  warning.text = "The scroll smooth is not available for vertical scroll bar.";
  warning.caption = "QuelGrid";
  warning.icon = PromptIcon::Warning;
  prompt_->Ask(warning);
}

void BehaviorPageModel::SetTicked(Check field, bool ticked) {
  checks_[field] = ticked;
  if (!loading_) changed_ = true;
}

void BehaviorPageModel::Apply(QuelGrid& grid) const {
  // A number that does not fit is skipped, and the grid keeps the size it has.
  if (const auto size = PageWhole16(numbers_[kScrollBarSize])) {
    AssignPageValue([&] { grid.SetScrollBarSize(static_cast<std::int16_t>(*size)); });
  }
  if (const auto page = PageWhole16(numbers_[kVirtualPageSize])) {
    AssignPageValue([&] { grid.SetVirtualPageSize(static_cast<std::int16_t>(*page)); });
  }
  AssignPageValue([&] { grid.SetAdjustLast(lists_[kAdjustLast]); });
  AssignPageValue([&] { grid.SetFocusRect(lists_[kFocusRect]); });
  AssignPageValue([&] { grid.SetResizeMode(lists_[kResizeMode]); });
  AssignPageValue([&] { grid.SetSelectMode(lists_[kSelectMode]); });
  AssignPageValue([&] { grid.SetScrollHBar(lists_[kScrollHBar]); });
  AssignPageValue([&] { grid.SetScrollVBar(lists_[kScrollVBar]); });
  AssignPageValue([&] { grid.SetScrollBarStyle(lists_[kScrollBarStyle]); });
  AssignPageValue([&] { grid.SetRedraw(checks_[kRedraw]); });
  AssignPageValue([&] { grid.SetResizingRows(checks_[kResizingRows]); });
  AssignPageValue([&] { grid.SetShowSplit(checks_[kShowSplit]); });
  // After the selection mode, so that the grid's rule between the two settles it.
  AssignPageValue([&] { grid.SetSelectByRowCol(checks_[kSelectByRowCol]); });
}

}  // namespace quel
