// Virtual mode: the grid holds one page of rows over a much longer list of
// records, slides it by a quarter page as the view nears its ends, centres it
// on a record made current far away, and has the host fill the rows entering.
#include <algorithm>
#include <cmath>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/live_redraw_pause.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

constexpr std::int32_t kDefaultVirtualMax = 1000000;
constexpr std::int32_t kScrollTrack = 2;
constexpr std::int32_t kNormalScroll = 1;

std::int16_t PageMark(std::int16_t pageSize, double share) {
  // Halves go to the even neighbour, as the default rounding does.
  return static_cast<std::int16_t>(std::nearbyint(pageSize * share));
}

}  // namespace

void QuelGrid::SetVirtualMax(std::int32_t count) {
  if (count >= 0) VirtualMax_ = count;
}

void QuelGrid::SetVirtualPageSize(std::int16_t size) {
  size = std::max<std::int16_t>(size, 0);
  VirtualPageSize_ = size;
  if (ScrollVBar_ == kScrollTrack) ScrollVBar_ = kNormalScroll;
  InitVirtualMode();
  if (size > 0) {
    if (!host_.IsDesignTime()) {
      Refresh();
    } else {
      RequestGridRepaint();
    }
  }
  Mark("VirtualPageSize");
}

void QuelGrid::InitVirtualMode() {
  VirtualOffset_ = 0;
  if (VirtualMax_ < 1) VirtualMax_ = kDefaultVirtualMax;
  VirtualLowMark_ = PageMark(VirtualPageSize_, 0.25);
  VirtualHighMark_ = PageMark(VirtualPageSize_, 0.75);
  if (VirtualPageSize_ > 0 && VirtualPageSize_ != rows_) {
    AddIn16Bits(VirtualPageSize_, fixedRows_);
    rows_ = VirtualPageSize_;
    SetRowCount();
  }
  layout_.SetFirstRow(fixedRows_);
  RecalcLayout();
}

void QuelGrid::RaisePopulateGrid(std::int32_t offset, std::int16_t startRow, std::int16_t endRow) {
  // Rows the host leaves unfilled (its handler failed) show empty, not the
  // records they held before.
  for (int r = startRow + fixedRows_; r <= endRow + fixedRows_ && r <= LastRowIndex; ++r) {
    for (GridCellRecord& cell : RowTable[static_cast<std::size_t>(r)].Cells) {
      cell.Text.clear();
      cell.Key.clear();
    }
  }
  LiveRedrawPause pause(LiveRedraw, Redraw_);
  try {
    host_.PopulateGrid(offset, startRow, endRow);
  } catch (...) {  // whatever the host throws, the page stays and the grid paints on
  }
}

void QuelGrid::GoToVirtualRow(std::int32_t record) {
  if (VirtualPageSize_ <= 0 || record < 0 || record >= VirtualMax_) return;
  const std::int32_t place = record - VirtualOffset_;
  if (place >= VirtualLowMark_ && place <= VirtualHighMark_) {
    VirtualCurRow = record + fixedRows_;
    CurRow = FocusRow = static_cast<std::int16_t>(place + fixedRows_);
  } else {
    // A record far away: the page is centred on it, kept inside the records.
    VirtualOffset_ = std::max(record - rows_ / 2, 0);
    if (VirtualOffset_ + rows_ > VirtualMax_) VirtualOffset_ = std::max(VirtualMax_ - rows_, 0);
    VirtualCurRow = record + fixedRows_;
    CurRow = FocusRow = static_cast<std::int16_t>(record + fixedRows_ - VirtualOffset_);
    RaisePopulateGrid(VirtualOffset_, 0, static_cast<std::int16_t>(rows_ - 1));
  }
  if (CurCol >= fixedCols_ && CurRow >= fixedRows_ && CurRow <= LastRowIndex && CurCol <= LastColIndex) {
    if (!EnsureVisibleInternal({CurRow, CurCol})) RequestGridRepaint();
  }
}

bool QuelGrid::ScrollVirtualPage(bool keepAbsolute) {
  if (VirtualPageSize_ <= 0) return false;
  bool slid = false;
  const auto pageBegin = RowTable.begin() + fixedRows_;
  const auto pageEnd = pageBegin + rows_;
  const auto moveCurrent = [&](int by) {
    if (CurRow >= 0) CurRow = static_cast<std::int16_t>(CurRow + by);
    if (FocusRow >= 0) FocusRow = static_cast<std::int16_t>(FocusRow + by);
    if (FocusRow >= 0) VirtualCurRow = FocusRow + VirtualOffset_;
  };
  std::int32_t top = layout_.FirstRow() - fixedRows_;
  // A view taller than a quarter page never brings its first row past the
  // high mark: it slides on as well once it shows the page's last row.
  const std::int32_t lastTop = layout_.FirstRowForLast(LayoutShape(), LastRowIndex) - fixedRows_;
  if (top > VirtualHighMark_ || (top >= lastTop && lastTop > 0)) {
    const std::int32_t left = VirtualMax_ - rows_ - VirtualOffset_;
    if (left > 0) {
      const auto shift = static_cast<std::int16_t>(std::min<std::int32_t>(left, VirtualLowMark_));
      // The rows move up; the ones freed at the end take the next records.
      std::rotate(pageBegin, pageBegin + shift, pageEnd);
      const std::int32_t old = VirtualOffset_;
      VirtualOffset_ += shift;
      RaisePopulateGrid(old + rows_, static_cast<std::int16_t>(rows_ - shift), static_cast<std::int16_t>(rows_ - 1));
      layout_.SetFirstRow(layout_.FirstRow() - shift);
      if (!keepAbsolute) moveCurrent(-shift);
      slid = true;
    }
  }
  top = layout_.FirstRow() - fixedRows_;
  if (!slid && top < VirtualLowMark_ && VirtualOffset_ > 0) {
    const std::int32_t back = rows_ - VirtualHighMark_;
    std::int32_t shift = back;
    if (VirtualOffset_ < back) {
      shift = VirtualOffset_;
      VirtualOffset_ = 0;
    } else {
      VirtualOffset_ -= back;
    }
    // The rows move down; the ones freed at the start take the records before.
    std::rotate(pageBegin, pageEnd - shift, pageEnd);
    RaisePopulateGrid(VirtualOffset_, 0, static_cast<std::int16_t>(shift - 1));
    layout_.SetFirstRow(layout_.FirstRow() + shift);
    slid = true;
    if (!keepAbsolute) {
      moveCurrent(shift);
      return slid;
    }
  }
  if (keepAbsolute && VirtualCurRow >= 0) {
    // The current cell stays on its record while that lies in the page.
    const std::int32_t place = VirtualCurRow - VirtualOffset_;
    if (place >= fixedRows_ && place < TotalRows) CurRow = FocusRow = static_cast<std::int16_t>(place);
  }
  return slid;
}

bool QuelGrid::FindVirtualCurrentRow() {
  if (VirtualCurRow < 0) return true;
  const std::int32_t place = VirtualCurRow - VirtualOffset_;
  if (place >= fixedRows_ && place < VirtualPageSize_ + fixedRows_) {
    CurRow = FocusRow = static_cast<std::int16_t>(place);
    return true;
  }
  // The view was scrolled away from the current record: the page goes back to it.
  if (editors_.Frame().Visible) {
    EndEdit();
    if (CurRow < 0 || CurCol < 0) return false;
  }
  GoToVirtualRow(VirtualCurRow - fixedRows_);
  return true;
}

void QuelGrid::AfterVerticalScroll() {
  if (ScrollVirtualPage(true)) RedrawView();
}

}  // namespace quel
