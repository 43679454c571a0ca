/*
 * Wraps late-bound calls so that a failed call becomes an exception and a result comes back as a
 * plain C++ type. MspGet, MspCall and MspPut all pass through one throwing helper, and the typed
 * readers build on MspGet. A refused call throws, but a value that cannot be converted does not.
 */
#include "companions/msp_addin/schedule_checker/msp_calls.h"

#include <cmath>
#include <stdexcept>

#include "platform/automation/change_type.h"

namespace quel {
namespace {

Variant CallOrThrowOnMsp(Dispatch& object, std::string_view member, InvokeKind kind, std::vector<Variant> args) {
  InvokeResult result = CallMember(object, member, kind, std::move(args));
  // The object's own description is preferred; a missing or empty one is replaced by a text naming
  // the member.
  if (Failed(result.hr))
    throw std::runtime_error(result.error && !result.error->description.empty()
                                 ? result.error->description
                                 : "Microsoft Project refused " + std::string(member) + ".");
  return result.value;
}

// A failed conversion gives an empty Variant, so the typed readers return whatever that reads as,
// and callers cannot tell it from a real value.
Variant Converted(const Variant& value, VarType type) {
  Variant converted;
  if (Failed(ChangeType(converted, value.Deref(), type))) return {};
  return converted;
}

}  // namespace

Variant MspGet(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return CallOrThrowOnMsp(object, member, InvokeKind::PropertyGet, std::move(args));
}

Variant MspCall(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return CallOrThrowOnMsp(object, member, InvokeKind::Method, std::move(args));
}

void MspPut(Dispatch& object, std::string_view member, Variant value) {
  CallOrThrowOnMsp(object, member, InvokeKind::PropertyPut, {std::move(value)});
}

std::string MspText(Dispatch& object, std::string_view member) {
  return Converted(MspGet(object, member), VT_BSTR).TextValue();
}

long MspLong(Dispatch& object, std::string_view member) {
  return static_cast<long>(Converted(MspGet(object, member), VT_I4).IntValue());
}

double MspNumber(Dispatch& object, std::string_view member) {
  return Converted(MspGet(object, member), VT_R8).RealValue();
}

bool MspBool(Dispatch& object, std::string_view member) {
  return Converted(MspGet(object, member), VT_BOOL).BoolValue();
}

std::optional<double> MspDate(Dispatch& object, std::string_view member) {
  const Variant value = MspGet(object, member);
  // The type is tested, not converted, so a text such as "NA" gives none and a text that looks
  // like a date is not taken for one.
  if (value.Deref().BaseType() != VT_DATE) return std::nullopt;
  return value.Deref().RealValue();
}

Ref<Dispatch> MspObjectOf(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  const Variant value = MspGet(object, member, std::move(args));
  return value.Deref().ObjectRef();
}

// On a Monday-to-Friday calendar, a Sunday at 10:00 steps to Saturday 10:00 and then returns
// Friday 10:00.
double MspWorkingDayAtOrBefore(Dispatch& application, double date) {
  // Ten years back at most: a calendar without any working day ends the search.
  for (int step = 0; step < 3660; ++step) {
    const double day = std::floor(date);
    // Measures midnight to midnight, so the time of day in `date` does not affect whether its day
    // counts as working.
    const Variant minutes = MspCall(application, "DateDifference", {Variant::Date(day), Variant::Date(day + 1)});
    if (minutes.Deref().IntValue() > 0) return date;
    date -= 1;
  }
  // Reached when no tried day had working time; the result then lies 3660 days before the date
  // given.
  return date;
}

long MspCollectionCount(Dispatch& collection) { return MspLong(collection, "Count"); }

Ref<Dispatch> MspItem(Dispatch& collection, long position) {
  return MspObjectOf(collection, "Item", {Variant::I4(static_cast<std::int32_t>(position))});
}

}  // namespace quel
