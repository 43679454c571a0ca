#pragma once
// The pictures of the user guide: which command opens each window or dialog
// it shows, and the file the picture is written to in the guide's folder.
#include <vector>

namespace quel {

struct GuideShot {
  const char* file;  // the picture's file name, as the guide's pages name it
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
};

// In the order they are taken: the main window first, the result windows last.
const std::vector<GuideShot>& GuideShots();

}  // namespace quel
