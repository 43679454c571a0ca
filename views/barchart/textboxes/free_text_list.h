#pragma once
// Edit > List Pictures and Text Boxes on the Gantt view: a session over the
// view's boxes in which deleting and editing change the view at once; OK
// makes the whole session one undo step, Cancel puts every box back as it
// was.
#include <memory>
#include <string>
#include <vector>

#include "views/barchart/textboxes/barchart_text_box_commands.h"

namespace quel {

class CFreeTextItem;
class CUndoLoadBarchartView;

inline constexpr int kListFreeTextsCommand = 33204;

// One line per box in list order: a text box's text, a picture "picture n"
// counted among the pictures.
std::vector<std::string> FreeTextListLines(const std::vector<CFreeTextItem>& items);

class FreeTextListSession {
 public:
  explicit FreeTextListSession(CViewBarchart& view);
  // Unfinished: as Cancel.
  ~FreeTextListSession();
  FreeTextListSession(const FreeTextListSession&) = delete;
  FreeTextListSession& operator=(const FreeTextListSession&) = delete;

  int Count() const;
  std::vector<std::string> Lines() const;
  // Deletes the box at `position`; the line to select after it (-1 none).
  int Delete(int position);
  // The box's settings sheet; true on OK with the box changed.
  bool Edit(int position, const FreeTextPropertiesDialog& dialog);
  // OK keeps the changes as one step; Cancel restores the boxes.
  void Finish(bool ok);

 private:
  CViewBarchart& view_;
  std::vector<CFreeTextItem> before_;
  int selectedBefore_ = -1;
  std::unique_ptr<CUndoLoadBarchartView> record_;
  bool finished_ = false;
};

}  // namespace quel
