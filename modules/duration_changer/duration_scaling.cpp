/*
 * Reads the typed percentage, works out a task's scaled duration and applies it across a plan.
 * ScaleCalendarTasks switches automatic analysis off, walks the tasks, switches it on again and
 * asks for one analysis. Each step is guarded on its own, so a failed walk still leads to the
 * steps that restore and analyse the plan.
 */
#include "modules/duration_changer/duration_scaling.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "companions/common/locale_values.h"
#include "core/text.h"
#include "modules/common/automation_calls.h"

namespace quel::durations {
namespace {

constexpr std::int32_t kNormalTask = 0;
// Lifts an exact half over the tie: 5 × 0.5 = 2.5 would round to the even 2, but 2.501 rounds to
// 3.
constexpr double kTieBreak = 0.001;

std::string WithoutGroupSeparators(std::string_view text, const std::string& separator) {
  if (separator.empty()) return std::string(text);
  return ReplaceAll(std::string(text), separator, "");
}

// A failing call is passed over: the run goes on with the next step.
template <typename Step>
void IgnoringFailure(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

double FactorFromText(std::string_view text) {
  const std::string decimal = GetLocaleValue(kLocaleDecimalSymbol);
  const std::string thousands = GetLocaleValue(kLocaleThousandsSeparator);
  std::string number(Trim(std::string(text)));
  // Equal symbols must not be stripped, or the decimal symbol would go too. The stripping precedes
  // the point check because the point may be the thousands separator: "1.250,5" becomes "1250,5",
  // then "1250.5".
  if (thousands != decimal) number = WithoutGroupSeparators(number, thousands);
  if (!decimal.empty() && decimal != ".") {
    // The point means nothing in a locale that writes another symbol.
    if (number.find('.') != std::string::npos) return 0;
    number = ReplaceAll(number, decimal, ".");
  }
  // std::from_chars accepts a minus sign but no plus sign.
  if (!number.empty() && number.front() == '+') number.erase(0, 1);
  double value = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::general);
  // Reading has to reach the end of the text, so "120%" or "12 0" gives 0.
  if (number.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return 0;
  return value;
}

std::optional<std::int32_t> ScaledDuration(std::int32_t remaining, double factor) {
  // The default rounding mode sends halves to the even neighbour.
  const double scaled = std::nearbyint(static_cast<double>(remaining) * factor + kTieBreak);
  // The limits are compared as doubles before the cast, since casting a value outside the
  // integer's range is undefined.
  if (!std::isfinite(scaled) || scaled < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      scaled > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return static_cast<std::int32_t>(scaled);
}

void ScaleCalendarTasks(Dispatch& plan, const std::string& calendar, double factor) {
  IgnoringFailure([&] { PutValue(plan, "AutoTimeAnalyse", {Variant::Bool(false)}); });
  IgnoringFailure([&] {
    ForEachMember(*GetObjectValue(plan, "Tasks"), [&](Dispatch& task) {
      // This guard covers one task, so the walk goes on to the next; the outer one covers fetching
      // and walking the collection.
      IgnoringFailure([&] {
        if (GetLong(task, "TaskType") != kNormalTask) return;
        // A task without a calendar of its own is on none.
        const Ref<Dispatch> own = GetObjectValue(task, "Calendar");
        if (!own || GetText(*own, "Name") != calendar) return;
        const std::optional<std::int32_t> scaled = ScaledDuration(GetLong(task, "RemainingDuration"), factor);
        if (scaled) PutValue(task, "RemainingDuration", {Variant::I4(*scaled)});
      });
    });
  });
  IgnoringFailure([&] { PutValue(plan, "AutoTimeAnalyse", {Variant::Bool(true)}); });
  IgnoringFailure([&] { CallMethod(plan, "TimeAnalyse"); });
}

}  // namespace quel::durations
