/*
 * Turns a plan described by plain sample structs into the bytes of a plan file. WriteV7Plan writes
 * the old header, lets Settings write the settings together with one default task, then writes the
 * tasks, links, calendars, monitors, resources, assignments and views in that order, and returns
 * the buffer. No field carries a tag, so position alone gives a value its meaning: the order and
 * width of the writes must stay as they are. Values go out unchecked, which lets a test write a
 * plan that does not hold together. The helpers share nothing but the archive passed to them.
 */
#pragma once
// Writes version-7 plans for the tests, field by field in the stream's
// layout: the 11-byte old header, the plan header, the settings blocks, the
// default task and the record sections. Every value a test does not set
// takes a plain default, so a test names only what it looks at.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/files/v7/v7_fields.h"
#include "platform/archive.h"

namespace quel {

struct V7TaskSample {
  std::string id = "T";
  std::string description;
  // Task writes this value twice in a row, so the two neighbouring fields agree in a written plan.
  std::int32_t remaining = 5;
  std::uint8_t costFlags = 0;
  std::uint8_t progressLetter = 0;
  std::uint8_t typeLetter = 'n';
  std::uint16_t calendar = 0;
  std::int32_t startConstraint = 0;
  std::int32_t finishConstraint = 0;
  std::int32_t actualStart = 0;
  std::int32_t actualFinish = 0;
  double budget = 0.0;
  double enteredCost = 0.0;
  double enteredActual = 0.0;
  std::int32_t asLateAsPossible = 0;
  // Each text gets a field of 33 bytes. A longer one is cut, and one of 33 bytes or more leaves no
  // closing zero.
  std::array<std::string, 5> userTexts;
  std::array<std::int32_t, 5> userIntegers{};
  std::array<double, 5> userDecimals{};
  std::string notes2;
  std::string extension;
};

struct V7LinkSample {
  std::int32_t from = 0;
  std::int32_t to = 1;
  std::int32_t kind = 2;
  std::int32_t lag = 0;
};

struct V7CalendarSample {
  std::string name = "Standard";
  std::uint8_t nonWorkingDays = 0;
  // Non-working periods of the bitmap beyond what the work week gives.
  std::vector<int> extraNonWorking;
  // A bitmap given whole (4096 bytes) replaces the one built.
  std::string bitmap;
};

struct V7ResourceSample {
  std::string id = "R";
  std::uint8_t supplyLetter = 'i';
  float firstCost = 0.0f;
  float cost = 0.0f;
  std::int32_t supplies = 0;
  // Pairs of amount and date. Their number is not written from this vector, and supplies goes out
  // as the test gives it, whereas the count of subResources is taken from its vector.
  std::vector<std::pair<float, std::int32_t>> profile;
  std::vector<std::int32_t> subResources;
  std::uint16_t calendar = 0;
};

struct V7AssignmentSample {
  std::int32_t resource = 0;
  std::int32_t task = 0;
  float amount = 1.0f;
};

struct V7PlanSample {
  std::string password;
  std::int32_t passwordMode = 0;
  std::int32_t subUnitsPerDay = 1;
  std::int32_t startDate = 10;
  std::string title = "Old plan";
  std::string notes;
  std::int32_t minutesPerSubUnit = 480;
  std::int32_t dayStart = 0;
  std::int32_t dateTimeFlag = 0;
  float tolerance0 = 0.01f;
  float tolerance1 = 0.01f;
  std::string extension;
  std::string userValues;
  std::vector<V7TaskSample> tasks;
  std::vector<V7LinkSample> links;
  // One default calendar is present unless a test empties the list. The calendar numbers of tasks
  // and resources default to 0.
  std::vector<V7CalendarSample> calendars{V7CalendarSample{}};
  std::int32_t monitorCount = 0;
  std::vector<V7ResourceSample> resources;
  std::vector<V7AssignmentSample> assignments;
  // Only this count is written; no view records follow it, and it ends the file.
  std::int32_t viewCount = 0;
  // Written as the task count instead of the number of tasks when set.
  bool overrideTaskCount = false;
  // Changes the count alone: with an override of 1000 and two tasks, the stream says 1000 and then
  // holds two task records.
  std::int32_t taskCountOverride = 0;
};

namespace v7writer {

// Cuts first and pads after, so exactly size bytes go out. "Jan" in 4 bytes becomes the three
// letters and a zero.
inline void Fixed(CArchive& out, const std::string& text, std::size_t size) {
  std::string field = text.substr(0, size);
  field.resize(size, '\0');
  out.WriteBytes(field);
}

inline void Zeros(CArchive& out, std::size_t count) { out.WriteBytes(std::string(count, '\0')); }

inline void Ints(CArchive& out, int count, std::int32_t value = 0) {
  for (int i = 0; i < count; ++i) out.WriteInt32(value);
}

// Serves both the plan's task list and the default task inside the settings, so a change of layout
// here reaches both places.
inline void Task(CArchive& out, const V7TaskSample& t) {
  out.WriteString(t.id);
  out.WriteString(t.description);
  out.WriteInt32(t.remaining);
  out.WriteInt32(t.remaining);
  out.WriteString("");
  out.WriteString("");
  out.WriteString("");
  out.WriteUInt8(t.costFlags);
  out.WriteInt32(50);
  out.WriteUInt8(t.progressLetter);
  out.WriteUInt8(t.typeLetter);
  out.WriteUInt16(t.calendar);
  out.WriteInt32(0);
  out.WriteInt32(t.startConstraint);
  out.WriteInt32(t.finishConstraint);
  out.WriteInt32(t.actualStart);
  out.WriteInt32(t.actualFinish);
  Ints(out, 2);   // target dates
  Ints(out, 1);   // levelled start
  Ints(out, 2);   // two dates
  Ints(out, 1);   // skipped
  Ints(out, 6);   // link and assignment bookkeeping
  out.WriteDouble(t.budget);
  // The zero double between the two entered amounts is a field of its own. Without it
  // enteredActual would land eight bytes too early.
  out.WriteDouble(t.enteredCost);
  out.WriteDouble(0.0);
  out.WriteDouble(t.enteredActual);
  out.WriteFloat(0.0f);
  out.WriteInt32(0);
  out.WriteUInt8(0);
  out.WriteUInt8(0);
  out.WriteUInt8(0);
  out.WriteUInt8(0);
  out.WriteInt32(0);
  out.WriteInt32(0);
  out.WriteInt32(0);
  out.WriteInt32(t.asLateAsPossible);
  Zeros(out, 80);
  // The three user groups take 5 * 33, 5 * 4 and 5 * 8 bytes, 225 in all, whether or not a test
  // fills them.
  for (const std::string& text : t.userTexts) Fixed(out, text, 33);
  for (const std::int32_t value : t.userIntegers) out.WriteInt32(value);
  for (const double value : t.userDecimals) out.WriteDouble(value);
  // Neighbouring runs of zeros are kept apart by field group. The bytes are the same as for one
  // run of 32 integers.
  Ints(out, 30);
  Ints(out, 2);
  out.WriteString("");
  out.WriteString(t.notes2);
  Ints(out, 5);
  out.WriteFloat(0.0f);
  Ints(out, 1);
  Ints(out, 2);
  Ints(out, 4);  // field references
  Ints(out, 1);
  Ints(out, 2);
  Ints(out, 2);
  Ints(out, 2);
  Ints(out, 1);
  out.WriteString("");
  Ints(out, 2);
  Ints(out, 2);
  Ints(out, 2);
  for (int i = 0; i < 3; ++i) out.WriteFloat(0.0f);
  for (int i = 0; i < 3; ++i) out.WriteDouble(0.0);
  Ints(out, 2);
  Ints(out, 1);
  out.WriteString(t.extension);
}

inline void Settings(CArchive& out, const V7PlanSample& p) {
  Ints(out, 10);
  // Works on a copy, since the sample is const. Padding comes before scrambling, so the filler
  // zeros are scrambled too; a password beyond 65 bytes is cut.
  std::string password = p.password;
  password.resize(65, '\0');
  ScrambleBytesV7(password);
  out.WriteBytes(password);
  out.WriteInt32(p.passwordMode);
  out.WriteInt32(p.subUnitsPerDay);
  out.WriteInt32(2020);
  out.WriteInt32(1);
  out.WriteInt32(2022);
  out.WriteInt32(12);
  out.WriteUInt8(0);
  out.WriteInt32(p.startDate);
  out.WriteInt32(0);
  out.WriteInt32(p.startDate);
  out.WriteUInt8(0);
  out.WriteInt32(1);
  out.WriteString(p.title);
  out.WriteString("");
  out.WriteString("");
  out.WriteStringArray({"Resources"});
  out.WriteStringArray({"Footer"});
  // Table 2.
  for (const char* text : {"", "Planner", "Company", "Manager"}) out.WriteString(text);
  out.WriteString(p.notes);
  out.WriteString("");
  out.WriteString("");
  // Table 3.
  out.WriteInt32(p.dateTimeFlag);
  out.WriteInt32(p.minutesPerSubUnit);
  out.WriteInt32(p.dayStart);
  out.WriteUInt64(7);
  out.WriteInt32(100);
  out.WriteInt32(0);
  out.WriteFloat(p.tolerance0);
  out.WriteFloat(p.tolerance1);
  // The sums keep the field groups visible: this one gives 9 integers, or 36 bytes. The later sums
  // work the same way.
  Ints(out, 2 + 2 + 1 + 1 + 3);
  for (int i = 0; i < 3; ++i) out.WriteString("");
  Ints(out, 1 + 10 + 5 + 1 + 2);
  out.WriteUInt8(0);
  Ints(out, 6 + 10);
  out.WriteString(",");
  out.WriteString(".");
  out.WriteString("0");
  Ints(out, 2 + 1 + 1 + 1 + 2 + 9 + 3);
  out.WriteStringArray({});
  out.WriteStringArray({});
  out.WriteString(p.extension);
  // Table 5.
  Ints(out, 1);
  out.WriteString(p.userValues);
  out.WriteString("");
  out.WriteUInt8(0);
  out.WriteInt32(0);
  out.WriteUInt8(0);
  out.WriteInt32(0);
  out.WriteString("0");
  out.WriteString("");
  out.WriteUInt8(0);
  out.WriteUInt8(0);
  // A fresh sample, not one of the plan's tasks, so what a test sets on its tasks never changes
  // the default task.
  Task(out, V7TaskSample{});
  out.WriteString("A");
  Zeros(out, 65);
  out.WriteInt32(10);
  out.WriteInt32(4);
  out.WriteInt32(10);
  out.WriteUInt8('r');
  out.WriteUInt8('r');
  out.WriteUInt8('r');
  out.WriteInt32(0);
  out.WriteInt32(0);
  // 264 zero bytes: three fields of 33 and a block of 165.
  Zeros(out, 3 * 33 + 165);
  out.WriteInt32(0);
  Fixed(out, "", 4);
  // With the empty field before them, the month names make 13 fields of 4 bytes, 52 in all.
  for (const char* month : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
    Fixed(out, month, 4);
  out.WriteString("");
  out.WriteString("");
  out.WriteInt32(2);
  out.WriteInt32(0);
  out.WriteInt32(0);
  out.WriteString("");
  out.WriteInt32(0);
  out.WriteUInt8(1);
}

// A bitmap given by the test is returned as it is, without a length check, so it must have 4096
// bytes or the records after it shift. Otherwise the result starts as zeros and gets only the bits
// of extraNonWorking; nonWorkingDays is written as a separate byte by the caller.
inline std::string V7CalendarBitmapBytes(const V7CalendarSample& c, int subUnitsPerDay) {
  if (!c.bitmap.empty()) return c.bitmap;
  // The work week laid from day 0, which the plan's axis starts on.
  std::string bitmap(4096, '\0');
  (void)subUnitsPerDay;
  // Eight periods share a byte, lowest bit first: period 10 sets bit 2 of byte 1. Periods must lie
  // in 0 to 32767, the bits of 4096 bytes. A repeated period changes nothing.
  for (const int p : c.extraNonWorking) bitmap[static_cast<std::size_t>(p / 8)] |= static_cast<char>(1 << (p % 8));
  return bitmap;
}

}  // namespace v7writer

// The whole plan file.
inline std::string WriteV7Plan(const V7PlanSample& p) {
  using namespace v7writer;
  CArchive out = CArchive::ForStoring("old.pln");
  out.WriteUInt16(5);
  // The zero is added by hand because a string made from a literal drops its terminator. Two bytes
  // of number, eight characters and this zero make the 11-byte header.
  out.WriteBytes(std::string("QLAW7.10") + '\0');
  Settings(out, p);
  out.WriteInt32(p.overrideTaskCount ? p.taskCountOverride : static_cast<std::int32_t>(p.tasks.size()));
  for (const V7TaskSample& t : p.tasks) Task(out, t);
  out.WriteInt32(static_cast<std::int32_t>(p.links.size()));
  // Each link takes 32 bytes, of which the sample sets the first 16.
  for (const V7LinkSample& l : p.links) {
    out.WriteInt32(l.from);
    out.WriteInt32(l.to);
    out.WriteInt32(l.kind);
    out.WriteInt32(l.lag);
    out.WriteFloat(0.0f);
    out.WriteUInt8(0);
    out.WriteUInt8(0);
    out.WriteInt16(-1);
    Zeros(out, 4);
    out.WriteInt32(0);
  }
  out.WriteInt32(static_cast<std::int32_t>(p.calendars.size()));
  // Each calendar takes 65 + 1 + 91 + 4096 = 4253 bytes when its bitmap has the full size.
  for (const V7CalendarSample& c : p.calendars) {
    Fixed(out, c.name, 65);
    out.WriteUInt8(c.nonWorkingDays);
    Zeros(out, 7 * 13);
    out.WriteBytes(V7CalendarBitmapBytes(c, p.subUnitsPerDay));
  }
  out.WriteInt32(p.monitorCount);
  // Each monitor is 696 zero bytes. A negative count is still written as given, but the lower
  // bound of 0 keeps it from turning into a huge unsigned size here.
  Zeros(out, static_cast<std::size_t>(std::max(p.monitorCount, 0)) * 696);
  out.WriteInt32(static_cast<std::int32_t>(p.resources.size()));
  // A fixed part of 120 bytes comes first, then 8 bytes for each profile pair and 12 for each
  // sub-resource. The profile must stay ahead of the sub-resources.
  for (const V7ResourceSample& r : p.resources) {
    Fixed(out, r.id, 17);
    Fixed(out, "", 65);
    out.WriteUInt16(0);
    out.WriteUInt16(r.calendar);
    out.WriteUInt8('n');
    out.WriteUInt8(0);
    out.WriteFloat(r.firstCost);
    out.WriteFloat(r.cost);
    out.WriteUInt8(r.supplyLetter);
    Zeros(out, 3);
    out.WriteFloat(1.0f);
    out.WriteInt32(0);
    out.WriteInt32(r.supplies);
    out.WriteInt32(0);
    out.WriteInt32(static_cast<std::int32_t>(r.subResources.size()));
    for (const auto& [amount, date] : r.profile) {
      out.WriteFloat(amount);
      out.WriteInt32(date);
    }
    for (const std::int32_t sub : r.subResources) {
      out.WriteInt32(sub);
      out.WriteFloat(1.0f);
      out.WriteInt32(-1);
    }
  }
  out.WriteInt32(static_cast<std::int32_t>(p.assignments.size()));
  // Each assignment takes 56 bytes. The one sample amount fills three neighbouring fields, so a
  // test cannot make them differ.
  for (const V7AssignmentSample& a : p.assignments) {
    out.WriteInt32(a.resource);
    out.WriteFloat(a.amount);
    out.WriteFloat(a.amount);
    out.WriteFloat(a.amount);
    out.WriteFloat(0.0f);
    out.WriteFloat(0.0f);
    Zeros(out, 20);
    out.WriteInt32(a.task);
    Zeros(out, 8);
  }
  out.WriteInt32(0);  // layout blocks
  Ints(out, 2);
  out.WriteInt32(0);  // ignored list
  out.WriteInt32(0);  // risks
  out.WriteInt32(p.viewCount);
  return out.TakeBuffer();
}

}  // namespace quel
