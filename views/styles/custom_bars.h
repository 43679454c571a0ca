#pragma once
// A custom bar: an extra bar the Gantt chart draws in the row of every task
// that meets a condition, from the date in one task field to the date in
// another, in its own style, with a symbol at each end and up to four field
// texts around it.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/shape_style.h"
#include "model/fields/field_name.h"

namespace quel {

class CTask;
class CTaskFields;
class CustomBarTaskValues;

class CCustomBars {
 public:
  // Field id meaning "no text".
  static constexpr int kNoTextField = 59;
  // `conditionField` meaning no field condition.
  static constexpr int kNoConditionField = -2;
  // `conditionOperator` meaning the flag test of the condition field.
  static constexpr int kFlagTest = -1;

  // The definition a plan makes: Start to Finish, purple, centre half.
  CCustomBars();
  // Read from the stored text form; never fails (missing fields read as 0,
  // empty texts and references, styles of zeros).
  explicit CCustomBars(std::string_view text);
  // Every field but `drawn`.
  CCustomBars(const CCustomBars& other);
  CCustomBars& operator=(const CCustomBars& other);
  void CopyFrom(const CCustomBars& other) { *this = other; }

  // The stored text form: eighteen fields joined by TAB. Field references are
  // resolved first when the plan's fields are given.
  std::string ToText(CTaskFields* fields = nullptr) const;
  // Reads the older version's text form into a definition made by the plan
  // constructor.
  void ReadVersion7Text(std::string_view text);

  // Whether the definition draws a bar for the task: its task-kind test
  // and its field condition, joined by And or Or (the second is not
  // evaluated when the first decides).
  bool AppliesToTask(const CustomBarTaskValues& values, const CTask& task) const;
  bool MatchesTaskKind(const CTask& task) const;
  bool MatchesCondition(const CustomBarTaskValues& values, const CTask& task) const;

  // Quarters of the row height from the row's top; negative is above it.
  int row = 3;
  CFieldName startField;
  CFieldName endField;
  std::string description;
  int topText = kNoTextField;
  int leftText = kNoTextField;
  int rightText = kNoTextField;
  int insideText = kNoTextField;
  // 1 drawn, 0 not.
  int display = 1;
  // 0 all, 1 normal, 2 milestone, 3 summary, 4 hammock, 5 monitor tasks.
  int taskKind = 0;
  // 0 And, 1 Or.
  int conditionJoin = 0;
  int conditionField = kNoConditionField;
  // 0 behind the task's bars, 1 in front.
  int inFront = 0;
  // Set while a drawing runs; not stored, not copied.
  int drawn = 0;
  // kFlagTest, or = > >= < <= <> contains (0-6).
  int conditionOperator = kFlagTest;
  std::string conditionValue;
  ShapeStyle bar;
  ShapeStyle startSymbol;
  ShapeStyle finishSymbol;

  // Equal stored fields (field references by their stored text).
  friend bool operator==(const CCustomBars& a, const CCustomBars& b) { return a.ToText() == b.ToText(); }
};

}  // namespace quel
