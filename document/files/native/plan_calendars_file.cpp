#include "document/files/native/plan_calendars_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/calendar_exception_xml.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "platform/archive.h"
#include "platform/xml/xml_compact_text.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "plan calendars";

// Appends "first|last|" for each run of periods 0..count-1 where `marked`
// holds, offset by `base`.
template <typename Marked>
void AppendRuns(std::string& text, int count, int base, Marked marked) {
  int runStart = -1;
  for (int k = 0; k <= count; ++k) {
    const bool inRun = k < count && marked(k);
    if (inRun && runStart < 0) runStart = k;
    if (!inRun && runStart >= 0) {
      for (const int number : {base + runStart, base + k - 1}) {
        std::array<char, 12> digits{};
        text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
        text += '|';
      }
      runStart = -1;
    }
  }
}

// The (first, last) pairs of a run text; an unpaired last number is dropped.
std::vector<std::pair<int, int>> ParseRuns(std::string_view text) {
  StringArray items;
  SplitTokens(items, text, U'|');
  std::vector<std::pair<int, int>> runs;
  for (std::size_t i = 0; i + 1 < items.size(); i += 2)
    runs.emplace_back(ParseIntPrefix(items[i]), ParseIntPrefix(items[i + 1]));
  return runs;
}

void ReadWorkWeekDay(CalendarRecord& calendar, int weekday, std::string_view text, int subUnitsPerDay) {
  const std::vector<std::pair<int, int>> runs = ParseRuns(text);
  for (const auto& [first, last] : runs) {
    const int from = std::max(first, 0);
    const int to = std::min(last, std::min(subUnitsPerDay, kWorkWeekRowPeriods) - 1);
    for (int k = from; k <= to; ++k) calendar.SetWorkWeekBit(weekday, k, true);
  }
  // A day that is one run from its first to its last period does not work.
  if (runs.size() == 1 && runs.front().first == 0 && runs.front().second == subUnitsPerDay - 1)
    calendar.SetNonWorkingWeekday(weekday, true);
}

// Adds calendar number `index` under its name, or under a name made unique
// when a damaged file repeats a name or leaves it empty, so that the
// calendar keeps its position.
// The calendar's bitmap is laid from the work week as it is made.
void AddCalendarAt(PlanCalendars& calendars, std::string_view name, int index, const CalendarRecord& workWeek) {
  if (calendars.AddCalendar(name, workWeek)) return;
  const std::string base = name.empty() ? std::string("Calendar") : std::string(name);
  for (int n = index + 1;; ++n) {
    if (calendars.AddCalendar(Format("%s %d", base, n), workWeek)) return;
  }
}

CalendarExceptionRecord NewDayException(const PlanCalendars& calendars, int c, int dayStart, int subUnitsPerDay) {
  const CalendarBitmap* bitmap = calendars.GetBitmap(c);
  std::vector<int> workTime(static_cast<std::size_t>(subUnitsPerDay), 0);
  for (int k = 0; k < subUnitsPerDay; ++k)
    workTime[static_cast<std::size_t>(k)] = bitmap != nullptr && bitmap->IsNonWorking(dayStart + k) ? 0 : 1;
  return calendars.AddCalendarException("", dayStart, dayStart, std::move(workTime));
}

bool IsElementNamed(const quel::CXmlNodeWrapper& node, std::string_view name) {
  return node.GetTypeString() == "element" && node.GetBaseName() == name;
}

}  // namespace

std::string BuildWorkWeekDayText(const CalendarRecord& calendar, int weekday, int subUnitsPerDay) {
  std::string text;
  AppendRuns(text, std::min(subUnitsPerDay, kWorkWeekRowPeriods), 0,
             [&](int k) { return calendar.IsWorkWeekPeriodNonWorking(weekday, k); });
  return text;
}

namespace {

// The runs "first|last|" of periods whose bits differ from the laid work
// week, built a word at a time in ascending order.
class ChangedPeriodRuns {
 public:
  ChangedPeriodRuns(std::span<const std::uint64_t> words, const std::vector<std::uint64_t>& week, int length)
      : words_(words), week_(week), length_(length) {}

  // Word i, which the laid week gives as its word w.
  void Word(std::size_t i, std::size_t w) {
    std::uint64_t changed = words_[i] ^ week_[w];
    const int base = static_cast<int>(i * 64);
    if (length_ - base < 64) changed &= (std::uint64_t{1} << (length_ - base)) - 1;
    unsigned bit = 0;
    while (bit < 64) {
      if (runStart_ < 0) {
        const std::uint64_t rest = changed >> bit;
        if (rest == 0) break;
        bit += static_cast<unsigned>(std::countr_zero(rest));
        runStart_ = base + static_cast<int>(bit);
      } else {
        const std::uint64_t rest = ~changed >> bit;
        if (rest == 0) break;
        bit += static_cast<unsigned>(std::countr_zero(rest));
        Append(runStart_, base + static_cast<int>(bit) - 1);
        runStart_ = -1;
      }
    }
  }
  bool InRun() const { return runStart_ >= 0; }
  // The period after `last` does not differ: a run still open ends there.
  void EndAt(int last) {
    if (runStart_ < 0) return;
    Append(runStart_, last);
    runStart_ = -1;
  }
  std::string Take() { return std::move(text_); }

 private:
  // "first|last|": a calendar with yearly holidays has hundreds of runs.
  void Append(int first, int last) {
    char digits[16];
    for (const int number : {first, last}) {
      text_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
      text_ += '|';
    }
  }

  std::span<const std::uint64_t> words_;
  const std::vector<std::uint64_t>& week_;
  int length_;
  int runStart_ = -1;
  std::string text_;
};

}  // namespace

std::string BuildChangedPeriodsText(const PlanCalendars& calendars, int c) {
  const CalendarRecord* calendar = calendars.GetCalendar(c);
  const CalendarBitmap* bitmap = calendars.GetBitmap(c);
  if (calendar == nullptr || bitmap == nullptr) return {};
  // Only the periods exceptions or edits changed differ from the work week:
  // the bitmap is compared with the laid work week a word at a time, and only
  // words that differ are looked at bit by bit.
  const int length = std::min(bitmap->Length(), calendars.Dates().Length());
  const std::span<const std::uint64_t> words = bitmap->Words();
  const std::vector<std::uint64_t> week = calendars.WorkWeekWords(*calendar);
  const auto wordCount = static_cast<std::size_t>((length + 63) / 64);
  const std::size_t count = std::min(wordCount, words.size());
  ChangedPeriodRuns runs(words, week, length);
  // A bitmap known to be its work week with its exceptions laid over it
  // differs only where the exceptions occur: only those words are looked at.
  std::vector<PlanCalendars::WordRange> laid;
  if (calendars.LaidExceptionWords(c, laid)) {
    for (const PlanCalendars::WordRange& range : laid) {
      const std::size_t last = std::min(range.last, count - 1);
      for (std::size_t i = range.first; i <= last && i < count; ++i) runs.Word(i, i % week.size());
      // The word after the range is the laid week's.
      runs.EndAt(std::min(static_cast<int>((last + 1) * 64), length) - 1);
    }
    return runs.Take();
  }
  // The place in the laid week runs along with the word (no division per
  // word). Outside a run, a whole week of words equal to the laid week
  // (most of the axis) is passed over at once.
  for (std::size_t i = 0, w = 0; i < count; ++i, w = w + 1 == week.size() ? 0 : w + 1) {
    while (w == 0 && !runs.InRun() && count - i >= week.size() &&
           std::equal(week.begin(), week.end(), words.begin() + static_cast<std::ptrdiff_t>(i)))
      i += week.size();
    if (i >= count) break;
    runs.Word(i, w);
  }
  runs.EndAt(length - 1);
  return runs.Take();
}

void SerializeCalendars(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = *values.GetArchive();
  PlanCalendars& calendars = parts.calendars;
  const int u = calendars.Dates().SubUnitsPerDay();

  int count = calendars.GetCalendarCount();
  int axisLength = calendars.GetTimeAxisLength();
  values.SerializeInt(count);
  // The calendars take the length from the plan's own axis.
  values.SerializeInt(axisLength);
  if (archive.IsLoading() &&
      (count < 0 || count > kCalendarSlots - calendars.GetTemporaryCalendarCount() - calendars.GetCalendarCount()))
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                            Format("\"%s\" holds %d calendars; a plan has room for %d", archive.GetFileName(), count,
                                   kCalendarSlots));

  for (int c = 0; c < count; ++c) {
    ShowPlanFileProgress(parts, archive.IsStoring() ? kStrSavingCalendar : kStrLoadingCalendars, c);
    std::string exceptionCount, lengths, name, changedPeriods;
    std::array<std::string, 7> week;
    if (archive.IsStoring()) {
      const CalendarRecord& calendar = *calendars.GetCalendar(c);
      exceptionCount = Format("%d", calendar.GetExceptionCount());
      lengths = FormatDouble(calendar.HoursPerDay) + "#" + FormatDouble(calendar.DaysPerWeek);
      name = calendar.Name;
      for (int w = 0; w < 7; ++w) week[static_cast<std::size_t>(w)] = BuildWorkWeekDayText(calendar, w, u);
      changedPeriods = BuildChangedPeriodsText(calendars, c);
    }
    values.SerializeString(exceptionCount);
    values.SerializeString(lengths);
    values.SerializeString(name);
    for (std::string& day : week) values.SerializeString(day);
    values.SerializeString(changedPeriods);
    values.Checkpoint(kCheckModule, 12);
    if (archive.IsStoring()) continue;

    const int index = calendars.GetCalendarCount();
    CalendarRecord workWeek;
    for (int w = 0; w < 7; ++w) ReadWorkWeekDay(workWeek, w, week[static_cast<std::size_t>(w)], u);
    AddCalendarAt(calendars, name, index, workWeek);
    CalendarRecord& calendar = *calendars.GetCalendar(index);
    calendar.HoursPerDay = parts.dates.Settings().m_dHoursPerDay;
    calendar.DaysPerWeek = parts.settings.display.m_dDaysPerWeek;
    if (!lengths.empty()) {
      const std::size_t hash = lengths.find('#');
      calendar.HoursPerDay = ParseDoublePrefix(std::string_view(lengths).substr(0, hash));
      if (hash != std::string::npos) calendar.DaysPerWeek = ParseDoublePrefix(std::string_view(lengths).substr(hash + 1));
    }
    // The bitmap holds the work week; the exceptions come with their own text.
    if (!changedPeriods.empty() && ParseIntPrefix(exceptionCount) == 0)
      ConvertCalendarOverrides(calendars, index, changedPeriods);
  }
}

void ConvertCalendarOverrides(PlanCalendars& calendars, int c, std::string_view ranges) {
  if (calendars.GetCalendar(c) == nullptr) return;
  const int u = calendars.Dates().SubUnitsPerDay();
  const int length = calendars.GetTimeAxisLength();
  std::map<int, CalendarExceptionRecord> made;

  for (const auto& [first, pairLast] : ParseRuns(ranges)) {
    if (first < 0 || pairLast < first) continue;
    const int last = std::min(pairLast, length - 1);
    const int dayStart = first - first % u;
    if (dayStart > length - 31 * u) continue;

    bool isNew = false;
    CalendarExceptionRecord exception;
    if (const auto found = made.find(dayStart); found != made.end()) {
      exception = found->second;
    } else {
      exception = NewDayException(calendars, c, dayStart, u);
      isNew = true;
    }

    if (first == dayStart && last != first && (last - first + 1) % u == 0) {
      // Whole days: one exception of that many days, not working.
      exception.Type = static_cast<int>(ExceptionRecurrence::DayCount);
      exception.Period = 1;
      exception.FinishDate = u == 1 ? last : last - 1;
      exception.WorkTime.assign(static_cast<std::size_t>(u), 0);
    } else {
      const CalendarBitmap* bitmap = calendars.GetBitmap(c);
      for (int k = first; k <= last; ++k) {
        if (k >= exception.StartDate + u) {
          // The run goes on into the next day: that day gets its own exception.
          calendars.ApplyCalendarException(c, exception, isNew);
          made[exception.StartDate] = exception;
          const int nextDay = k - k % u;
          exception = NewDayException(calendars, c, nextDay, u);
          isNew = true;
        }
        const auto entry = static_cast<std::size_t>(k - exception.StartDate);
        if (entry < exception.WorkTime.size()) exception.WorkTime[entry] = bitmap->IsNonWorking(k) ? 1 : 0;
      }
    }
    calendars.ApplyCalendarException(c, exception, isNew);
    // The calendar keeps the applied record under the same key.
    made[exception.StartDate] = exception;
  }
}

std::string BuildCalendarExceptionsXml(const PlanCalendars& calendars) {
  // A quarter-hour exception holds a number per quarter of its day.
  const auto joined = [](const auto& numbers) {
    std::string text;
    std::array<char, 12> digits{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (i > 0) text += '|';
      const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<int>(numbers[i]));
      text.append(digits.data(), written.ptr);
    }
    return text;
  };
  quel::CXmlDocumentWrapper document;
  quel::CXmlNodeWrapper root;
  document.CreateRoot("Calendars", root);
  for (int c = 0; c < calendars.GetCalendarCount(); ++c) {
    const CalendarRecord& calendar = *calendars.GetCalendar(c);
    quel::CXmlNodeWrapper element = root.AppendChild(document.CreateElement("Calendar"));
    element.SetChildText("Name", calendar.Name);
    quel::CXmlNodeWrapper exceptions = element.AppendChild(document.CreateElement("Exceptions"));
    for (const CalendarExceptionRecord& exception : calendar.Exceptions) {
      quel::CXmlNodeWrapper item = exceptions.AppendChild(document.CreateElement("Exception"));
      item.SetChildText("Name", exception.Name);
      item.SetChildInt("StartDate", exception.StartDate);
      item.SetChildInt("FinishDate", exception.FinishDate);
      item.SetChildInt("MonthName", exception.MonthName);
      item.SetChildInt("MonthDay", exception.MonthDay);
      item.SetChildInt("MonthWeekDay", exception.MonthWeekDay);
      item.SetChildInt("MonthPosition", exception.MonthPosition);
      item.SetChildInt("Type", exception.Type);
      item.SetChildInt("Period", exception.Period);
      item.SetChildText("WorkTime", joined(exception.WorkTime));
      item.SetChildText("Week", joined(exception.Week));
    }
  }
  // The text stays in the form plan files have always held.
  return quel::WriteCompactXml(root);
}

std::optional<quel::XmlParseError> ReadCalendarExceptionsXml(PlanCalendars& calendars, std::string_view text) {
  // A plan without the text holds no exceptions.
  if (text.empty()) return std::nullopt;
  quel::CXmlDocumentWrapper document;
  if (!quel::LoadCompactXml(document, text)) return document.GetParseError();
  const quel::CXmlNodeWrapper root = document.GetRoot();
  const int u = calendars.Dates().SubUnitsPerDay();
  int c = 0;
  for (quel::CXmlNodeWrapper element = root.GetChildAt(0); element.IsValid(); element = element.GetNextSibling()) {
    if (!IsElementNamed(element, "Calendar")) continue;
    if (c >= calendars.GetCalendarCount()) break;
    int applied = 0;
    const quel::CXmlNodeWrapper exceptions = element.FindNode("Exceptions");
    for (quel::CXmlNodeWrapper item = exceptions.GetChildAt(0); item.IsValid(); item = item.GetNextSibling()) {
      if (!IsElementNamed(item, "Exception")) continue;
      StringArray workTimes;
      SplitTokens(workTimes, item.GetChildText("WorkTime"), U'|');
      std::vector<int> workTime(static_cast<std::size_t>(u), 0);
      for (std::size_t k = 0; k < workTime.size() && k < workTimes.size(); ++k)
        workTime[k] = ParseIntPrefix(workTimes[k]);
      const std::string name = item.GetChildText("Name");
      CalendarExceptionRecord exception = calendars.AddCalendarException(
          name, item.GetChildInt("StartDate", 0), item.GetChildInt("FinishDate", 0), std::move(workTime));
      // The file's name stands, even an empty one, so that the plan saves as it was read.
      exception.Name = name;
      ReadExceptionRepeatXml(item, exception);
      calendars.ApplyCalendarException(c, exception, true);
      ++applied;
    }
    if (applied > 0) calendars.RebuildCalendarBitmap(c);
    ++c;
  }
  return std::nullopt;
}

}  // namespace quel
