// Field rules of suspending and resuming a task: its split dates and its
// own split settings.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/fields/task_field_writer_dates.h"
#include "document/fields/task_field_writer_identity.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// Split modes of field 160.
constexpr int kSplitYes = 1;

// The pieces between separators, empty ones included ("a," gives "a" and
// "").
std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

bool FirstCharacterMatches(std::string_view text, unsigned int wordString) {
  if (text.empty()) return false;
  return Utf16Left(MakeUpper(text), 1) == Utf16Left(MakeUpper(LoadResString(wordString)), 1);
}

// Reads "pause,resume;pause,resume...": every period two dates, neither 0,
// the resume after the pause.
// Nothing when some period is not.
std::optional<std::vector<std::pair<int, int>>> ReadSuspendPeriods(const TaskFieldWrite& write) {
  std::vector<std::pair<int, int>> periods;
  for (const std::string_view period : SplitAll(write.text, ';')) {
    const std::vector<std::string_view> dates = SplitAll(period, ',');
    if (dates.size() != 2) return std::nullopt;
    const PlanDates& planDates = write.document.GetDates();
    const int pause = planDates.ParseDateValue(dates[0], false, false);
    const int resume = planDates.ParseDateValue(dates[1], false, false);
    // A resume that does not follow its suspend is no period.
    if (pause == 0 || resume == 0 || resume <= pause) return std::nullopt;
    periods.emplace_back(pause, resume);
  }
  return periods;
}

void DeleteAllSplits(TaskFieldWrite& write) {
  for (int i = write.task->SplitCount - 1; i >= 0; --i) write.document.DeleteTaskSplit(write.taskIndex, i);
}

// Field 162's duration, or nothing when the text is refused (reported by
// the parser with showMessages).
std::optional<int> ReadPeriodDuration(const TaskFieldWrite& write) {
  std::string text = write.text;
  return write.document.DurationTextToSubUnits(text, false, write.showMessages);
}

}  // namespace

bool IsNoWord(std::string_view text) { return FirstCharacterMatches(text, kStrNo); }

bool IsUnlimitedWord(std::string_view text) { return FirstCharacterMatches(text, kStrUnlimited); }

TaskFieldRuleEnd WriteSuspendDatesField(TaskFieldWrite& write) {
  if (write.text.empty()) {
    DeleteAllSplits(write);
    return GoOnAfterChange();
  }
  const auto periods = ReadSuspendPeriods(write);
  if (!periods) {
    // Nothing is changed. The message is the last error either way, so a
    // caller without messages can learn why.
    const std::string message = LoadResString(kStrInvalidFormat);
    if (write.showMessages) {
      ShowDocumentMessage(write.document.Context(), message, PromptButtons::Ok);
    } else {
      write.document.Context().m_strLastError = message;
    }
    return EndWrite(0);
  }
  DeleteAllSplits(write);
  for (const auto& [pause, resume] : *periods) write.document.InsertTaskSplit(write.taskIndex, pause, resume);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteSuspendableField(TaskFieldWrite& write) {
  int mode = kSplitPlanDefault;
  if (IsYesWord(write.text)) {
    mode = kSplitYes;
  } else if (IsNoWord(write.text)) {
    mode = kSplitNever;
  }
  write.task->SplitMode = mode;
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteMaxSuspendsField(TaskFieldWrite& write) {
  write.task->MaxSplitAllowed = IsUnlimitedWord(write.text) ? 0 : ParseIntPrefix(write.text);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteMinWorkPeriodField(TaskFieldWrite& write) {
  const std::optional<int> duration = ReadPeriodDuration(write);
  if (!duration) return EndWrite(kTaskFieldRefused);
  write.task->MinDurationPerWorkPeriod = *duration;
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteMaxNonWorkPeriodField(TaskFieldWrite& write) {
  if (IsUnlimitedWord(write.text)) {
    write.task->MaxDurationPerNonWorkPeriod = 0;
    return GoOnAfterChange();
  }
  const std::optional<int> duration = ReadPeriodDuration(write);
  if (!duration) return EndWrite(kTaskFieldRefused);
  write.task->MaxDurationPerNonWorkPeriod = *duration;
  return GoOnAfterChange();
}

}  // namespace quel
