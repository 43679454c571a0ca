// The Application's members that edit one task or one base calendar:
// SetTaskField by the field's name, BaseCalendarEditDays.
#include <charconv>
#include <cstdio>
#include <optional>
#include <cmath>

#include "core/text.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/facade/msp_assignment_objects.h"
#include "exchange/msproject/facade/msp_calendars.h"
#include "exchange/msproject/facade/msp_field_texts.h"
#include "exchange/msproject/facade/msp_task_fields.h"

namespace quel {
namespace {

// A time of day as the file keeps it ("08:00:00"): from a date's fraction
// or a text "H:MM" or "HH:MM:SS"; false for anything else.
bool EditTimeOfDayText(const Variant& argument, std::string& text) {
  const Variant& given = argument.Deref();
  int minutes = 0;
  if (given.BaseType() == VT_DATE) {
    const double day = given.RealValue();
    // Rounds the date's fraction to the nearest minute, so 0.3333 gives 480 and the text
    // "08:00:00". The remainder turns a time that rounds up to 1440 into 0, which keeps the hour
    // below 24.
    minutes = static_cast<int>(std::lround((day - std::floor(day)) * 1440.0)) % 1440;
  } else {
    const std::string value = Trim(ArgumentText(given));
    int hours = -1;
    int mins = -1;
    const char* end = value.data() + value.size();
    auto [afterHours, hoursError] = std::from_chars(value.data(), end, hours);
    // The test for the end comes before the colon is read, so a bare "8" is refused without
    // reading past the text.
    if (hoursError != std::errc() || afterHours == end || *afterHours != ':') return false;
    auto [afterMinutes, minutesError] = std::from_chars(afterHours + 1, end, mins);
    // The distance counts the colon and exactly two characters of minutes, so "8:05" passes and
    // "8:5" does not.
    if (minutesError != std::errc() || afterMinutes - afterHours != 3) return false;
    if (afterMinutes != end && (std::string_view(afterMinutes, end) != ":00")) return false;
    if (hours < 0 || hours > 24 || mins < 0 || mins > 59 || (hours == 24 && mins != 0)) return false;
    // 24:00 is accepted as the end of the day and stored as 0 minutes, "00:00:00"; "17:30" becomes
    // 1050 and then "17:30:00".
    minutes = (hours * 60 + mins) % 1440;
  }
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:00", minutes / 60, minutes % 60);
  text = buffer;
  return true;
}

// An omitted date is valid and leaves `date` unset. NaN as the default lets an argument that is
// given but is not a number be refused.
bool EditDateArgument(const Variant& argument, std::optional<double>& date) {
  if (!IsGiven(argument)) return true;
  const double value = ArgumentNumber(argument, std::nan(""));
  if (!std::isfinite(value)) return false;
  date = value;
  return true;
}

}  // namespace

HRESULT MspApplication::SetTaskField(std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project = ActiveProject();
  if (IsGiven(args[5])) {
    // A project that is named must be found: clearing the pointer first keeps an unknown name from
    // falling back to the active project.
    project = nullptr;
    for (const auto& open : projects_)
      if (EqualsNoCase(open->Name(), ArgumentText(args[5]))) project = open;
  }
  if (!project) return Fail(kMspErrorFailed, "No project is open.");
  // The stand-in has no selection: the task is named by its ID.
  const int record = IsGiven(args[4]) ? project->TaskRecordOfId(ArgumentInteger(args[4], -1)) : -1;
  const std::string field = ArgumentText(args[0]);
  const std::string value = ArgumentText(args[1]);
  bool done = false;
  // Resource names are kept as assignment records and not in the task's own record, so they are
  // handled before the lookup of ordinary fields.
  if (record >= 0 && EqualsNoCase(field, "Resource Names")) {
    done = SetMspResourceNames(*project, record, value);
  } else if (const MspTaskField* info = FindMspTaskFieldByName(field); info && record >= 0) {
    done = SetTaskFieldText(project->TaskRecord(record), info->constant, value, project->Units());
  }
  if (!done) return Fail(kMspErrorArgument, "The argument value is not valid.");
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspApplication::BaseCalendarEditDays(std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project;
  if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
  MspCalendarDayEdit edit;
  edit.name = ArgumentText(args[0]);
  edit.weekDay = ArgumentInteger(args[3], 0);
  if (IsGiven(args[4])) edit.working = ArgumentBool(args[4], true);
  edit.makeDefault = ArgumentBool(args[11], false);
  bool valid = EditDateArgument(args[1], edit.start) && EditDateArgument(args[2], edit.end);
  // From1/To1 to From3/To3 come before Default, From4/To4 and From5/To5 after it.
  for (const std::size_t from : {5U, 7U, 9U, 12U, 14U}) {
    // A shift with neither end given is skipped and the next one takes its place in the list, so
    // giving shifts 1 and 3 yields two entries.
    if (!IsGiven(args[from]) && !IsGiven(args[from + 1])) continue;
    std::pair<std::string, std::string> shift;
    valid = valid && EditTimeOfDayText(args[from], shift.first) && EditTimeOfDayText(args[from + 1], shift.second);
    edit.shifts.push_back(std::move(shift));
  }
  // The edit is applied only after the dates and times have been read, so a bad one leaves the
  // calendar untouched.
  if (!valid || !EditMspBaseCalendarDays(project->File(), edit))
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  result = Variant::Bool(true);
  return S_OK;
}

}  // namespace quel
