#pragma once
// The program's dialogs and the windows that open like them: which command
// opens each, and, for those the user guide shows, the file its picture is
// written to in the guide's folder. The guide's pictures and the check that
// every dialog fits a small screen both walk this one table.
#include <vector>

namespace quel {

struct GuideShot {
  // The picture's file name, as the guide's pages name it; null for a
  // dialog the guide does not show.
  const char* file;
  int command;       // the command that opens it; 0 for the main window as it stands
  // A modal dialog is taken as it opens; otherwise the top-level window the
  // command opened is taken.
  bool modal = true;
  // The size a window is given before it is taken, where its own is too
  // small to show its contents (the result windows); 0 keeps its size.
  int width = 0;
  int height = 0;
  // The dialog that follows the first once it is closed (a question before
  // its window), taken too; null when none.
  const char* then = nullptr;
  // Closed with OK rather than Cancel, for a picture of what it makes,
  // after ticking the check box of this text (null: none).
  bool accept = false;
  const char* tick = nullptr;
  // The user may resize it (the one taken last when another follows).
  bool resizable = false;
  // The Gantt chart rows selected before the command, for the commands that
  // work on the chosen tasks; -1 keeps the selection as it stands.
  int row = -1;
  int lastRow = -1;
  // The pane of the showing sheet made the active view first, for the
  // dialogs of another view than the chart; -1 keeps the active view.
  int pane = -1;
};

// In the order they are taken: the main window first, the result windows last.
// A sheet inserted last changes the plan's window, so nothing follows it
// but the picture of that window.
const std::vector<GuideShot>& GuideShots();

}  // namespace quel
