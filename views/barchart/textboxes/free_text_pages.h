#pragma once
// The engine half of the text box's and the picture's settings pages: the
// font the Font... button edits, and the anchors and size of the Size and
// Position page, with the check that an anchor task shows in the view.
#include <string>

#include "core/colour_ref.h"

namespace quel {

class CFreeTextItem;
class CViewBarchart;

// The box's text font as the font dialog shows it (sizes in points at the
// screen's 96 pixels an inch).
struct FreeTextFont {
  std::string face;
  int pointSize = 8;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  ColourRef colour = 0;

  static FreeTextFont FromItem(const CFreeTextItem& item);
  void ApplyTo(CFreeTextItem& item) const;
};

// Both anchors (from the page, or from a task by its ID; the horizontal one
// at the task's start, centre or finish) and the box's size. A picture's
// page adds the aspect lock and Reset Dimensions.
struct FreeTextPosition {
  bool vertFromPage = true;
  std::string vertTaskId;
  bool horizFromPage = true;
  std::string horizTaskId;
  int horizAlign = 2;
  int height = 0;
  int width = 0;
  bool lockAspectRatio = true;
  int insertedHeight = 0;
  int insertedWidth = 0;

  static FreeTextPosition FromItem(const CFreeTextItem& item);
  // Writes the anchors (a task anchor keeps its offset; its cached index is
  // found again by ID) and the size.
  void ApplyTo(CFreeTextItem& item) const;
  void ResetDimensions() {
    height = insertedHeight;
    width = insertedWidth;
  }
};

// True when a task of that ID shows in the view's rows; a box anchored to
// a task that does not show is not drawn.
bool AnchorTaskShown(const CViewBarchart& view, const std::string& taskId);

}  // namespace quel
