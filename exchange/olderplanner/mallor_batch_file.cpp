/*
 * Turns the tasks of a plan into the command text of a batch update and writes it into the project
 * folder. WriteMallorBatchFile wraps each task in a MallorBatchTask whose valueOf reads the field
 * text from the plan on demand, BuildMallorBatchText lays out the lines from these, and
 * WriteMallorBatchText puts the bytes on disk. The text builders see no plan, just plain values
 * and that callback. Because valueOf reads the live plan, the date format set for the export has
 * to stay in force until the text is built. Notes on cut values are appended to the caller's
 * warnings string.
 */
#include "exchange/olderplanner/mallor_batch_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_fields.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr std::size_t kMallorIdWidth = 10;
constexpr std::size_t kMallorProjectWidth = 4;

// The whole number the text begins with (blanks and a sign allowed in
// front), 0 when it begins with none.
long LeadingInteger(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long value = 0;
  // Digits are taken only while the value is below 100000000, so the result never exceeds
  // 999999999 and fits a 32-bit long however many digits follow.
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0 && value < 100000000L; ++at)
    value = value * 10 + (text[at] - '0');
  return negative ? -value : value;
}

// A line break or other control character inside a value would start a
// new batch command: it is written as a blank.
std::string WithoutControls(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return text;
}

// The text padded with blanks or cut to the width.
std::string Fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

bool IsWrittenTaskType(int type) { return type != kTaskSummary && type != kTaskMonitor; }

}  // namespace

std::string FormatMallorActivityId(std::string_view id) {
  const std::string clean = WithoutControls(std::string(id));
  // "12A" begins with 12 and counts as a number, while "0" and "000" give 0 and are left-aligned
  // like a name.
  if (LeadingInteger(clean) != 0) {
    // Nine blanks in front make at least ten characters, of which the last ten are kept: "123"
    // becomes seven blanks and "123", and "12345678901" becomes "2345678901".
    const std::string padded = std::string(kMallorIdWidth - 1, ' ') + clean;
    return padded.substr(padded.size() - kMallorIdWidth);
  }
  return Fitted(clean, kMallorIdWidth);
}

std::string GetMallorBatchProjectName(std::string_view project) {
  return Fitted(std::string(project), kMallorProjectWidth);
}

std::string MallorBatchFileName(std::string_view project) { return Format("%s_bat.txt", project); }

std::string BuildMallorCodeArea(const MallorCDIList& items, const MallorBatchTask& task, std::string& warnings) {
  std::string area(kMallorCodeAreaLength, '*');
  const std::string idColumn = FormatMallorActivityId(task.id);
  for (const CMallorCDIObject& item : items) {
    // Items of kind 1 belong to the code area; those of kind 0 become CDI lines in
    // BuildMallorBatchText.
    if (item.kind != 1 || item.length <= 0) continue;
    const std::string text = WithoutControls(task.valueOf ? task.valueOf(item) : std::string());
    const auto length = static_cast<std::size_t>(item.length);
    if (text.size() > length)
      warnings += Format(LoadResString(kStrMallorCodeTruncated), idColumn, item.code, text, text.substr(0, length));
    // This test must come before the subtraction below, which is unsigned and would wrap round for
    // a start past the area.
    if (item.start < 0 || static_cast<std::size_t>(item.start) >= area.size()) continue;
    const auto start = static_cast<std::size_t>(item.start);
    // The value fills its whole place, blanks replacing the asterisks. An item of length 10 at 60
    // gets the 4 characters left, and the area stays 64 long.
    const std::string value = Fitted(text, std::min(length, area.size() - start));
    area.replace(start, value.size(), value);
  }
  return area;
}

std::string BuildMallorBatchText(const MallorBatchHeader& header, const MallorCDIList& items,
                                 const std::vector<MallorBatchTask>& tasks, std::string& warnings) {
  const std::string project = GetMallorBatchProjectName(header.project);
  std::string text = Format("CHDR %s\n", header.folder);
  text += Format("PROJ %s EXECUTE                                 %s\n", project, header.userName);
  text += "UPDATE  YES YES\n";
  // One code item is enough to give every written task a CODE line, even when the task's own code
  // values are blank.
  const bool withCodes =
      std::any_of(items.begin(), items.end(), [](const CMallorCDIObject& item) { return item.kind == 1; });
  for (const MallorBatchTask& task : tasks) {
    if (!IsWrittenTaskType(task.taskType)) continue;
    const std::string idColumn = FormatMallorActivityId(task.id);
    for (const CMallorCDIObject& item : items) {
      if (item.kind != 0) continue;
      const std::string whole = WithoutControls(task.valueOf ? task.valueOf(item) : std::string());
      const auto length = static_cast<std::size_t>(std::max(item.length, 0));
      if (whole.size() > length)
        warnings += Format("Task %s, CDI Field %s was truncated from '%s' to '%s'\r\n", idColumn, item.code, whole,
                           whole.substr(0, length));
      std::string value = Fitted(whole, length);
      // A value of blanks alone is sent as the mark "D" with no text. An item whose length is 0 or
      // negative always ends up here.
      const bool blank = value.find_first_not_of(' ') == std::string::npos;
      if (blank) value.clear();
      text += Format("CDI %s                      %s %s %s\n", idColumn, item.code, blank ? "D" : " ", value);
    }
    if (withCodes) text += Format("CODE %s %s\n", idColumn, BuildMallorCodeArea(items, task, warnings));
  }
  text += "RETURN\n";
  text += Format("PROJ %s END", project);
  return text;
}

bool WriteMallorBatchText(const std::filesystem::path& path, std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    // The file is opened in binary mode, so this is the one place where CR is added and the line
    // ends are the same on every platform.
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  bool written = false;
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only at the close, so the state is tested after it and not
    // just after the write.
    file.close();
    written = !file.fail();
  }
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  return written;
}

bool WriteMallorBatchFile(CBrenmoDoc& plan, const MallorBatchHeader& header, const MallorCDIList& items,
                          std::filesystem::path& path, std::string& warnings) {
  path = std::filesystem::path(header.folder) / MallorBatchFileName(header.project);
  // This is a reference into the plan's settings, so assigning to it changes the plan itself and
  // the old value must be put back.
  int& format = plan.GetDates().Settings().m_eDateFormat;
  const int ownFormat = format;
  format = edfDDCMMMYY;
  std::vector<MallorBatchTask> tasks;
  tasks.reserve(static_cast<std::size_t>(plan.GetTaskCount()));
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    // The callback holds a reference to the plan's task, not a copy: the plan's tasks must stay in
    // place until the text is built.
    tasks.push_back({task.ID, task.TaskType, [&plan, &task](const CMallorCDIObject& item) {
                       const int field = item.field.FindCurrentId(plan.GetTaskFields());
                       // An item whose field is not found gives an empty text, which becomes a "D"
                       // line or blanks in the code area.
                       return field >= 0 ? plan.GetTaskFieldText(field, task) : std::string();
                     }});
  }
  std::string text;
  bool written = false;
  try {
    text = BuildMallorBatchText(header, items, tasks, warnings);
    written = WriteMallorBatchText(path, text);
  } catch (...) {
    format = ownFormat;
    throw;
  }
  format = ownFormat;
  return written;
}

}  // namespace quel
