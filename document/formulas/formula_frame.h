#pragma once
// One evaluation of a column for a task: the working copy of its tokens and
// what the operators and functions read (internal to the formula engine).
#include <array>
#include <string>

#include "document/formulas/formula_token.h"

namespace quel {

class CBrenmoDoc;
class CCalc;
class CTask;
class FormulaColumns;

struct FormulaFrame {
  CCalc& calc;
  CBrenmoDoc& document;
  FormulaColumns& sheet;
  const CTask& task;
  int taskIndex = -1;
  int column = 0;
  char mode = 'f';
  int unitsPerDay = 1;
  int axisLength = 0;
  int textSlotsUsed = 0;
  int count = 0;
  std::array<FormulaToken, kMaxFormulaTokens> tokens{};

  // The next free text slot, emptied; -1 when all are in use.
  int TakeTextSlot();
  std::u16string& Text(const FormulaToken& token);
  bool InAxis(double date) const { return date >= 0 && date <= axisLength; }
};

}  // namespace quel
