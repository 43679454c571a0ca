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
  Insert,
  // Letters that mean something with Ctrl (the clipboard, a new task).
  C,
  X,
  V,
  I,
  // The numeric keypad's + and -.
  KeypadPlus,
  KeypadMinus,
};

// The repeat value a caller passes for a key that counts as held Shift.
inline constexpr int kKeyRepeatAsShift = 9999;

// The sub-units Ctrl+Left and Ctrl+Right nudge a task by at a zoom level:
// a sub-unit at the hours level or with `fine` (Shift held), else a day, a
// week or four weeks.
int KeyboardNudgeStep(int zoomLevel, int subUnitsPerDay, bool fine);

// The scroll bar codes: line and page left (up) or right (down), and the
// thumb dragged to a position.
enum ScrollCode : int { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbTrack = 5 };

// How MoveToCell changes the selection.
enum class CellMove : int { New = 0, Extend = 1, Add = 2, Toggle = 3 };

}  // namespace quel
