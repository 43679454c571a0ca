#pragma once
// What the resource figures of a summary ask of their caller: the weight of
// a child task under the weighted mean (the formula's weight expression
// evaluated for that child).
namespace quel {

// Quantity letters of CBrenmoDoc::GetTaskResourceFigure.
inline constexpr char kFigureActual = 'a';
inline constexpr char kFigureBudget = 'b';
inline constexpr char kFigureEarned = 'e';
inline constexpr char kFigureRemaining = 'r';
inline constexpr char kFigureTotal = 't';
inline constexpr char kFigureAmount = 'u';

// Sub-resource modes.
inline constexpr int kFigureResourceOnly = 0;
inline constexpr int kFigureWithSubResourceShares = 1;
inline constexpr int kFigureSummaryResources = 2;

class ITaskFigureWeight {
 public:
  virtual ~ITaskFigureWeight() = default;
  virtual double GetTaskWeight(int task) const = 0;
};

}  // namespace quel
