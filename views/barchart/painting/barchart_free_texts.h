#pragma once
// The chart's text boxes and pictures as one picture draws them: every
// item's anchors resolved against the plan and the view's rows (an item
// whose row task is not shown is left out), and each picture decoded once
// and kept while its bytes stay the same.
#include <string>
#include <vector>

#include "platform/drawing/dib.h"

namespace quel {

class BarchartRows;
class CFreeTextItem;
class FreeTextTasks;

class BarchartFreeTexts {
 public:
  // Resolves the anchors of every item (they are written back into the
  // items) and decodes the pictures that changed. The items must outlive
  // the drawing that follows.
  void Resolve(std::vector<CFreeTextItem>& items, const FreeTextTasks& tasks, const BarchartRows& rows);

  int Count() const { return static_cast<int>(shown_.size()); }
  const CFreeTextItem& Item(int index) const;
  // Whether the item shows: its row anchor is free or its task is shown.
  bool IsShown(int index) const { return shown_[static_cast<std::size_t>(index)] != 0; }
  // The item's decoded picture; null for a text box or an unreadable picture.
  const CDIB* Picture(int index) const;

 private:
  struct CachedPicture {
    std::string bytes;
    CDIB picture;
  };

  const std::vector<CFreeTextItem>* items_ = nullptr;
  std::vector<char> shown_;
  std::vector<CachedPicture> pictures_;
};

}  // namespace quel
