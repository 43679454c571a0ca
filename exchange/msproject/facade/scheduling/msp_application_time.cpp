// The Application's working-time members: DateAdd (5023), DateSubtract
// (5024) and DateDifference (5025) on a base calendar given by object or
// name (the project's calendar when none is given or none has the name),
// DurationFormat (5026) and the separators the user's numbers are written
// with (5190, 5191).
#include <cmath>

#include "core/text/user_locale.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/facade/scheduling/msp_working_time.h"
#include "exchange/msproject/facade/msp_values.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace {

// Looks for a base calendar of exactly that name, case included, and remembers the project's own
// calendar on the way as the fallback. A calendar that has the name but is not a base calendar is
// passed over. Null when neither is found.
const XmlElement* WorkingCalendarElement(const MspProjectFile& file, const std::string& name) {
  const XmlElement* calendars = file.Collection("Calendars");
  if (!calendars) return nullptr;
  const std::string projectUid(ChildText(file.Root(), "CalendarUID"));
  const XmlElement* project = nullptr;
  for (const XmlElement& calendar : calendars->children) {
    if (calendar.name != "Calendar") continue;
    if (!name.empty() && ChildText(calendar, "IsBaseCalendar") == "1" && ChildText(calendar, "Name") == name)
      return &calendar;
    if (ChildText(calendar, "UID") == projectUid) project = &calendar;
  }
  return project;
}

// The calendar argument's name: a calendar object's, or the text given.
std::string CalendarArgumentName(const Variant& argument) {
  if (!IsGiven(argument)) return {};
  const Variant& value = argument.Deref();
  if ((value.BaseType() == VT_DISPATCH || value.BaseType() == VT_UNKNOWN) && value.ObjectRef()) {
    // The object is asked by member name, so any automation object with a Name property will do. A
    // failed call gives an empty name, which leads to the project's calendar.
    const InvokeResult name = CallMember(*value.ObjectRef(), "Name", InvokeKind::PropertyGet);
    return Failed(name.hr) ? std::string() : name.value.TextValue();
  }
  return ArgumentText(argument);
}

// Leaves `date` untouched when the argument is missing or cannot be converted.
bool DateArgument(const Variant& argument, double& date) {
  Variant converted;
  if (!IsGiven(argument) || Failed(ChangeType(converted, argument.Deref(), VT_DATE))) return false;
  date = converted.RealValue();
  return true;
}

}  // namespace

// The separators and the duration text need no calendar and return early, before args[2] is read;
// the three date members share the code below.
HRESULT MspApplication::WorkingTime(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project;
  if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
  if (member.id == 5190 || member.id == 5191) {
    const UserLocale locale = UserLocale::FromEnvironment();
    result = Variant::Text(member.id == 5190 ? locale.thousandsSeparator : locale.decimalSymbol);
    return S_OK;
  }
  if (member.id == 5026) {
    const double minutes = ArgumentNumber(args[0], 0);
    // The format comes from the argument, else from the project's DurationFormat, else 7. With
    // format 7 and 480 minutes a day, 2400 minutes give "5 days".
    const long format = ArgumentInteger(args[1], static_cast<long>(project->ProjectInteger("DurationFormat", 7)));
    result = Variant::Text(FormatDurationText(minutes, static_cast<int>(format), project->Units()));
    return S_OK;
  }
  const XmlElement* element = WorkingCalendarElement(project->File(), CalendarArgumentName(args[2]));
  const XmlElement* calendars = project->File().Collection("Calendars");
  // Without a calendar element the default-constructed calendar is used, so the call goes on
  // instead of failing.
  const MspWorkingCalendar calendar = element && calendars ? MspWorkingCalendar(*calendars, *element) : MspWorkingCalendar();
  double start = 0;
  if (!DateArgument(args[0], start)) return Fail(kMspErrorArgument, "The argument value is not valid.");
  if (member.id == 5025) {
    double finish = 0;
    if (!DateArgument(args[1], finish)) return Fail(kMspErrorArgument, "The argument value is not valid.");
    // Rounded to whole minutes, because the result is an integer and the dates are fractions of a
    // day.
    result = Variant::I4(static_cast<std::int32_t>(std::lround(calendar.MinutesBetween(start, finish))));
    return S_OK;
  }
  Variant minutes;
  // Infinity and NaN convert without error, so they are refused here, before the calendar
  // arithmetic.
  if (!IsGiven(args[1]) || Failed(ChangeType(minutes, args[1].Deref(), VT_R8)) || !std::isfinite(minutes.RealValue()))
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  // Subtracting is adding the negated amount: 480 minutes under 5024 become -480, and a negative
  // argument there moves forward.
  const double signedMinutes = member.id == 5024 ? -minutes.RealValue() : minutes.RealValue();
  const std::optional<double> date = calendar.AddMinutes(start, signedMinutes);
  // No value comes back when the calendar offers no working time to count in.
  if (!date) return Fail(kMspErrorFailed, "The calendar has no working time.");
  result = Variant::Date(*date);
  return S_OK;
}

}  // namespace quel
