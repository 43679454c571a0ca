/*
 * Walks the project node, its tasks and its assignments, and corrects bad values directly in the
 * loaded document, telling the run about each change. CheckValues looks at the direct children of
 * one node; CheckTasks calls it for each task and then settles the task's UID. The text checks
 * below decide what counts as bad: they test shape first, then digits, then ranges, and each step
 * relies on the one before.
 */
#include "exchange/msp_xml/msp_input_checks.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_passed_over.h"
#include "exchange/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// The elements of a task, an assignment and the header that hold a length
// of time.
constexpr std::array<std::string_view, 8> kMspDurationElements = {
    "Duration", "RemainingDuration", "ActualDuration", "Work", "RemainingWork", "ActualWork", "RegularWork",
    "ManualDuration"};

// Also true for an empty text. IsDecimal relies on this to accept "5." and ".5", so a caller that
// needs a digit has to test for emptiness itself.
bool AllDigits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

// Expects digits only and does not guard against overflow. The date check passes two or four
// digits, so 9999 is the largest result there.
int DigitsValue(std::string_view text) {
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

// 2000 and 2024 are leap years, 1900 and 2023 are not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A run of digits with at most one decimal point; false for an empty run.
bool IsDecimal(std::string_view text) {
  if (text.empty() || text == ".") return false;
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return AllDigits(text);
  return AllDigits(text.substr(0, point)) && AllDigits(text.substr(point + 1));
}

// "nX" items in the order of `units`, each at most once; true when the
// whole text is made of them.
bool IsDurationItems(std::string_view text, std::string_view units) {
  // The search for a unit starts behind the last one found, which enforces both order and single
  // use. With "YMD", "1D2M" fails: D moves the start to 3, and M is not found from there. An empty
  // text passes, so the caller decides whether it is allowed.
  std::size_t next = 0;
  while (!text.empty()) {
    // No unit found means a number without its letter; a unit at position 0 means a letter without
    // its number. A minus sign also lands at position 0, which is how negative durations are
    // refused.
    const std::size_t unit = text.find_first_not_of("0123456789.");
    if (unit == std::string_view::npos || unit == 0) return false;
    const std::size_t at = units.find(text[unit], next);
    if (at == std::string_view::npos || !IsDecimal(text.substr(0, unit))) return false;
    next = at + 1;
    text.remove_prefix(unit + 1);
  }
  return true;
}

class MspInputCheck {
 public:
  explicit MspInputCheck(CImport& run) : run_(run) {}

  void CheckTasks(const CXmlNodeListWrapper& tasks) {
    // The highest UID of the whole list is needed before the first one is replaced, or a new
    // number could collide with a later task. UIDs 1, 2, 2, 5 become 1, 2, 6, 5.
    int highest = 0;
    for (int t = 0; t < tasks.GetCount(); ++t)
      highest = std::max(highest, ParseIntPrefix(Trim(tasks.GetItem(t).GetChildText("msp:UID"))));
    std::unordered_set<std::string> seen;
    for (int t = 0; t < tasks.GetCount(); ++t) {
      CXmlNodeWrapper task = tasks.GetItem(t);
      const std::string label = TaskLabel(task, t + 1);
      CheckValues(task, label);
      CXmlNodeWrapper uidNode = task.FindNode("msp:UID");
      const std::string uid = uidNode.IsValid() ? Trim(uidNode.GetText()) : std::string();
      if (uid.empty()) {
        run_.PassOver(kStrPassedTaskWithoutUid, label);
        continue;
      }
      if (seen.insert(uid).second) continue;
      // Links and assignments naming the UID stay with the task that had it
      // first; this one keeps its place under a number of its own.
      const std::string own = std::to_string(++highest);
      uidNode.SetText(own);
      seen.insert(own);
      run_.AddWarning(Format(LoadResString(kStrSharedTaskUid), label, uid, own, uid));
    }
  }

  // Every child element of the node holding a date or duration text.
  void CheckValues(const CXmlNodeWrapper& owner, const std::string& label) {
    // Only element names from the duration list are tested as durations, and an empty one is left
    // alone. Dates are recognised by the shape of their text, whatever the element is called. A
    // bad duration becomes zero, a bad date becomes empty.
    for (CXmlNodeWrapper child = owner.GetChildAt(0); child.IsValid(); child = child.GetNextSibling()) {
      const std::string name = child.GetBaseName();
      if (name.empty()) continue;
      const std::string text = Trim(child.GetText());
      const bool duration = std::find(kMspDurationElements.begin(), kMspDurationElements.end(), name) !=
                            kMspDurationElements.end();
      if (duration && !text.empty() && !IsValidMspDuration(text)) {
        run_.AddWarning(Format(LoadResString(kStrMspBadDuration), label, name, text));
        child.SetText("PT0H0M0S");
      } else if (IsDateTimeShape(text) && !IsValidMspDateTime(text)) {
        run_.AddWarning(Format(LoadResString(kStrMspBadDate), label, name, text));
        child.SetText("");
      }
    }
  }

 private:
  static std::string TaskLabel(const CXmlNodeWrapper& task, int position) {
    return Format("task %d (ID %s, \"%s\")", position, Trim(task.GetChildText("msp:ID")), task.GetChildText("msp:Name"));
  }

  CImport& run_;
};

}  // namespace

// The length test comes first because it makes the indexing behind it valid. A text with a zone
// suffix, such as a final "Z", has 20 characters and is not of this shape.
bool IsDateTimeShape(std::string_view text) {
  return text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' &&
         text[16] == ':';
}

bool IsValidMspDateTime(std::string_view text) {
  if (!IsDateTimeShape(text)) return false;
  // The starts of the six numbers: the year has four digits, the others two. DigitsValue below
  // depends on this having passed.
  for (const std::size_t at : {0U, 5U, 8U, 11U, 14U, 17U})
    if (!AllDigits(text.substr(at, at == 0 ? 4 : 2))) return false;
  const int year = DigitsValue(text.substr(0, 4));
  const int month = DigitsValue(text.substr(5, 2));
  const int day = DigitsValue(text.substr(8, 2));
  const int hour = DigitsValue(text.substr(11, 2));
  const int minute = DigitsValue(text.substr(14, 2));
  const int second = DigitsValue(text.substr(17, 2));
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be in range before it serves as an index into the day table. February 2024
  // then gets 28 + 1 = 29 days.
  if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
  const int days = kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (day > days || minute > 59 || second > 59) return false;
  // The end of a day is written as its 24:00:00.
  return hour < 24 || (hour == 24 && minute == 0 && second == 0);
}

bool IsValidMspDuration(std::string_view text) {
  if (text.size() < 2 || text.front() != 'P') return false;
  text.remove_prefix(1);
  // The T separates the date part from the clock part, since M means months before it and minutes
  // behind it. "P2DT4H" splits into "2D" and "4H"; "P" and "PT" are refused because nothing
  // follows the letter.
  const std::size_t time = text.find('T');
  const std::string_view date = text.substr(0, time);
  if (!IsDurationItems(date, "YMD")) return false;
  if (time == std::string_view::npos) return !date.empty();
  const std::string_view clock = text.substr(time + 1);
  return !clock.empty() && IsDurationItems(clock, "HMS");
}

void CheckMspInput(CXmlDocumentWrapper& input, CImport& run) {
  MspInputCheck check(run);
  const CXmlNodeWrapper root = input.GetRoot().FindNode("/msp:Project");
  check.CheckValues(root, "the project");
  check.CheckTasks(root.SelectNodes("msp:Tasks/msp:Task"));
  const CXmlNodeListWrapper assignments = root.SelectNodes("msp:Assignments/msp:Assignment");
  for (int a = 0; a < assignments.GetCount(); ++a)
    check.CheckValues(assignments.GetItem(a), Format("assignment %d", a + 1));
}

}  // namespace quel
