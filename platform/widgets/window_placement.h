#pragma once
// Where resizable windows and grid columns come back: the places and widths
// kept in the profile and the rule that keeps a restored window on screen.
#include <optional>
#include <string_view>
#include <vector>

namespace quel {

class Profile;

struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const WindowRect&) const = default;
};

// A window's stored place; edges are -1 when missing.
struct StoredWindowPosition {
  WindowRect rect{-1, -1, -1, -1};
  bool maximised = false;
};

StoredWindowPosition ReadWindowPosition(const Profile& profile, std::string_view windowName);
bool WriteWindowPosition(Profile& profile, std::string_view windowName, const WindowRect& rect, bool maximised);

// What to do with a window being restored.
struct WindowPlacement {
  enum class Kind { maximise, useStored, centre };
  Kind kind = Kind::centre;
  // useStored: the stored rectangle.
  WindowRect rect;
  // centre: the size to give the window first (90 % of the monitor), when
  // the resize flag asked for it.
  std::optional<int> width;
  std::optional<int> height;
};

// The stored place is used when it is complete and its right and bottom
// edges lie within the monitor (a left or top edge off the monitor is kept:
// such windows are still reachable); otherwise the window is centred over
// its owner, first sized to 90 % of the monitor when `resize` is set.
WindowPlacement PlaceRestoredWindow(const StoredWindowPosition& stored, const WindowRect& monitor, bool resize);

// The share (in per cent) of the area, centred on it: a window's first
// place when none is stored.
WindowRect CentredShareOf(const WindowRect& area, int percent);

// The stored width of each of `columnCount` columns; none where the value is
// missing or negative (the grid keeps its width there).
std::vector<std::optional<int>> ReadGridColumnWidths(const Profile& profile, std::string_view gridName,
                                                     int columnCount);
bool WriteGridColumnWidths(Profile& profile, std::string_view gridName, const std::vector<int>& widths);

// The number of values in a section and the size of its longest value in
// bytes; 0 and 0 when the section does not exist or cannot be read.
int GetProfileSectionValueCount(const Profile& profile, std::string_view section, int& longestValueSize);
// "Debug" of "Options", 0 when missing.
int GetDebugOption(const Profile& profile);

}  // namespace quel
