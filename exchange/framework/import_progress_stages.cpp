/*
 * Keeps the numbers and texts of a two-bar progress display. LoadStages fills the stage table and
 * resets both bars, and the step methods then look a stage up by upper-cased name and move its
 * bar.
 */
#include "exchange/framework/import_progress_stages.h"

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "exchange/string_ids.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
void ImportProgressStages::LoadStages(const CXmlNodeWrapper& root) {
  stages_.clear();
  stageBar_ = {};
  itemBar_ = {};
  stageText_.clear();
  itemText_.clear();
  title_ = root.GetChildText("Title");
  const CXmlNodeListWrapper items = root.SelectNodes("Items/Item");
  // Counts the Item elements, not the map entries, so a repeated name counts each time.
  stageCount_ = items.GetCount();
  for (int i = 0; i < stageCount_; ++i) {
    const CXmlNodeWrapper item = items.GetItem(i);
    stages_[MakeUpper(item.GetChildText("Name"))] = Stage{0, ParseIntPrefix(item.GetChildText("Count"))};
  }
}

ImportProgressStages::Stage* ImportProgressStages::Find(std::string_view name) {
  const auto found = stages_.find(MakeUpper(name));
  return found == stages_.end() ? nullptr : &found->second;
}

bool ImportProgressStages::StepStage(std::string_view name, std::string_view caption) {
  if (Find(name) == nullptr) return false;
  if (stageBar_.position == 0) stageBar_.upper = stageCount_;
  ++stageBar_.position;
  stageText_ = caption;
  return true;
}

bool ImportProgressStages::StepItem(std::string_view name, std::string_view caption) {
  Stage* stage = Find(name);
  if (stage == nullptr) return false;
  // The range is taken at the stage's first step only, so SetStageCount has to come before it to
  // reach the bar; the text below reads the count anew at each step.
  if (stage->position == 0) itemBar_.upper = stage->count;
  ++stage->position;
  itemBar_.position = stage->position;
  itemText_ = Format(LoadResString(kStrItemStep), stage->position, stage->count, caption);
  return true;
}

bool ImportProgressStages::SetStageCount(std::string_view name, int count) {
  Stage* stage = Find(name);
  if (stage == nullptr) return false;
  stage->count = count;
  return true;
}

void ImportProgressStages::SkipItem(std::string_view name) {
  // The skipped item shows up in the next step: after two steps and one skip, StepItem reports
  // position 4.
  if (Stage* stage = Find(name)) ++stage->position;
}

}  // namespace quel
