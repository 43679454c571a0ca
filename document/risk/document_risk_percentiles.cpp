// Risk results into plan data: the percentile entries' task fields, the
// automation reads of single percentiles and statistics, and their writes
// into task fields and plan user values.
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/dates/any_date.h"
#include "document/document_messages.h"
#include "document/document_parts.h"
#include "document/files/native/plan_file_parts.h"
#include "document/risk/risk_percentile_fields.h"
#include "platform/profile/profile.h"
#include "risk/inputs/risk_percentile_entry.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

// Plan user value kinds of the plan-level writes.
constexpr int kPlanUserText = 0;
constexpr int kPlanUserInteger = 1;
constexpr int kPlanUserNumber = 2;
constexpr int kPlanUserStartDate = 3;
constexpr int kPlanUserFinishDate = 4;

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(std::fmin(std::fmax(value, kLow), kHigh)));
}

// The application's "Analysis" option (profile section Options) switched on
// for the lifetime of the object, then put back as it was (removed again
// when it was not there).
class AnalysisOptionOn {
 public:
  explicit AnalysisOptionOn(Profile* profile) : profile_(profile) {
    if (profile_ == nullptr) return;
    saved_ = profile_->GetProfileString(kSection, kKey, kAbsent);
    profile_->WriteProfileString(kSection, kKey, "TRUE");
  }
  ~AnalysisOptionOn() {
    if (profile_ == nullptr) return;
    if (saved_ == kAbsent)
      profile_->DeleteValue(kSection, kKey);
    else
      profile_->WriteProfileString(kSection, kKey, saved_);
  }
  AnalysisOptionOn(const AnalysisOptionOn&) = delete;
  AnalysisOptionOn& operator=(const AnalysisOptionOn&) = delete;

 private:
  static constexpr std::string_view kSection = "Options";
  static constexpr std::string_view kKey = "Analysis";
  // No profile text is a single control character.
  static constexpr std::string_view kAbsent = "\x01";
  Profile* profile_;
  std::string saved_;
};

// What a series of task field writes changes for its duration: the
// risk-running flag is cleared (the task editor refuses edits while it is
// set) and the progress window is open. Finish (or the destructor) puts the
// flag back and closes the window.
class FieldWriteSession {
 public:
  FieldWriteSession(CBrenmoDoc& plan, bool showWindow) : plan_(plan), wasRunning_(plan.IsRiskRunning()) {
    IRiskPercentileHost* host = plan.GetRiskPercentileHost();
    IRiskProgressHost* window = showWindow && host != nullptr ? host->GetProgressHost() : nullptr;
    showsWindow_ = window != nullptr;
    progress_.emplace(window != nullptr ? *window : headless_, false);
    plan_.SetRiskRunning(false);
  }
  ~FieldWriteSession() { Finish(); }
  FieldWriteSession(const FieldWriteSession&) = delete;
  FieldWriteSession& operator=(const FieldWriteSession&) = delete;

  CRiskCancel& Progress() { return *progress_; }
  // Whether a window shows the progress (its texts are worth making).
  bool ShowsWindow() const { return showsWindow_; }
  void SetTitle(const std::string& title) {
    if (IRiskPercentileHost* host = plan_.GetRiskPercentileHost(); host != nullptr) host->SetProgressTitle(title);
  }
  // Lets the window process its events; true when Stop was pressed.
  bool Stopped() { return progress_->Pump(kRiskButtonCancel) != 0; }
  void Finish() {
    if (!progress_) return;
    plan_.SetRiskRunning(wasRunning_);
    progress_.reset();
  }

 private:
  CBrenmoDoc& plan_;
  bool wasRunning_;
  bool showsWindow_ = false;
  HeadlessRiskProgressHost headless_;
  std::optional<CRiskCancel> progress_;
};

// The program's main window takes no input while a script's results are
// written into every task.
class MainWindowDisabled {
 public:
  explicit MainWindowDisabled(const CBrenmoDoc& plan) : host_(plan.GetRiskPercentileHost()) {
    if (host_ != nullptr) host_->EnableMainWindow(false);
  }
  ~MainWindowDisabled() {
    if (host_ != nullptr) host_->EnableMainWindow(true);
  }
  MainWindowDisabled(const MainWindowDisabled&) = delete;
  MainWindowDisabled& operator=(const MainWindowDisabled&) = delete;

 private:
  IRiskPercentileHost* host_;
};

IRiskResultsPlan* ResultsPlanOf(const CBrenmoDoc& plan) {
  IRiskPercentileHost* host = plan.GetRiskPercentileHost();
  return host != nullptr ? host->GetRiskResultsPlan() : nullptr;
}

// Writes one text per task into the field, in task order, showing the task
// and moving the progress bar from `firstPosition`. The text of a task comes
// from textOf(task ID). False when Stop was pressed.
template <typename TextOf>
bool WriteTaskTexts(CBrenmoDoc& plan, FieldWriteSession& session, int fieldId, int firstPosition, TextOf textOf) {
  const std::string updating = session.ShowsWindow() ? LoadResString(kStrUpdatingTask) : std::string();
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    if (session.ShowsWindow()) session.Progress().SetText(Format(updating, task.ID, task.Description));
    session.Progress().SetPos(firstPosition + t);
    // Through the task editor, as a typed value; a text the field refuses
    // leaves the task's value as it was.
    plan.SetTaskField(t, fieldId, nullptr, textOf(task.ID), false);
    if (session.Stopped()) return false;
  }
  return true;
}

// The entire-plan selection of a result type (type 0: the resource); then
// pick(file) gives the value of the loaded distribution and text(file, value)
// its text. 1, or 0 with the error text.
template <typename Pick, typename Text>
int ReadPlanValue(const CBrenmoDoc& plan, std::string& error, double& value, std::string& valueText, int type,
                  std::string_view resource, Pick pick, Text text) {
  CRiskFile file(ResultsPlanOf(plan));
  bool loaded = false;
  switch (type) {
    case kResultResources: {
      int index = -1;
      if (!plan.FindResourceIndexById(resource, index)) {
        error = LoadResString(kStrResourceNameNotFound);
        return 0;
      }
      if (!file.LoadResourceDistribution(plan.GetResource(index)->ID)) {
        error = file.GetStatusText();
        return 0;
      }
      loaded = true;
      break;
    }
    case kResultDuration:
    case kResultFinish:
    case kResultCost:
      loaded = file.LoadTaskDistribution(type, "");
      break;
    case kResultIrr:
    case kResultNpv:
      if (!file.LoadNpvDistribution(type == kResultIrr)) {
        error = LoadResString(type == kResultIrr ? kStrNoIrrData : kStrNoNpvData);
        return 0;
      }
      loaded = true;
      break;
    case kResultStart:
    case kResultFloat:
      // The plan as a whole has no start or float distribution.
      break;
    default:
      error = LoadResString(kStrParameterOutOfRange);
      return 0;
  }
  value = loaded ? pick(file) : 0.0;
  valueText = text(file, value, loaded);
  return 1;
}

}  // namespace

// ---- Percentile entries ------------------------------------------------------------

std::string CBrenmoDoc::FormatPercentileList() const { return quel::FormatPercentileList(parts_->riskPercentiles_.entries); }

void CBrenmoDoc::ParsePercentileList(std::string_view text) {
  parts_->riskPercentiles_.entries = quel::ParsePercentileList(text, RiskPercentileTable::kCapacity);
}

int CBrenmoDoc::EnsurePercentileFields() {
  AddPercentileTaskFields(parts_->taskFields_, parts_->riskPercentiles_.entries);
  if (riskPercentileHost_ != nullptr && !riskPercentileHost_->AddPercentileDecorations(*this)) return 0;
  return 1;
}

int CBrenmoDoc::CalculateRiskPercentiles() {
  CRiskFile file(ResultsPlanOf(*this));
  if (file.CheckStatus() != CRiskFile::kStatusCurrent) {
    ShowDocumentMessage(context_, LoadResString(kStrPercentilesOutOfDate), PromptButtons::Ok);
    return 0;
  }
  if (EnsurePercentileFields() == 0) return 0;

  // Entries are read by value: writing a field never changes the list, but
  // the list is the plan's and a host may touch it while events are pumped.
  const std::vector<CRiskPercentileEntry> entries = parts_->riskPercentiles_.entries;
  const int taskCount = GetTaskCount();
  if (riskPercentileHost_ != nullptr) riskPercentileHost_->EnableMainWindow(false);
  {
    FieldWriteSession session(*this, true);
    session.Progress().SetRange32(0, taskCount * static_cast<int>(entries.size()));
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const CRiskPercentileEntry& entry = entries[e];
      const std::string name = entry.GetFieldName();
      int fieldId = -1;
      if (GetPercentileFieldType(entry.kind) == 0 || !parts_->taskFields_.FindUserFieldByName(fieldId, name)) continue;
      session.SetTitle(Format("%s%% -> %s", FormatDecimalTrimmed(entry.percentile), name));
      const AnalysisOptionOn analysis(context_.GetProfile());
      // No field write schedules the plan: it is scheduled once at the end.
      const TimeAnalysisSuspension suspended(context_);
      const double probability = entry.percentile / 100.0;
      const bool completed =
          WriteTaskTexts(*this, session, fieldId, static_cast<int>(e) * taskCount, [&](const std::string& id) {
            const double value =
                file.LoadTaskDistribution(entry.kind, id) ? file.GetPercentileValue(probability, false, false) : 0.0;
            return entry.kind == kPercentileFloat ? FormatDouble(value) : file.FormatValue(value, entry.kind);
          });
      if (!completed) break;
    }
    session.Finish();
  }
  RunTimeAnalysis(1, 1);
  if (riskPercentileHost_ != nullptr) riskPercentileHost_->EnableMainWindow(true);
  return 1;
}

// ---- Task values ---------------------------------------------------------------------

int CBrenmoDoc::SetTaskPercentiles(int type, int fieldId, double percentile, bool showProgress) {
  CRiskFile file(ResultsPlanOf(*this));
  const MainWindowDisabled disabled(*this);
  FieldWriteSession session(*this, showProgress);
  session.Progress().SetRange32(0, GetTaskCount());
  session.SetTitle(Format("%s%% -> %s", FormatDecimalTrimmed(percentile), parts_->taskFields_.GetField(fieldId).LongName));
  const AnalysisOptionOn analysis(context_.GetProfile());
  // User fields drive no dates: no field write schedules the plan.
  const TimeAnalysisSuspension suspended(context_);
  // Every task's percentile from one pass over the results; a task the
  // file has no values of gets 0.
  std::vector<double> byEntry;
  file.ReadTaskPercentiles(type, percentile / 100.0, byEntry);
  WriteTaskTexts(*this, session, fieldId, 0, [&](const std::string& id) {
    const int entry = file.TaskEntryOf(id);
    const bool known = entry >= 0 && static_cast<std::size_t>(entry) < byEntry.size();
    return file.FormatTaskValue(known ? byEntry[static_cast<std::size_t>(entry)] : 0.0, type, entry);
  });
  session.Finish();
  return 1;
}

int CBrenmoDoc::SetTaskStatistics(int type, int fieldId, int statistic, bool showProgress) {
  CRiskFile file(ResultsPlanOf(*this));
  const MainWindowDisabled disabled(*this);
  FieldWriteSession session(*this, showProgress);
  session.Progress().SetRange32(0, GetTaskCount());
  session.SetTitle(Format(LoadResString(kStrSettingStatistics), parts_->taskFields_.GetField(fieldId).LongName));
  const AnalysisOptionOn analysis(context_.GetProfile());
  // User fields drive no dates: no field write schedules the plan.
  const TimeAnalysisSuspension suspended(context_);
  WriteTaskTexts(*this, session, fieldId, 0, [&](const std::string& id) {
    std::string text;
    if (file.LoadTaskDistribution(type, id)) file.GetStatisticText(text, statistic);
    return text;
  });
  session.Finish();
  return 1;
}

int CBrenmoDoc::GetTaskPercentile(int type, double percentile, std::string_view taskId, double& value) {
  CRiskFile file(ResultsPlanOf(*this));
  return GetTaskPercentile(file, type, percentile, taskId, value);
}

int CBrenmoDoc::GetTaskPercentile(CRiskFile& file, int type, double percentile, std::string_view taskId,
                                  double& value) {
  file.ReadTaskPercentile(type, taskId, percentile / 100.0, value);
  return 1;
}

int CBrenmoDoc::GetTaskStatistic(int type, int statistic, std::string_view taskId, double& value) {
  CRiskFile file(ResultsPlanOf(*this));
  return GetTaskStatistic(file, type, statistic, taskId, value);
}

int CBrenmoDoc::GetTaskStatistic(CRiskFile& file, int type, int statistic, std::string_view taskId, double& value) {
  value = file.LoadTaskDistribution(type, taskId) ? file.GetStatistic(statistic) : 0.0;
  return 1;
}

// ---- Entire plan -----------------------------------------------------------------------

int CBrenmoDoc::GetPlanPercentile(std::string& error, double& value, std::string& valueText, int type,
                                  double percentile, std::string_view resource) {
  if (!(percentile >= 0.0 && percentile <= 100.0)) {
    error = LoadResString(kStrParameterOutOfRange);
    return 0;
  }
  return ReadPlanValue(
      *this, error, value, valueText, type, resource,
      [&](const CRiskFile& file) { return file.GetPercentileValue(percentile / 100.0, false, false); },
      [&](const CRiskFile& file, double v, bool) { return file.FormatValue(v, type); });
}

int CBrenmoDoc::GetPlanStatistic(std::string& error, double& value, std::string& valueText, int type, int statistic,
                                 std::string_view resource) {
  return ReadPlanValue(
      *this, error, value, valueText, type, resource,
      [&](const CRiskFile& file) { return file.GetStatistic(statistic); },
      [&](const CRiskFile& file, double, bool loaded) {
        std::string text;
        if (loaded) file.GetStatisticText(text, statistic);
        return text;
      });
}

namespace {

// Plan user value `index` of the kind; false when there is no such value.
bool WritePlanUserValue(CBrenmoDoc& plan, int kind, int index, double value, const std::string& text) {
  PlanUserValues& user = plan.GetFileCompanion().values.userValues;
  const auto fits = [index](int count) { return index >= 0 && index < count; };
  switch (kind) {
    case kPlanUserText:
      if (!fits(PlanUserValues::kTextCount)) return false;
      user.texts[static_cast<std::size_t>(index)] = text;
      return true;
    case kPlanUserInteger:
      if (!fits(PlanUserValues::kIntegerCount)) return false;
      user.integers[static_cast<std::size_t>(index)] = TruncateToInt(value);
      return true;
    case kPlanUserNumber:
      if (!fits(PlanUserValues::kDecimalCount)) return false;
      user.decimals[static_cast<std::size_t>(index)] = value;
      return true;
    case kPlanUserStartDate:
    case kPlanUserFinishDate: {
      // Start and finish dates alternate in the plan's dates.
      if (!fits(kPlanUserDateCount / 2)) return false;
      const bool finish = kind == kPlanUserFinishDate;
      const CAnyDate date(TruncateToInt(value), finish, plan.GetDates());
      return finish ? plan.SetPlanUserFinishDate(date, index) : plan.SetPlanUserStartDate(date, index);
    }
    default:
      // Another kind writes nothing.
      return true;
  }
}

// Writes the value and marks the plan modified when something was written.
int WritePlanResult(CBrenmoDoc& plan, std::string& error, int kind, int index, double value,
                    const std::string& text) {
  if (!WritePlanUserValue(plan, kind, index, value, text)) {
    error = LoadResString(kStrParameterOutOfRange);
    return 0;
  }
  if (kind >= kPlanUserText && kind <= kPlanUserFinishDate)
    plan.SetModifiedAndUpdate(true, true, true, nullptr, kHintGeneral);
  return 1;
}

}  // namespace

int CBrenmoDoc::SetPlanPercentile(std::string& error, int type, int fieldKind, int index, double percentile,
                                  std::string_view resource) {
  double value = 0.0;
  std::string text;
  if (GetPlanPercentile(error, value, text, type, percentile, resource) == 0) return 0;
  return WritePlanResult(*this, error, fieldKind, index, value, text);
}

int CBrenmoDoc::SetPlanStatistic(std::string& error, int type, int fieldKind, int index, int statistic,
                                 std::string_view resource) {
  double value = 0.0;
  std::string text;
  if (GetPlanStatistic(error, value, text, type, statistic, resource) == 0) return 0;
  return WritePlanResult(*this, error, fieldKind, index, value, text);
}

}  // namespace quel
