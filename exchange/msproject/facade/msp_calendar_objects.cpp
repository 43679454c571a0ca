/*
 * Presents the project's calendar records as automation objects: a collection of base calendars, a
 * calendar, its week days and exceptions, and their shifts. A calendar object keeps a record
 * position and reads the project on each call, while days and shifts are copies made when they are
 * requested and do not follow later edits. Week days are resolved through the chain of base
 * calendars down to the standard week, but exceptions come from the calendar alone. The functions
 * at the end offer the same resolution to other code, so both give the same answers.
 */
#include "exchange/msproject/facade/msp_calendar_objects.h"

#include <array>
#include <charconv>

#include "exchange/msproject/facade/msp_calendars.h"
#include "exchange/msproject/facade/msp_values.h"
#include "platform/automation/enum_variant.h"

namespace quel {
namespace {

// How deep base calendars may refer to base calendars (a file could name
// itself).
constexpr int kMaxBaseDepth = 8;
// Matches the five shift members that the week day and exception objects map to indexes 0 to 4; a
// smaller number would put those indexes out of range.
constexpr int kShiftCount = 5;

// "08:00:00" as a fraction of the day; false for another text.
bool ParseTimeOfDay(std::string_view text, double& fraction) {
  int parts[3] = {0, 0, 0};
  int count = 0;
  while (count < 3) {
    const char* begin = text.data();
    const auto [end, ec] = std::from_chars(begin, begin + text.size(), parts[count]);
    // Also catches a colon with nothing behind it, as in "08:", because the next round then finds
    // no digits.
    if (ec != std::errc() || end == begin) return false;
    text.remove_prefix(static_cast<std::size_t>(end - begin));
    ++count;
    if (text.empty()) break;
    if (text.front() != ':') return false;
    text.remove_prefix(1);
  }
  if (!text.empty() || count < 2 || parts[0] < 0 || parts[0] > 24 || parts[1] < 0 || parts[1] > 59 || parts[2] < 0 ||
      parts[2] > 59)
    return false;
  fraction = (parts[0] * 3600.0 + parts[1] * 60.0 + parts[2]) / 86400.0;
  return true;
}

// An empty variant marks a time that is missing or unreadable. It has to differ from midnight,
// which is a real date value of 0.
Variant TimeOrEmpty(std::string_view text) {
  double fraction = 0;
  return ParseTimeOfDay(text, fraction) ? Variant::Date(fraction) : Variant();
}

Variant DateOrEmpty(std::string_view text) {
  double date = 0;
  return ParseMspDateTime(text, date) ? Variant::Date(date) : Variant();
}

// The default stands in for a child that is missing or not an integer, so callers choose one that
// suits the member or that cannot match.
std::int32_t IntegerOr(const XmlElement& element, std::string_view child, std::int32_t defaultValue) {
  long long value = 0;
  return ParseMspInteger(ChildText(element, child), value) ? static_cast<std::int32_t>(value) : defaultValue;
}

// The shifts of a day or an exception: its WorkingTimes, unused ones empty.
std::array<std::pair<Variant, Variant>, kShiftCount> ShiftsOf(const XmlElement& element) {
  std::array<std::pair<Variant, Variant>, kShiftCount> shifts{};
  const XmlElement* times = element.FindChild("WorkingTimes");
  // Without WorkingTimes, as on a day off, all five pairs stay empty.
  if (!times) return shifts;
  std::size_t shift = 0;
  for (const XmlElement& time : times->children) {
    if (time.name != "WorkingTime") continue;
    // Stops at five shifts so that the index stays inside the array; further WorkingTime elements
    // are ignored.
    if (shift == shifts.size()) break;
    shifts[shift++] = {TimeOrEmpty(ChildText(time, "FromTime")), TimeOrEmpty(ChildText(time, "ToTime"))};
  }
  return shifts;
}

// One shift with its two times held by value, so it keeps answering the same even if the calendar
// is edited afterwards.
class MspShiftObject final : public MspProjectChild {
 public:
  MspShiftObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project,
                 std::pair<Variant, Variant> times)
      : MspProjectChild(std::move(application), std::move(project)), times_(std::move(times)) {}
  const InterfaceInfo& Interface() const override { return MspShiftInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>&, Variant& result) override {
    // Member 1 is the start; every other member id yields the end.
    result = member.id == 1 ? times_.first : times_.second;
    return S_OK;
  }

 private:
  std::pair<Variant, Variant> times_;
};

// A week day or an exception: the element as the file holds it.
class MspDayObject : public MspProjectChild {
 protected:
  // The shifts are built from the member `day_` and not from the parameter, which has already been
  // moved from at that point.
  MspDayObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, XmlElement day)
      : MspProjectChild(std::move(application), std::move(project)), day_(std::move(day)), shifts_(ShiftsOf(day_)) {}
  // Expects an index from 0 to 4. Each call creates a new shift object, so two requests give equal
  // but distinct objects.
  Variant Shift(int shift) {
    return Variant::Object(Ref<Dispatch>(new MspShiftObject(application_, project_, shifts_[static_cast<std::size_t>(shift)])));
  }

  // Must stay declared before `shifts_`: members are initialized in declaration order, and the
  // shifts are read from this element.
  XmlElement day_;
  std::array<std::pair<Variant, Variant>, kShiftCount> shifts_;
};

class MspWeekDayObject final : public MspDayObject {
 public:
  MspWeekDayObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, XmlElement day)
      : MspDayObject(std::move(application), std::move(project), std::move(day)) {}
  const InterfaceInfo& Interface() const override { return MspWeekDayInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>&, Variant& result) override {
    switch (member.id) {
      // Only the text "1" counts as working; a missing value makes the day nonworking.
      case 5: result = Variant::Bool(ChildText(day_, "DayWorking") == "1"); return S_OK;
      case 2: result = Shift(0); return S_OK;
      case 3: result = Shift(1); return S_OK;
      case 4: result = Shift(2); return S_OK;
      // The ids are not consecutive: 2, 3 and 4 are the first three shifts, 7 and 8 the last two.
      case 7: result = Shift(3); return S_OK;
      case 8: result = Shift(4); return S_OK;
      default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
    }
  }
};

class MspExceptionObject final : public MspDayObject {
 public:
  MspExceptionObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, XmlElement day)
      : MspDayObject(std::move(application), std::move(project), std::move(day)) {}
  const InterfaceInfo& Interface() const override { return MspExceptionInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>&, Variant& result) override {
    // May be null, in which case the start and finish dates are returned empty instead of failing.
    const XmlElement* period = day_.FindChild("TimePeriod");
    switch (member.id) {
      case 0: result = Variant::Text(std::string(ChildText(day_, "Name"))); return S_OK;
      case 1: result = period ? DateOrEmpty(ChildText(*period, "FromDate")) : Variant(); return S_OK;
      case 2: result = period ? DateOrEmpty(ChildText(*period, "ToDate")) : Variant(); return S_OK;
      case 4:
      case 5:
      case 6:
      case 7:
      // Ids 4 to 8 become shift indexes 0 to 4, so id 6 is the third shift.
      case 8: result = Shift(static_cast<int>(member.id) - 4); return S_OK;
      // Type and Period fall back to 1 when the file lacks them, the other recurrence values to 0.
      case 10: result = Variant::I4(IntegerOr(day_, "Type", 1)); return S_OK;
      case 11: result = Variant::I4(IntegerOr(day_, "MonthPosition", 0)); return S_OK;
      case 12: result = Variant::I4(IntegerOr(day_, "DaysOfWeek", 0)); return S_OK;
      case 13: result = Variant::I4(IntegerOr(day_, "MonthDay", 0)); return S_OK;
      case 14: result = Variant::I4(IntegerOr(day_, "MonthItem", 0)); return S_OK;
      case 15: result = Variant::I4(IntegerOr(day_, "Month", 0)); return S_OK;
      case 16: result = Variant::I4(IntegerOr(day_, "Period", 1)); return S_OK;
      default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
    }
  }
};

// A collection of days given whole: the week's seven or the exceptions.
template <typename Item>
class MspDaysObject final : public MspProjectChild {
 public:
  MspDaysObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, std::vector<XmlElement> days,
                const InterfaceInfo& info, bool shortCount)
      : MspProjectChild(std::move(application), std::move(project)),
        days_(std::move(days)),
        info_(info),
        shortCount_(shortCount) {}
  const InterfaceInfo& Interface() const override { return info_; }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override {
    const auto count = static_cast<std::int32_t>(days_.size());
    if (member.id == 1) {
      // The count is a 16-bit integer for week days and a 32-bit one for exceptions, as chosen by
      // the creator of the collection.
      result = shortCount_ ? Variant::I2(static_cast<std::int16_t>(count)) : Variant::I4(count);
      return S_OK;
    }
    const long position = ArgumentInteger(args[0], 0);
    // Positions start at 1. An argument that is not a number becomes 0 and is refused here too.
    if (position < 1 || position > count) return Fail(kMspErrorArgument, "The argument value is not valid.");
    result = Variant::Object(Ref<Dispatch>(new Item(application_, project_, days_[static_cast<std::size_t>(position - 1)])));
    return S_OK;
  }

 private:
  std::vector<XmlElement> days_;
  // Held by reference, so the description passed in must outlive the collection.
  const InterfaceInfo& info_;
  bool shortCount_;
};

// UIDs are compared as text, so "3" and "03" would be different calendars. The result points into
// `calendars` and is valid only while that element is unchanged.
const XmlElement* CalendarOfUid(const XmlElement& calendars, std::string_view uid) {
  for (const XmlElement& calendar : calendars.children)
    if (calendar.name == "Calendar" && ChildText(calendar, "UID") == uid) return &calendar;
  return nullptr;
}

const XmlElement* DayIn(const XmlElement& days, long dayType) {
  for (const XmlElement& day : days.children)
    if (day.name == "WeekDay" && IntegerOr(day, "DayType", -1) == dayType) return &day;
  return nullptr;
}

const XmlElement* DayOf(const XmlElement& calendar, long dayType) {
  const XmlElement* days = calendar.FindChild("WeekDays");
  return days ? DayIn(*days, dayType) : nullptr;
}

// The day of the week as the calendar works it: its own, its base
// calendar's, else the standard week's.
XmlElement WeekDayOf(const XmlElement& calendars, const XmlElement& calendar, long dayType) {
  const XmlElement* current = &calendar;
  // The depth limit ends circular references: a calendar that names itself is tried eight times,
  // then the standard week answers.
  for (int depth = 0; current && depth < kMaxBaseDepth; ++depth) {
    if (const XmlElement* day = DayOf(*current, dayType)) return *day;
    const std::string_view base = ChildText(*current, "BaseCalendarUID");
    // An empty UID or "-1" means no base calendar. An unknown UID also ends the search, because
    // the lookup returns null.
    current = base.empty() || base == "-1" ? nullptr : CalendarOfUid(calendars, base);
  }
  const XmlElement standard = MspStandardWeek();
  return *DayIn(standard, dayType);
}

// Gathers both forms the file may use: WeekDay entries with DayType 0 first, then the Exceptions
// list. Positions in the collection follow this order. Unlike week days, exceptions of a base
// calendar are not added.
std::vector<XmlElement> ExceptionsOf(const XmlElement& calendar) {
  std::vector<XmlElement> exceptions;
  if (const XmlElement* days = calendar.FindChild("WeekDays"))
    for (const XmlElement& day : days->children)
      if (day.name == "WeekDay" && IntegerOr(day, "DayType", -1) == 0) exceptions.push_back(day);
  if (const XmlElement* list = calendar.FindChild("Exceptions"))
    for (const XmlElement& exception : list->children)
      if (exception.name == "Exception") exceptions.push_back(exception);
  return exceptions;
}

// Returns positions among all children of Calendars, including those that are not base calendars,
// so a position can index `children` directly.
std::vector<int> BaseCalendarRecords(MspProjectFile& file) {
  std::vector<int> records;
  if (const XmlElement* calendars = file.Collection("Calendars"))
    for (std::size_t i = 0; i < calendars->children.size(); ++i)
      if (calendars->children[i].name == "Calendar" && ChildText(calendars->children[i], "IsBaseCalendar") == "1")
        records.push_back(static_cast<int>(i));
  return records;
}

}  // namespace

HRESULT MspCalendarsObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  // Collected anew on each call, so the count and the positions follow calendars that were added
  // or changed in between.
  const std::vector<int> records = BaseCalendarRecords(project_->File());
  const auto object = [&](int record) {
    return Variant::Object(Ref<Dispatch>(new MspCalendarObject(application_, project_, record)));
  };
  switch (member.id) {
    case 1: result = Variant::I4(static_cast<std::int32_t>(records.size())); return S_OK;
    case DISPID_VALUE: {
      const Variant& index = args[0].Deref();
      // A string selects by exact name, including case; other values are read as a position. The
      // text "2" is therefore looked up as a name.
      if (index.BaseType() == VT_BSTR) {
        const XmlElement* calendars = project_->File().Collection("Calendars");
        for (const int record : records) {
          // `calendars` cannot be null here, because `records` has entries only when the
          // collection exists.
          if (ChildText(calendars->children[static_cast<std::size_t>(record)], "Name") == index.TextValue()) {
            result = object(record);
            return S_OK;
          }
        }
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      }
      const long position = ArgumentInteger(index, 0);
      if (position < 1 || static_cast<std::size_t>(position) > records.size())
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      // Translates the position among base calendars into a record: with records 0 and 2, position
      // 2 gives record 2.
      result = object(records[static_cast<std::size_t>(position - 1)]);
      return S_OK;
    }
    case DISPID_NEWENUM: {
      // The enumerator receives its objects up front, so calendars added during an enumeration do
      // not appear in it.
      std::vector<Variant> elements;
      for (const int record : records) elements.push_back(object(record));
      result = Variant::Object(Ref<Dispatch>(new EnumVariant(std::move(elements))));
      return S_OK;
    }
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

HRESULT MspCalendarObject::Call(const MemberInfo& member, std::vector<Variant>&, Variant& result) {
  const XmlElement& calendars = *project_->File().Collection("Calendars", true);
  // `record_` is a position, so the object means the same calendar only while the records before
  // it keep their places.
  const XmlElement& calendar = calendars.children[static_cast<std::size_t>(record_)];
  switch (member.id) {
    case 0: result = Variant::Text(std::string(ChildText(calendar, "Name"))); return S_OK;
    case 222298134: result = Variant::I4(IntegerOr(calendar, "UID", 0)); return S_OK;
    case 222298128: {
      std::vector<XmlElement> days;
      // Seven days are always filled in, in day type order, so position 1 of the collection is day
      // type 1 even when the calendar itself lists no days.
      for (long day = 1; day <= 7; ++day) days.push_back(WeekDayOf(calendars, calendar, day));
      result = Variant::Object(Ref<Dispatch>(new MspDaysObject<MspWeekDayObject>(
          application_, project_, std::move(days), MspWeekDaysInterfaceInfo(), true)));
      return S_OK;
    }
    case 222298144:
      result = Variant::Object(Ref<Dispatch>(new MspDaysObject<MspExceptionObject>(
          application_, project_, ExceptionsOf(calendar), MspExceptionsInterfaceInfo(), false)));
      return S_OK;
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

XmlElement MspWeekDayOf(const XmlElement& calendars, const XmlElement& calendar, long dayType) {
  return WeekDayOf(calendars, calendar, dayType);
}

std::vector<XmlElement> MspExceptionsOf(const XmlElement& calendar) { return ExceptionsOf(calendar); }

// Finds any calendar with this UID, whether or not it is a base calendar. The result is null for a
// negative UID, an unknown one or a project without calendars, so callers must test it.
Ref<Dispatch> MspCalendarOfUid(Ref<MspApplication> application, const std::shared_ptr<MspProjectData>& project,
                               long long uid) {
  const XmlElement* calendars = project->File().Collection("Calendars");
  if (!calendars || uid < 0) return {};
  // The number is turned into text once, to compare it with the UIDs as the file writes them.
  const std::string text = std::to_string(uid);
  for (std::size_t i = 0; i < calendars->children.size(); ++i)
    if (calendars->children[i].name == "Calendar" && ChildText(calendars->children[i], "UID") == text)
      return Ref<Dispatch>(new MspCalendarObject(std::move(application), project, static_cast<int>(i)));
  return {};
}

}  // namespace quel
