// The calendar sets and their calendars: working-day pattern, the working
// periods of each day and the holidays, read when a set is asked for.
#include <array>

#include "exchange/openplan/openplan_object.h"

namespace quel::openplan {
namespace {

// Both ends are minutes, held in 64 bits as read from the database; they are narrowed to 16 bits
// only when PeriodObject answers a call.
struct PeriodRow {
  std::int64_t start = 0;
  std::int64_t finish = 0;
};

// A holiday stored without a date stays in the list as an empty optional, so it still counts and
// the positions after it do not shift.
struct CalendarRow {
  std::string name;
  std::string pattern;
  // Sunday first.
  std::array<std::vector<PeriodRow>, 7> days;
  std::vector<std::optional<std::string>> holidays;
};

struct CalendarSetData {
  std::string name;
  std::vector<CalendarRow> calendars;
};

using SetRef = std::shared_ptr<const CalendarSetData>;

// Base of a calendar set and the objects below it. Each holds the shared set, and the references
// kept by derived objects point into it, so a period stays readable after its calendar and day
// objects are gone. The set is const once handed out: no vector in it can grow and leave such a
// reference dangling.
class CalendarPart : public OpenPlanObject {
 protected:
  CalendarPart(std::shared_ptr<OpenPlanSession> session, SetRef set, std::string_view name, std::string_view iid)
      : OpenPlanObject(std::move(session), name, iid), set_(std::move(set)) {}
  SetRef set_;
};

class PeriodObject final : public CalendarPart {
 public:
  PeriodObject(std::shared_ptr<OpenPlanSession> session, SetRef set, const PeriodRow& row)
      : CalendarPart(std::move(session), std::move(set), "period", "{8188C834-49A7-101D-9625-040224007802}"),
        row_(row) {}

 protected:
  // Id 1 gives the start, id 2 the finish. An automation short ends at 32767, so a stored 1020 is
  // returned as it is, while 32768 fails with "Overflow" instead of wrapping to -32768.
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>&, Variant& result) override {
    if (id != 1 && id != 2) return NotFound(id);
    const std::int64_t minutes = id == 1 ? row_.start : row_.finish;
    if (minutes < INT16_MIN || minutes > INT16_MAX) return Fail(kOpenPlanErrorFailed, "Overflow");
    result = Variant::I2(static_cast<std::int16_t>(minutes));
    return S_OK;
  }

 private:
  const PeriodRow& row_;
};

class PeriodsObject final : public CalendarPart {
 public:
  PeriodsObject(std::shared_ptr<OpenPlanSession> session, SetRef set, const std::vector<PeriodRow>& rows)
      : CalendarPart(std::move(session), std::move(set), "periods", "{8188C830-49A7-101D-9625-040224007802}"),
        rows_(rows) {}

 protected:
  // Id 65537 gives the count, id 2 the period at a position from 1. With two periods, position 2
  // reads rows_[1] and position 3 fails.
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    if (id == 65537) {
      result = Variant::I4(static_cast<std::int32_t>(rows_.size()));
      return S_OK;
    }
    if (id != 2) return NotFound(id);
    const long position = ArgumentLong(args, 0, 0);
    // A missing argument arrives here as 0. It has to be caught by the first test: 0 is not above
    // the size, and position - 1 would then index far outside the vector.
    if (position < 1 || static_cast<std::size_t>(position) > rows_.size())
      return Fail(kOpenPlanErrorIndex, "Subscript out of range");
    result = Variant::Object(Ref<Dispatch>(new PeriodObject(session_, set_, rows_[static_cast<std::size_t>(position - 1)])));
    return S_OK;
  }

 private:
  const std::vector<PeriodRow>& rows_;
};

class DayObject final : public CalendarPart {
 public:
  DayObject(std::shared_ptr<OpenPlanSession> session, SetRef set, const std::vector<PeriodRow>& periods)
      : CalendarPart(std::move(session), std::move(set), "day", "{8188C82C-49A7-101D-9625-040224007802}"),
        periods_(periods) {}

 protected:
  // A day without working time still gives a periods collection, one with a count of 0.
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>&, Variant& result) override {
    if (id != 2) return NotFound(id);
    result = Variant::Object(Ref<Dispatch>(new PeriodsObject(session_, set_, periods_)));
    return S_OK;
  }

 private:
  const std::vector<PeriodRow>& periods_;
};

class HolidayObject final : public CalendarPart {
 public:
  HolidayObject(std::shared_ptr<OpenPlanSession> session, SetRef set, const std::optional<std::string>& date)
      : CalendarPart(std::move(session), std::move(set), "holiday", "{8188C7DB-49A7-101D-9625-040224007802}"),
        date_(date) {}

 protected:
  // An empty date fails with error 94 and text that does not parse as a date with 1001; both come
  // from DateValue.
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>&, Variant& result) override {
    if (id != 1) return NotFound(id);
    return DateValue(date_, "holiday", result);
  }

 private:
  const std::optional<std::string>& date_;
};

class HolidaysObject final : public CalendarPart {
 public:
  HolidaysObject(std::shared_ptr<OpenPlanSession> session, SetRef set, const CalendarRow& calendar)
      : CalendarPart(std::move(session), std::move(set), "holidays", "{8188C7E8-49A7-101D-9625-040224007802}"),
        calendar_(calendar) {}

 protected:
  // The count has id 131073 here, not the 65537 of the set and the periods.
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    if (id == 131073) {
      result = Variant::I4(static_cast<std::int32_t>(calendar_.holidays.size()));
      return S_OK;
    }
    if (id != 65539) return NotFound(id);
    const long position = ArgumentLong(args, 0, 0);
    if (position < 1 || static_cast<std::size_t>(position) > calendar_.holidays.size())
      return Fail(kOpenPlanErrorIndex, "Subscript out of range");
    result = Variant::Object(Ref<Dispatch>(
        new HolidayObject(session_, set_, calendar_.holidays[static_cast<std::size_t>(position - 1)])));
    return S_OK;
  }

 private:
  const CalendarRow& calendar_;
};

class CalendarObject final : public CalendarPart {
 public:
  CalendarObject(std::shared_ptr<OpenPlanSession> session, SetRef set, const CalendarRow& calendar)
      : CalendarPart(std::move(session), std::move(set), "calendar", "{EB90BA00-499E-101D-9625-040224007802}"),
        calendar_(calendar) {}

 protected:
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    switch (id) {
      case 3:
        result = Variant::Object(Ref<Dispatch>(new HolidaysObject(session_, set_, calendar_)));
        return S_OK;
      case 4:
        result = Variant::Text(calendar_.name);
        return S_OK;
      case 7:
        result = Variant::Text(calendar_.pattern);
        return S_OK;
      case 5: {
        const long day = ArgumentLong(args, 0, 0);
        // Sunday is day 1, so 7 reads days[6], Saturday. The check has to come first because
        // operator[] of std::array does not test its index.
        if (day < 1 || day > 7) return Fail(kOpenPlanErrorIndex, "Subscript out of range");
        result = Variant::Object(
            Ref<Dispatch>(new DayObject(session_, set_, calendar_.days[static_cast<std::size_t>(day - 1)])));
        return S_OK;
      }
      default:
        return NotFound(id);
    }
  }

 private:
  const CalendarRow& calendar_;
};

class CalendarSetObject final : public CalendarPart {
 public:
  CalendarSetObject(std::shared_ptr<OpenPlanSession> session, SetRef set)
      : CalendarPart(std::move(session), std::move(set), "calendar set", "{D99FD4C0-499E-101D-9625-040224007802}") {}

 protected:
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    if (id == 65537) {
      result = Variant::I4(static_cast<std::int32_t>(set_->calendars.size()));
      return S_OK;
    }
    if (id != 65539) return NotFound(id);
    const long position = ArgumentLong(args, 0, 0);
    if (position < 1 || static_cast<std::size_t>(position) > set_->calendars.size())
      return Fail(kOpenPlanErrorIndex, "Subscript out of range");
    result = Variant::Object(
        Ref<Dispatch>(new CalendarObject(session_, set_, set_->calendars[static_cast<std::size_t>(position - 1)])));
    return S_OK;
  }
};

// Reads a whole set at once, so later calls on its objects run no query and see the rows as they
// were at this moment. An unknown name gives a set without calendars, not a failure, which is why
// the caller looks the name up first.
SetRef ReadCalendarSet(OpenPlanDb& db, const std::string& name) {
  auto set = std::make_shared<CalendarSetData>();
  set->name = name;
  OpenPlanStatement calendars(db, "SELECT name, pattern FROM calendars WHERE calendar_set = ?1 ORDER BY seq");
  calendars.BindText(1, name);
  while (calendars.Step()) set->calendars.push_back({calendars.Text(0), calendars.Text(1), {}, {}});
  // Both statements are prepared once and run again for each calendar. Rows are found by calendar
  // name, so calendars of one set that share a name also share these rows.
  OpenPlanStatement periods(db,
                            "SELECT day, start_min, finish_min FROM periods WHERE calendar_set = ?1 AND calendar = ?2"
                            " ORDER BY day, seq");
  OpenPlanStatement holidays(db, "SELECT holiday FROM holidays WHERE calendar_set = ?1 AND calendar = ?2 ORDER BY seq");
  for (CalendarRow& calendar : set->calendars) {
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    periods.Reset();
    periods.BindText(1, name);
    periods.BindText(2, calendar.name);
    while (periods.Step()) {
      const std::int64_t day = periods.Int(0);
      // Day 1 lands in days[0] and day 7 in days[6]; a row with another day number has no slot and
      // is skipped.
      if (day >= 1 && day <= 7)
        calendar.days[static_cast<std::size_t>(day - 1)].push_back({periods.Int(1), periods.Int(2)});
    }
    holidays.Reset();
    holidays.BindText(1, name);
    holidays.BindText(2, calendar.name);
    while (holidays.Step()) calendar.holidays.push_back(holidays.OptionalText(0));
  }
  return set;
}

// Derives from OpenPlanObject directly, as it has no set to share yet. It asks for logging, which
// the objects beneath it do not.
class CalendarSetsObject final : public OpenPlanObject {
 public:
  explicit CalendarSetsObject(std::shared_ptr<OpenPlanSession> session)
      : OpenPlanObject(std::move(session), "calendar sets", "{23DA19A0-49A0-101D-9625-040224007802}", true) {}

 protected:
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    OpenPlanDb& db = session_->Db();
    if (id == 65537) {
      OpenPlanStatement count(db, "SELECT count(*) FROM calendar_sets");
      // A count(*) without GROUP BY gives exactly one row, even for an empty table, so the result
      // of Step is not tested.
      count.Step();
      result = Variant::I4(static_cast<std::int32_t>(count.Int(0)));
      return S_OK;
    }
    if (id != 65539) return NotFound(id);
    // The item is asked for by name here, not by position as in the collections below it.
    const std::string name = ArgumentText(args, 0);
    OpenPlanStatement known(db, "SELECT 1 FROM calendar_sets WHERE name = ?1");
    known.BindText(1, name);
    if (!known.Step()) return Fail(kOpenPlanErrorIndex, "The calendar set " + name + " is not in the Open Plan database");
    // Each request reads the set anew; objects from an earlier request keep the rows they were
    // made from.
    result = Variant::Object(Ref<Dispatch>(new CalendarSetObject(session_, ReadCalendarSet(db, name))));
    return S_OK;
  }
};

}  // namespace

Ref<Dispatch> MakeCalendarSetsObject(std::shared_ptr<OpenPlanSession> session) {
  return Ref<Dispatch>(new CalendarSetsObject(std::move(session)));
}

}  // namespace quel::openplan
