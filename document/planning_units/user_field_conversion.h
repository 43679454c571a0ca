#pragma once
// User fields of the date and duration kinds keep their values as decimal
// text; when the plan's periods change, each value is rewritten through the
// conversion of its kind.
#include <functional>

namespace quel {

class CTask;

// A date of either sense; a duration.
using UserDateConversion = std::function<int(int date, bool finish)>;
using UserDurationConversion = std::function<int(int duration)>;

// Rewrites the task's non-empty date values (a finish field in finish
// sense) and duration values; an empty conversion leaves its kind alone.
void ConvertUserFieldValues(CTask& task, const UserDateConversion& date, const UserDurationConversion& duration);

}  // namespace quel
