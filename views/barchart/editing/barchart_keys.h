#pragma once
// The keys the Gantt view handles itself, apart from the window system's
// codes.
namespace quel {

enum class BarchartKey {
  Other,
  Shift,
  Control,
  Alt,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Home,
  End,
  Tab,
  Enter,
  F2,
  Delete,
};

// The scroll bar codes: line and page left (up) or right (down), and the
// thumb dragged to a position.
enum ScrollCode : int { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbTrack = 5 };

// How MoveToCell changes the selection.
enum class CellMove : int { New = 0, Extend = 1, Add = 2, Toggle = 3 };

}  // namespace quel
