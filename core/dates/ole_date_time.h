#pragma once
// A date and time of day held as an OLE date: a double counting days since
// 30 December 1899 00:00, its fraction the time of day. For negative values
// the fraction still counts forward from the start of the day, so -1.25 is
// 29 December 1899 06:00 (not 18:00); arithmetic and ordering therefore go
// through a continuous day count. A value also carries a status: valid,
// invalid (bad parts, out of range) or null (no date).
// Years 100 to 9999 are representable, as in the stored files.
#include <chrono>
#include <compare>

namespace quel {

class OleDateTime {
 public:
  enum class Status { Valid, Invalid, Null };

  // 30 December 1899 00:00, valid.
  OleDateTime() = default;
  // The value as is; invalid when it is not finite or lies outside years 100-9999.
  explicit OleDateTime(double value);
  // Invalid when a part is out of range (month 1-12, day within the month,
  // hour 0-23, minute 0-59, second 0-59, year 100-9999).
  OleDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // A date with the null status ("no date").
  static OleDateTime Null();
  // The calendar date and time of a clock reading, to the second (the
  // fraction of a second is dropped); local time or UTC.
  static OleDateTime FromTimePoint(std::chrono::system_clock::time_point time, bool localTime);

  // Set from parts, as the constructor; true when the result is valid.
  bool SetDate(int year, int month, int day);
  bool SetDateTime(int year, int month, int day, int hour, int minute, int second);

  Status GetStatus() const { return status_; }
  void SetStatus(Status status) { status_ = status; }
  bool IsValid() const { return status_ == Status::Valid; }
  // The OLE date itself.
  double GetValue() const { return m_dt; }

  // Calendar parts of the value rounded to the nearest second (23:59:59.9
  // belongs to the next day); -1 when the value is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  // 1 Sunday, 2 Monday ... 7 Saturday.
  int GetDayOfWeek() const;
  // 1 for 1 January.
  int GetDayOfYear() const;

  // Equal when both are valid and denote the same moment, or when both
  // have the same status other than valid.
  bool operator==(const OleDateTime& other) const;
  // Chronological order of two valid values; unordered otherwise.
  std::partial_ordering operator<=>(const OleDateTime& other) const;

  // Moves by a span of days (fraction = part of a day). A value that is not
  // valid stays as it is; a result outside the range is invalid.
  OleDateTime operator+(double days) const;
  OleDateTime operator-(double days) const;
  OleDateTime& operator+=(double days);
  OleDateTime& operator-=(double days);
  // Days from other to this; not a number when either is not valid.
  double operator-(const OleDateTime& other) const;

 private:
  struct Parts {
    int year, month, day, hour, minute, second;
    int dayOfWeek, dayOfYear;
  };
  bool SplitParts(Parts& parts) const;

  double m_dt = 0.0;
  Status status_ = Status::Valid;
};

}  // namespace quel
