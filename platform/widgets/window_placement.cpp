/*
 * Keeps window places and grid column widths in the profile and works out where a restored window
 * goes. Each window or grid has a section named after it, built by one helper for reading and
 * writing, so both sides meet on the same keys. ReadWindowPosition gives -1 for a missing edge,
 * and PlaceRestoredWindow relies on that mark to tell a complete rectangle from a partial one. The
 * placement functions only compute; moving the window is left to the caller.
 */
#include "platform/widgets/window_placement.h"

#include <string>

#include "platform/profile/profile.h"

namespace quel {
namespace {

std::string WindowSection(std::string_view windowName) {
  return "WindowPositions\\" + std::string(windowName);
}

std::string GridSection(std::string_view gridName) { return "GridSettings\\" + std::string(gridName); }

// Columns count from 0, so the first width is under "ColWidth0". A width belongs to a position in
// the grid, not to a column's title.
std::string ColumnKey(std::size_t column) { return "ColWidth" + std::to_string(column); }

}  // namespace

StoredWindowPosition ReadWindowPosition(const Profile& profile, std::string_view windowName) {
  const std::string section = WindowSection(windowName);
  StoredWindowPosition stored;
  stored.rect.left = profile.GetProfileInt(section, "WndPosLeft", -1);
  stored.rect.top = profile.GetProfileInt(section, "WndPosTop", -1);
  stored.rect.right = profile.GetProfileInt(section, "WndPosRight", -1);
  stored.rect.bottom = profile.GetProfileInt(section, "WndPosBottom", -1);
  stored.maximised = profile.GetProfileInt(section, "WndMaximised", 0) != 0;
  return stored;
}

bool WriteWindowPosition(Profile& profile, std::string_view windowName, const WindowRect& rect, bool maximised) {
  const std::string section = WindowSection(windowName);
  bool ok = profile.WriteProfileInt(section, "WndPosLeft", rect.left);
  // The write stands before `&& ok` so that one failure does not keep the later values from being
  // written; the result is true only when all five writes succeed.
  ok = profile.WriteProfileInt(section, "WndPosTop", rect.top) && ok;
  ok = profile.WriteProfileInt(section, "WndPosRight", rect.right) && ok;
  ok = profile.WriteProfileInt(section, "WndPosBottom", rect.bottom) && ok;
  return profile.WriteProfileInt(section, "WndMaximised", maximised ? 1 : 0) && ok;
}

WindowPlacement PlaceRestoredWindow(const StoredWindowPosition& stored, const WindowRect& monitor, bool resize) {
  WindowPlacement placement;
  // Maximised wins over the edges, which are then neither tested nor returned.
  if (stored.maximised) {
    placement.kind = WindowPlacement::Kind::maximise;
    return placement;
  }
  const WindowRect& r = stored.rect;
  const bool complete = r.left != -1 && r.top != -1 && r.right != -1 && r.bottom != -1;
  // On a monitor of 1920 by 1080 from 0, 0 a right edge of 1930 fails this test and the window is
  // centred, while a left edge of -200 passes.
  if (complete && r.right <= monitor.right && r.bottom <= monitor.bottom) {
    placement.kind = WindowPlacement::Kind::useStored;
    placement.rect = r;
    return placement;
  }
  placement.kind = WindowPlacement::Kind::centre;
  if (resize) {
    // Whole pixels, the products truncated.
    placement.width = static_cast<int>(static_cast<long long>(monitor.Width()) * 9 / 10);
    // The product is formed in long long so that it cannot overflow; a height of 1080 gives 972.
    placement.height = static_cast<int>(static_cast<long long>(monitor.Height()) * 9 / 10);
  }
  return placement;
}

WindowRect CentredShareOf(const WindowRect& area, int percent) {
  const int width = static_cast<int>(static_cast<long long>(area.Width()) * percent / 100);
  const int height = static_cast<int>(static_cast<long long>(area.Height()) * percent / 100);
  // Half of what the share leaves free goes before it: 75 per cent of 0, 0, 1000, 800 is 750 by
  // 600, placed at 125, 100, 875, 700.
  const int left = area.left + (area.Width() - width) / 2;
  const int top = area.top + (area.Height() - height) / 2;
  return WindowRect{left, top, left + width, top + height};
}

std::vector<std::optional<int>> ReadGridColumnWidths(const Profile& profile, std::string_view gridName,
                                                     int columnCount) {
  const std::string section = GridSection(gridName);
  std::vector<std::optional<int>> widths;
  for (int column = 0; column < columnCount; ++column) {
    const int width = profile.GetProfileInt(section, ColumnKey(static_cast<std::size_t>(column)), -1);
    // A column without a usable width still adds an entry, so that index and column number stay
    // the same.
    widths.push_back(width >= 0 ? std::optional<int>(width) : std::nullopt);
  }
  return widths;
}

bool WriteGridColumnWidths(Profile& profile, std::string_view gridName, const std::vector<int>& widths) {
  const std::string section = GridSection(gridName);
  bool ok = true;
  for (std::size_t column = 0; column < widths.size(); ++column) {
    ok = profile.WriteProfileInt(section, ColumnKey(column), widths[column]) && ok;
  }
  return ok;
}

int GetProfileSectionValueCount(const Profile& profile, std::string_view section, int& longestValueSize) {
  longestValueSize = profile.GetLongestValueSize(section);
  return profile.GetValueCount(section);
}

int GetDebugOption(const Profile& profile) { return profile.GetProfileInt("Options", "Debug", 0); }

}  // namespace quel
