/*
 * Writes project settings from automation arguments into the root element, and holds the lists of
 * built-in table and view names. Values are converted and checked before anything is stored, so a
 * refused value leaves its element as it was.
 */
#include "exchange/msproject/facade/msp_project_settings.h"

#include "exchange/msproject/facade/msp_object.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace {

// Position is the index in the argument list, counted from 0.
struct SummaryArgument {
  std::size_t position;
  std::string_view element;
};

constexpr SummaryArgument kTexts[] = {{1, "Title"},   {2, "Subject"},   {3, "Author"},
                                      {4, "Company"}, {5, "Manager"},   {15, "Category"}};

}  // namespace

// The date is the only argument that can be refused, so it is handled before the texts: a false
// return means that nothing was changed. Arguments left out keep their elements.
bool ApplyMspSummaryInfo(MspProjectData& project, const std::vector<Variant>& args, Variant& result) {
  XmlElement& root = project.File().Root();
  if (args.size() > 13 && IsGiven(args[13])) {
    Variant date;
    if (Failed(ChangeType(date, args[13].Deref(), VT_DATE))) return false;
    const std::string text = FormatMspDateTime(date.RealValue());
    if (text.empty()) return false;
    SetChildText(root, "StatusDate", text);
  }
  for (const SummaryArgument& argument : kTexts)
    if (args.size() > argument.position && IsGiven(args[argument.position]))
      SetChildText(root, argument.element, ArgumentText(args[argument.position]));
  result = Variant::Bool(true);
  return true;
}

namespace {

// "HH:MM" (or a time of day as a date) as the file's "HH:MM:SS".
bool TimeOfDayText(const Variant& value, std::string& text) {
  const Variant& given = value.Deref();
  if (given.BaseType() == VT_BSTR) {
    const std::string& hhmm = given.TextValue();
    // Requires two characters on each side of the colon, so "8:00" is refused.
    if (hhmm.size() != 5 || hhmm[2] != ':') return false;
    text = hhmm + ":00";
    return true;
  }
  Variant date;
  if (Failed(ChangeType(date, given, VT_DATE))) return false;
  const std::string full = FormatMspDateTime(date.RealValue());
  if (full.size() < 19) return false;
  // In "2024-03-01T08:30:00" the time starts at index 11 and is 8 long, giving "08:30:00".
  text = full.substr(11, 8);
  return true;
}

}  // namespace

// The return value tells whether the id is known here, and valid whether the value was accepted.
// MspProjectObject carries on with its own switch only after false.
bool PutMspProjectSetting(MspProjectData& project, long id, const Variant& value, bool& valid) {
  XmlElement& root = project.File().Root();
  valid = true;
  const auto integerIn = [&](std::string_view element, long low, long high, long offset) {
    // The default lies just below the range, so an argument that gives no number is refused.
    const long number = ArgumentInteger(value, low - 1);
    valid = number >= low && number <= high;
    if (valid) SetChildText(root, element, std::to_string(number + offset));
    return true;
  };
  switch (id) {
    case 0: SetChildText(root, "Name", ArgumentText(value)); return true;
    case 7: {
      Variant date;
      valid = Succeeded(ChangeType(date, value.Deref(), VT_DATE)) && !FormatMspDateTime(date.RealValue()).empty();
      if (valid) SetChildText(root, "StartDate", FormatMspDateTime(date.RealValue()));
      return true;
    }
    case 5115:
    case 5123: {
      std::string text;
      valid = TimeOfDayText(value, text);
      if (valid) SetChildText(root, id == 5115 ? "DefaultStartTime" : "DefaultFinishTime", text);
      return true;
    }
    case 5101: SetChildText(root, "CurrencySymbol", ArgumentText(value)); return true;
    case 5102: return integerIn("CurrencySymbolPosition", 0, 3, 0);
    case 5103: return integerIn("CurrencyDigits", 0, 6, 0);
    case 5107: return integerIn("CriticalSlackLimit", -1000000, 1000000, 0);
    // The object model counts week days from 1 (Sunday), the file from 0.
    case 5126: return integerIn("WeekStartDay", 1, 7, -1);
    case 5127: return integerIn("FYStartDate", 1, 12, 0);
    // Kept beside the document and not in its XML; a second put replaces the first.
    case 5114: project.KeptSettings()[id] = ArgumentInteger(value, 0); return true;
    default: return false;
  }
}

// Names must match exactly, case included.
bool IsBuiltInMspTable(std::string_view name) {
  for (std::string_view table : {"Entry", "Cost", "Schedule", "Summary", "Tracking", "Usage", "Variance", "Work"})
    if (table == name) return true;
  return false;
}

const std::vector<std::string_view>& BuiltInMspViews() {
  // Built on the first call and then shared, so the returned reference stays valid.
  static const std::vector<std::string_view> views{"Gantt Chart",   "Tracking Gantt", "Network Diagram",
                                                   "Task Usage",    "Calendar",       "Resource Sheet",
                                                   "Resource Usage"};
  return views;
}

bool IsBuiltInMspView(std::string_view name) {
  for (std::string_view view : BuiltInMspViews())
    if (view == name) return true;
  return false;
}

}  // namespace quel
