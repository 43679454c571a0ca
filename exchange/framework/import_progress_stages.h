#pragma once
// The engine half of the staged import progress window: stages (projects,
// calendars, resources, tasks, ...) with their item counts come from a small
// XML document; each stage step moves the stage bar, each item step the item
// bar of its stage. The window shows the bars and texts kept here.
#include <map>
#include <string>
#include <string_view>

namespace quel {

class CXmlNodeWrapper;

class ImportProgressStages {
 public:
  struct Bar {
    int upper = 0;
    int position = 0;
  };

  // The title is the root's "Title" text; every "Items/Item" becomes a
  // stage named by its "Name" with its "Count" (not a number: 0). Names
  // compare without regard to case; a repeated name replaces the earlier
  // stage. Replaces what was loaded before.
  void LoadStages(const CXmlNodeWrapper& root);
  // False, with nothing changed, for a stage not loaded. The first stage
  // step sets the stage bar's range to the number of stages.
  bool StepStage(std::string_view name, std::string_view caption);
  // False for a stage not loaded. The stage's first item step sets the item
  // bar's range to its count; the item text is "(%d of %d) %s".
  bool StepItem(std::string_view name, std::string_view caption);
  bool SetStageCount(std::string_view name, int count);
  // Counts an item of the stage without touching the bars or texts.
  void SkipItem(std::string_view name);

  const std::string& GetTitle() const { return title_; }
  int GetStageCount() const { return stageCount_; }
  const Bar& GetStageBar() const { return stageBar_; }
  const Bar& GetItemBar() const { return itemBar_; }
  const std::string& GetStageText() const { return stageText_; }
  const std::string& GetItemText() const { return itemText_; }

 private:
  struct Stage {
    int position = 0;
    int count = 0;
  };
  Stage* Find(std::string_view name);

  std::string title_;
  int stageCount_ = 0;
  Bar stageBar_;
  Bar itemBar_;
  std::string stageText_;
  std::string itemText_;
  // By upper-cased name.
  std::map<std::string, Stage, std::less<>> stages_;
};

}  // namespace quel
