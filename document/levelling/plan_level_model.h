#pragma once
// The engine half of the "Level Resources" dialog: its four pages' data
// (General, Resources, Priority, Suspend and Resume) as copies of the
// plan's levelling settings, the editing rules of the three suspend
// fields, and OK's write-back. Nothing reaches the plan before Ok().
#include <string>
#include <string_view>
#include <vector>

#include "model/sorting/sort_spec.h"

namespace quel {

class CBrenmoDoc;

// Item data of the explanatory lines of the Resources page.
inline constexpr int kLevelResourceLineNote = -2;

struct LevelResourceLine {
  std::string text;
  int data = kLevelResourceLineNote;  // the resource index, or the note mark
};

class PlanLevelModel {
 public:
  // Level Now mode: OK reads "Level Now" and needs a levelled resource.
  // Settings mode: the step-through choice is not offered.
  PlanLevelModel(CBrenmoDoc& plan, bool levelNow);

  CBrenmoDoc& Plan() { return plan_; }
  bool IsLevelNowMode() const { return levelNow_; }
  bool IsStepThroughEnabled() const { return levelNow_; }
  bool IsOkEnabled() const;

  // ---- General ----
  bool resetFirst = true;
  bool stepThrough = false;
  bool smoothing = true;

  // ---- Resources ----
  std::vector<LevelResourceLine> ResourceLines() const;

  // ---- Priority ----
  CSortSpec& WorkingSort() { return sort_; }
  // The name of each key's field, in key order.
  std::vector<std::string> PriorityLines() const;
  void RestoreDefaultPriority();

  // ---- Suspend and Resume ----
  bool splitAllowed = false;
  std::string maxSplitsText;
  std::string minWorkText;
  std::string maxNonWorkText;
  // While typing: "0" becomes "Unlimited".
  static std::string TypedUnlimited(std::string_view text);
  // On leaving each field: the text shown again.
  std::string LeaveMaxSplits(std::string_view text) const;
  std::string LeaveMinWork(std::string_view text) const;
  std::string LeaveMaxNonWork(std::string_view text) const;

  // The values OK stores for the texts.
  static int SplitsValue(std::string_view text);
  int DurationValue(std::string_view text) const;

  // Writes every page's data into the plan.
  void Ok();

 private:
  std::string UnlimitedOr(int value, bool duration) const;

  CBrenmoDoc& plan_;
  bool levelNow_;
  CSortSpec sort_;
};

}  // namespace quel
