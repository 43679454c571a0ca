/*
 * Carries out one update over a connected bridge: task mappings first, then the batch call, then
 * the project mappings, and at last the Disconnect that commits. Calls go through Bridge(), which
 * turns a refused value into a warning and throws DatabaseFailure for anything that ends the
 * update; Run catches that, logs it and disconnects. All value texts have to be made while Run's
 * date form scope is alive, since they are formatted with the plan's own settings.
 */
#include "exchange/enterprise/writeback/vantry_update_run.h"

#include <charconv>
#include <cmath>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_services.h"
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/enterprise/writeback/result_codes.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/field_name.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "platform/automation/result_text.h"
#include "platform/text/code_page_text.h"
#include "risk/results/risk_results_file.h"

namespace quel::enterprise {
namespace {

constexpr int kDefaultUpdateBatchSize = 256;
constexpr int kMaxUpdateBatchSize = 512;
constexpr unsigned int kPlanChangedQuestion = 9024;
constexpr std::string_view kDatabaseFailure = "Error - Update Failed: ";

// The plan's date form for the length of the update, restored on every
// way out. Start and finish texts lose their actual and constraint markers
// meanwhile: "A2009-03-01 17:00" is no date, and the bridge refused it.
class UpdateDateFormScope {
 public:
  explicit UpdateDateFormScope(CBrenmoDoc& plan)
      : settings_(plan.GetDates().Settings()),
        display_(plan.Settings().display),
        format_(settings_.m_eDateFormat),
        time_(settings_.m_eDateTimeFormat),
        actualMarker_(display_.m_bAddAToDates),
        constraintMarker_(display_.m_bAddAsterisksToDates) {
    settings_.m_eDateFormat = edfYYYY_MM_DD_Dash;
    settings_.m_eDateTimeFormat = edtf24h;
    display_.m_bAddAToDates = false;
    display_.m_bAddAsterisksToDates = false;
  }
  ~UpdateDateFormScope() {
    settings_.m_eDateFormat = format_;
    settings_.m_eDateTimeFormat = time_;
    display_.m_bAddAToDates = actualMarker_;
    display_.m_bAddAsterisksToDates = constraintMarker_;
  }
  UpdateDateFormScope(const UpdateDateFormScope&) = delete;
  UpdateDateFormScope& operator=(const UpdateDateFormScope&) = delete;

 private:
  // Members are initialised in the order declared here, so the two references must stay ahead of
  // the saved values that are read through them.
  PlanDateSettings& settings_;
  PlanDisplaySettings& display_;
  int format_;
  int time_;
  bool actualMarker_;
  bool constraintMarker_;
};

// Ends the update at the first failure the database reported.
struct DatabaseFailure {
  std::string description;
};

// True only when the number fills the whole text: "12" and "-3" pass, while "", " 12", "+12" and
// "12x" do not. For "12x" the number is set to 12 all the same, so callers have to go by the
// return value.
bool WholeNumber(std::string_view text, long long& number) {
  const auto [end, rc] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && rc == std::errc() && end == text.data() + text.size();
}

class VantryUpdate {
 public:
  explicit VantryUpdate(const VantryUpdateRequest& request)
      : r_(request), settings_(request.profile, request.database) {}

  VantryUpdateEnd Run();

 private:
  void Log(std::string_view line) { r_.log.ReportProgress(position_, line, ""); }
  void Warn(const std::string& description) {
    r_.log.ReportProgress(position_, LoadResString(kStrVantryUpdateValueWarning), description);
  }
  // A failed bridge call: the database's failures end the update, the
  // bridge's refusals of one value are told and passed over.
  template <typename Call>
  void Bridge(Call call) {
    try {
      call();
    } catch (const BridgeError& error) {
      // The test is on the exact start of the description, case included; a failure worded
      // otherwise is treated as the refusal of one value.
      if (error.description.starts_with(kDatabaseFailure)) throw DatabaseFailure{error.description};
      // A bridge that is gone, or given up on by the planner (which closes
      // the connection), took the session's transaction with it: nothing
      // further can be written, and nothing was committed.
      if (error.hresult == RPC_E_DISCONNECTED || error.hresult == RPC_E_CALL_CANCELED)
        throw DatabaseFailure{ResultCodeMeaning(error.hresult)};
      // Returns normally after the warning, so the caller carries on as if the call had been made.
      Warn(error.description);
    }
  }
  void WriteTaskMapping(const std::string& entry);
  // The answers of the values still on their way, in the order sent.
  void TakeAnswers(CallPipeline& values) {
    while (values.Waiting()) Bridge([&] { BridgeClient::TakeAnswer(values); });
  }
  // False when the update ends early (results missing, stale and not wanted).
  bool WriteProjectMappings();
  void WriteProjectEntry(CRiskFile& results, bool loaded, const std::string& entry);

  // Refers to the caller's request, which has to outlive this object.
  const VantryUpdateRequest& r_;
  ImportMappingSettings settings_;
  // The progress position sent with each log line. Task mappings raise it by one each, whatever
  // the number of tasks; the project part starts again from 0.
  int position_ = 0;
};

void VantryUpdate::WriteTaskMapping(const std::string& entry) {
  CBrenmoDoc& plan = r_.plan;
  // A task entry holds the plan field at token 0, the data type at 1, the title at 3 and the
  // enterprise field's object id at 5.
  const std::string title = EntryToken(entry, 3);
  const std::string dataType = EntryToken(entry, 1);
  const std::string objectId = EntryToken(entry, 5);
  long long number = 0;
  // Only the check matters here: the id is sent on as text, and the parsed number is not used.
  if (!WholeNumber(objectId, number)) {
    r_.log.ReportProgress(position_++, LoadResString(kStrVantryMappingWithoutField), entry);
    return;
  }
  CFieldName reference;
  reference.FromText(EntryToken(entry, 0));
  const int fieldId = reference.Resolve(plan.GetTaskFields());
  if (fieldId < 0) {
    r_.log.ReportProgress(position_++, LoadResString(kStrVantryMappingWithoutPlanField), entry);
    return;
  }
  r_.log.ReportProgress(position_++, LoadResString(6632), title);
  const int type = VantryValueType(dataType);
  // Declared before the pipeline and so destroyed after it, as its address goes into every call
  // sent through it.
  std::int32_t unused = 0;
  // A batch's values travel without waiting for each answer; the answers
  // are checked in order, and the first database failure ends the update
  // as before: the values sent after it are refused by the bridge, whose
  // transaction that failure rolled back.
  CallPipeline values(r_.bridge.Object(), static_cast<std::size_t>(r_.batchSize));
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    // A negative ExternalUnique marks a task with no activity to write to; 0 counts as an id.
    if (task.ExternalUnique < 0) continue;
    std::string text = plan.GetTaskFieldText(fieldId, task);
    // Only type 0 values are encoded, which takes in text and unknown data types; dates and
    // numbers stay as they are. Code page 0 leaves the text unchanged.
    if (r_.codePage != 0 && type == 0) text = EncodeCodePageText(text, r_.codePage);
    const std::optional<std::string> value = ActivityValueText(plan, dataType, text);
    if (!value) {
      TakeAnswers(values);  // the earlier tasks' warnings come first
      r_.log.ReportProgress(position_, Format(LoadResString(kStrVantryValueNotANumber), task.ID, text), "");
      continue;
    }
    // Makes room by taking one answer before the next value is sent. That answer belongs to an
    // earlier value, so it has a Bridge() call of its own: a refusal there gives a warning, and
    // the present task's value still goes out.
    if (values.Full()) Bridge([&] { BridgeClient::TakeAnswer(values); });
    Bridge([&] {
      BridgeClient::Send(values, &IVantryJLinkInterface::SetActivityUDFValue, std::to_string(task.ExternalUnique),
                         objectId, *value, type, r_.batchSize, &unused);
    });
  }
  // The remaining answers are taken before the method returns, so that a database failure among
  // them stops the update before the next mapping starts.
  TakeAnswers(values);
}

void VantryUpdate::WriteProjectEntry(CRiskFile& results, bool loaded, const std::string& entry) {
  const std::string codeText = EntryToken(entry, 0);
  const std::string objectId = EntryToken(entry, 1);
  long long code = 0;
  long long number = 0;
  if (!WholeNumber(codeText, code) || !WholeNumber(objectId, number)) {
    r_.log.ReportProgress(position_, LoadResString(kStrVantryMappingWithoutField), entry);
    return;
  }
  // Without a stored field entry the value is still sent, as type 0 and with an empty title in the
  // log.
  const std::optional<FieldEntry> field = settings_.FindFieldEntry(std::string(kProjectFieldPrefix) + objectId);
  const int type = field ? VantryValueType(field->dataType) : 0;
  r_.log.ReportProgress(position_, LoadResString(6632), field ? field->title : std::string());
  const int resultCode = static_cast<int>(code);
  // A distribution that failed to load rules out only codes below 333; plan user fields need none
  // and are still written.
  if (ResultCodeNeedsDistribution(resultCode) && !loaded) {
    Warn(results.GetStatusText());
    return;
  }
  const std::string value = ResultCodeValueText(r_.plan, results, resultCode);
  const std::string project = std::to_string(r_.plan.GetFileCompanion().values.vantryProjectId);
  std::int32_t unused = 0;
  // Both calls share one Bridge(), so when the value is refused UpdateProject is skipped and the
  // entry ends with a single warning.
  Bridge([&] {
    r_.bridge.Call(&IVantryJLinkInterface::SetProjectUDFValue, project, objectId, value, type, &unused);
    r_.bridge.Call(&IVantryJLinkInterface::UpdateProject);
  });
}

// Goes through the mappings once for each kind, because the results hold one kind's distribution
// at a time; this way each is loaded at most once. The entries are therefore written by kind and
// not in list order.
bool VantryUpdate::WriteProjectMappings() {
  CBrenmoDoc& plan = r_.plan;
  DocumentRiskRunServices services(plan);
  CRiskFile results(&services);
  const int status = results.CheckStatus();
  if (status == CRiskFile::kStatusNoResults) {
    ShowDocumentMessage(plan.Context(), results.GetStatusText());
    return false;
  }
  if (status == CRiskFile::kStatusStale) {
    PromptRequest question;
    question.text = LoadResString(kPlanChangedQuestion);
    question.buttons = PromptButtons::YesNo;
    question.defaultResult = PromptResult::No;
    // Any answer but Yes leaves the project part out. Run still disconnects afterwards, which
    // commits the task values already sent.
    if (plan.Context().Prompt().Ask(question).result != PromptResult::Yes) return false;
  }
  const int entries = static_cast<int>(r_.projectMappings.size());
  position_ = 0;
  for (int kind = 0; kind < 3; ++kind) {
    bool wanted = false;
    for (const std::string& entry : r_.projectMappings) {
      long long code = 0;
      if (WholeNumber(EntryToken(entry, 0), code) && GetResultCodeKind(static_cast<int>(code)) == kind) wanted = true;
    }
    if (!wanted) {
      // A kind nobody asked for still uses up its share of the progress: with 4 mappings the three
      // passes end at 4, 8 and 12, whichever kinds occur.
      position_ += entries;
      continue;
    }
    // A failed load does not end the pass; the flag goes to WriteProjectEntry, which warns for
    // each entry concerned.
    const bool loaded = results.LoadTaskDistribution(ResultKindDistributionType(kind), "");
    for (const std::string& entry : r_.projectMappings) {
      ++position_;
      long long code = 0;
      const bool numbered = WholeNumber(EntryToken(entry, 0), code);
      // An entry that is no number is told once, with the first kind.
      if (numbered ? GetResultCodeKind(static_cast<int>(code)) != kind : kind != 0) continue;
      WriteProjectEntry(results, loaded, entry);
    }
  }
  return true;
}

VantryUpdateEnd VantryUpdate::Run() {
  CBrenmoDoc& plan = r_.plan;
  const UpdateDateFormScope dates(plan);
  VantryUpdateEnd end = VantryUpdateEnd::kComplete;
  try {
    Log(LoadResString(kStrVantryUpdatingProject) + plan.PlanInfo().Title);
    if (!r_.taskMappings.empty()) Log(LoadResString(kStrVantryUpdateActivities));
    for (const std::string& entry : r_.taskMappings) WriteTaskMapping(entry);
    Log(LoadResString(kStrVantryFinalUpdate));
    // Closes the batched activity values, so it has to follow the last task mapping and come
    // before the commit.
    Bridge([&] { r_.bridge.Call(&IVantryJLinkInterface::UpdateActivitiesBatch); });
    // The conditions are tested from left to right, so WriteProjectMappings runs only for a plan
    // without the vantry5 mark that has project mappings. When it is not run, the update still
    // counts as complete.
    if (!plan.GetFileCompanion().values.carried.vantry5 && !r_.projectMappings.empty() && !WriteProjectMappings())
      end = VantryUpdateEnd::kEarly;
    // The commit: only after it the update is complete.
    try {
      // Called directly and not through Bridge(), which could reduce a failed commit to a warning
      // and let "Update complete" follow. Here every bridge error becomes a DatabaseFailure,
      // caught by the outer handler below.
      r_.bridge.Disconnect();
    } catch (const BridgeError& error) {
      throw DatabaseFailure{error.description};
    }
    // An update that ended early gets no completion line, although its task values are committed.
    if (end == VantryUpdateEnd::kComplete) Log(LoadResString(6636));
  } catch (const DatabaseFailure& failure) {
    Warn(failure.description);
    Log(LoadResString(kStrVantryUpdateFailed));
    try {
      // After a failed commit this is a second Disconnect; an error from it is dropped, since the
      // failure is already logged.
      r_.bridge.Disconnect();
    } catch (const BridgeError&) {
      // The session is gone with its transaction: nothing was committed.
    }
    end = VantryUpdateEnd::kFailed;
  }
  plan.UpdateViewBases(nullptr, 0);
  return end;
}

}  // namespace

int VantryValueType(std::string_view dataType) {
  if (dataType == "FT_START_DATE") return 7;
  if (dataType == "FT_END_DATE") return 8;
  if (dataType == "FT_MONEY") return 3;
  if (dataType == "FT_INT") return 4;
  if (dataType == "FT_FLOAT_2_DECIMALS") return 5;
  return 0;
}

// Dates, text and unknown types pass through unchanged. With a point as the plan's decimal
// separator, "2.6" becomes "3" for FT_INT and "2.600000" for FT_MONEY. On an empty result the
// caller logs the text and skips that task.
std::optional<std::string> ActivityValueText(const CBrenmoDoc& plan, std::string_view dataType,
                                             const std::string& fieldText) {
  const bool whole = dataType == "FT_INT";
  if (!whole && dataType != "FT_MONEY" && dataType != "FT_FLOAT_2_DECIMALS") return fieldText;
  if (fieldText.empty()) return std::string("0");
  double number = 0;
  if (!plan.GetNumberFormat().TryParseNumber(fieldText, number) || !std::isfinite(number)) return std::nullopt;
  if (!whole) return SixDecimals(number);
  // Tested before rounding, so that llround gets a value it can represent; 2147483648 and
  // -2147483648 are both refused.
  if (std::fabs(number) >= 2147483648.0) return std::nullopt;
  return std::to_string(std::llround(number));
}

// A stored 0 gives 256, 300 stays 300 and 1000 gives 512.
int VantryUpdateBatchSize(int stored) {
  if (stored < 1) return kDefaultUpdateBatchSize;
  return stored > kMaxUpdateBatchSize ? kMaxUpdateBatchSize : stored;
}

VantryUpdateEnd RunVantryUpdate(const VantryUpdateRequest& request) { return VantryUpdate(request).Run(); }

}  // namespace quel::enterprise
