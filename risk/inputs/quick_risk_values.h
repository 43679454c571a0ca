#pragma once
// The three-point estimate a quick risk derives from a plan value, and the
// profile settings it reads at each creation (never cached, so a change in
// the options applies to the next quick risk at once).
#include <string>

namespace quel {

class Profile;

// The elements a quick risk can be made for.
enum class QuickRiskElement { TaskDuration, Assignment, SubResource };

struct QuickRiskPercents {
  double minimum = 75.0;
  double mostLikely = 100.0;
  double maximum = 125.0;
};

struct QuickRiskTriple {
  double minimum = 0.0;
  double mostLikely = 0.0;
  double maximum = 0.0;
};

// A duration quick risk asked for by the quick risk dialogs: the task, the
// distribution type (0 Triangle, 1 Uniform, 3 BetaPert or 10 Enhanced; any
// other keeps the risk's type), the multipliers of the remaining duration
// (fractions: 0.75 for 75 %), whether an existing risk may be overwritten,
// and notes (empty: keep the risk's notes).
struct QuickTaskRiskRequest {
  int task = -1;
  int type = 0;
  double minimum = 0.75;
  double mostLikely = 1.0;
  double maximum = 1.25;
  bool overwrite = false;
  std::string notes;
};

// "Risk" QuickRisk[Res|SubRes]{Min,ML,Max}Percent; 75, 100, 125 by default
// and without a profile.
QuickRiskPercents ReadQuickRiskPercents(const Profile* profile, QuickRiskElement element);
// "Options" AutoComplete3Pt, "TRUE" or "FALSE" compared without regard to
// case; on by default. Any other text counts as off.
bool ReadAutoComplete3Pt(const Profile* profile);

// The value times each factor. Durations (whole periods) are rounded by
// adding 0.5 and truncating toward zero; other values are kept. With
// `swapNegative` a negative value exchanges minimum and maximum.
QuickRiskTriple ScaleQuickRisk(double value, double minimumFactor, double mostLikelyFactor, double maximumFactor,
                               bool roundToPeriods, bool swapNegative);
// The quick risk of a value with the percentages (or the value three times
// when `usePercents` is off).
QuickRiskTriple QuickRiskFromPercents(double value, const QuickRiskPercents& percents, bool usePercents,
                                      bool roundToPeriods, bool swapNegative);

}  // namespace quel
