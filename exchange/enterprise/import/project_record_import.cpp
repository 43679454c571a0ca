// The project step of an enterprise import: the plan's planning unit, data
// date, titles, float limits and scheduling options from the project
// records and the database's scheduling options, the project code field and
// the code fields of the chosen activity code types; later in the import,
// the resources that carry the activities' costs.
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/answers/answer_value.h"
#include "exchange/enterprise/import/answers/answers_ahead.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/resource_record.h"
#include "platform/profile/profile.h"
#include "platform/text/code_page_text.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/widgets/progress_window.h"

namespace quel::enterprise {
namespace {

constexpr int kCodeFieldType = 8;
constexpr int kConstantLoading = 3;
constexpr int kConstantProfileRow = -1;

}  // namespace

std::string CVantryJImport::ReadChildText(const CXmlNodeWrapper& node, std::string_view pattern) const {
  return DecodedChildText(ReadChildTextPlain(node, pattern));
}

std::string CVantryJImport::ReadChildText(const AnswerRecord& record, std::string_view pattern) const {
  return DecodedChildText(ReadChildTextPlain(record, pattern));
}

// Shared by both ReadChildText overloads, so a text decodes the same way whether it comes from an
// XML node or an answer record. Callers that need the undecoded text use ReadChildTextPlain.
std::string CVantryJImport::DecodedChildText(std::string text) const {
  // Code page 0 is the system's: the bridge's UTF-16 texts already hold
  // every character, and narrowing them would lose those 1252 lacks.
  if (codePage_ == 0 || text.empty()) return text;
  std::string decoded = DecodeCodePageText(text, codePage_);
  // An empty result for a text that was not empty means nothing usable was decoded; the undecoded
  // text is kept so that a title or name does not vanish.
  return decoded.empty() ? text : decoded;
}

std::map<std::string, std::string> CVantryJImport::SelectedCodeTypes() const {
  // "Varendel Import Settings" chose them for this import, stored as
  // defaults or not.
  return settings_.codeTypes;
}

// Maps the database's lag calendar choice to the plan's option code and hands the word for the log
// back through `name`. It reads defaultCalendarIndex_, which ImportProjectRecord sets before it
// calls ImportSchedulingOptions; with the order reversed, choice 2 would be resolved against an
// outdated index.
int CVantryJImport::LagCalendarCode(int enterpriseValue, std::string& name) const {
  switch (enterpriseValue) {
    case 1:
      name = LoadResString(kStrPredecessorWord);
      return kLagCalendarPredecessor;
    case 2:
      name = LoadResString(kStrDefaultWord);
      // A specific calendar is coded as its index plus one, so calendar index 0 becomes 1 and
      // index 4 becomes 5. With no default calendar found (-1) the successor's calendar is used
      // instead.
      return defaultCalendarIndex_ < 0 ? kLagCalendarSuccessor : defaultCalendarIndex_ + 1;
    case 3:
      name = LoadResString(kStrSuccessorWord);
      return kLagCalendarSuccessor;
    default:
      name = LoadResString(kStrNoCalendarWord);
      return kLagCalendarNone;
  }
}

// Asks for the options of the first selected project only and applies them to the whole plan, so
// projectObjectIds_ must not be empty. Each option has its own try block: a bridge failure in one
// is logged, leaves that option as the plan had it, and the next is still read.
void CVantryJImport::ImportSchedulingOptions() {
  PlanScheduleOptions& options = newPlan_->Settings().options;
  const std::string first = std::to_string(projectObjectIds_.front());
  // The three questions go to the bridge together; each answer is taken
  // where it is used, and a failed one is reported as before.
  AnswersAhead ahead(*bridge_);
  // These only fill the output argument of the calls sent ahead, which is why two of the calls can
  // share one. The values used below come from Take or from the direct call.
  std::int32_t sentNumber = 0;
  std::int16_t sentFlag = 0;
  ahead.Send("GetOutOfSequenceScheduleType", {}, &IVantryJLinkInterface::GetOutOfSequenceScheduleType, first,
             &sentNumber);
  ahead.Send("GetRelationshipLagCalendar", {}, &IVantryJLinkInterface::GetRelationshipLagCalendar, first, &sentNumber);
  ahead.Send("GetStartToStartLagCalculationType", {}, &IVantryJLinkInterface::GetStartToStartLagCalculationType, first,
             &sentFlag);
  try {
    std::int32_t type = 0;
    // When Take has no answer to give, the same question is put to the bridge directly and waited
    // for. The name passed to Take has to equal the one given to Send.
    if (Variant value; ahead.Take("GetOutOfSequenceScheduleType", &value))
      type = static_cast<std::int32_t>(AnswerValueAs(value, VT_I4).IntValue());
    else
      bridge_->Call(&IVantryJLinkInterface::GetOutOfSequenceScheduleType, first, &type);
    // Only type 3 switches retained logic on; any other type leaves the option at the value the
    // plan already has.
    if (type == 3) {
      options.RetainedLogic = true;
      LogDone(kStrVantryRetainedLogic);
    }
  } catch (const BridgeError&) {
    LogProgress(kProgressLeaveBar,
                "Method CVantryJLink::GetOutOfSequenceScheduleType() Failed, default - Progress Override will be used");
  }
  try {
    std::int32_t value = 0;
    if (Variant answer; ahead.Take("GetRelationshipLagCalendar", &answer))
      value = static_cast<std::int32_t>(AnswerValueAs(answer, VT_I4).IntValue());
    else
      bridge_->Call(&IVantryJLinkInterface::GetRelationshipLagCalendar, first, &value);
    // 0 and 4 are accepted as well, although LagCalendarCode has no case of its own for them: both
    // reach its default branch and give kLagCalendarNone.
    if (value >= 0 && value <= 4) {
      std::string name;
      const int code = LagCalendarCode(value, name);
      LogProgress(kProgressLeaveBar, LoadResString(kStrLagCalendarInfo) + name);
      // The database answers with one lag calendar, while the plan holds one for each link type,
      // so all four get the same code.
      options.FSLinkCalType = options.SSLinkCalType = options.SFLinkCalType = options.FFLinkCalType = code;
    } else {
      // A value the options do not know leaves the plan's lag calendars.
      LogProgress(kProgressLeaveBar, LoadResString(kStrLagCalendarInfo) + std::to_string(value));
    }
  } catch (const BridgeError&) {
    LogProgress(kProgressLeaveBar, "Method CVantryJLink::GetRelationshipLagCalendar() Failed, default calendar will be used");
  }
  try {
    std::int16_t fromEarlyStart = 0;
    if (Variant answer; ahead.Take("GetStartToStartLagCalculationType", &answer))
      fromEarlyStart = static_cast<std::int16_t>(AnswerValueAs(answer, VT_BOOL).IntValue());
    else
      bridge_->Call(&IVantryJLinkInterface::GetStartToStartLagCalculationType, first, &fromEarlyStart);
    // The two settings are opposites: an answer of 0 turns UseActualStartForSS on, any nonzero
    // answer turns it off. Testing against 0 matters because a VT_BOOL true is -1, not 1.
    options.UseActualStartForSS = fromEarlyStart == 0;
    LogProgress(kProgressLeaveBar, LoadResString(kStrActualStartInfo) +
                                       LoadResString(options.UseActualStartForSS ? kStrTrue : kStrFalse));
  } catch (const BridgeError&) {
    LogProgress(kProgressLeaveBar, "Method CVantryJLink::GetStartToStartLagCalculationType() Failed");
  }
}

// Sets the plan's time grid first, then its dates, titles and float limits, then the scheduling
// options and code fields. Planning unit 1 gives 24 periods a day and 2 gives 96; any other value
// leaves a day plan with one period. The result is 1 on every normal return.
int CVantryJImport::ImportProjectRecord(int planningUnit, const std::map<std::string, std::string>& codeTypes) {
  CBrenmoDoc& plan = *newPlan_;
  int subUnits = 1;
  if (planningUnit == 1 || planningUnit == 2) {
    subUnits = planningUnit == 1 ? 24 : 96;
    plan.GetDates().Settings().m_eDateTimeFormat = edtf24h;
    plan.GetDates().Settings().nStartTimeMinutes = 0;
  }
  std::string message;
  // Runs before the date conversions below, because the start and data date are stored as plan
  // times of the restructured plan. An invalid earliest start is passed as null.
  plan.RestructureSubUnits(subUnits, earliestProjectStart_.IsValid() ? &earliestProjectStart_ : nullptr, message);
  PlanInformation& info = plan.PlanInfo();
  // A start that does not convert to a positive plan time is ignored, and StartDate keeps what the
  // plan held after the restructuring.
  if (earliestProjectStart_.IsValid())
    if (const int start = DateTimeToPlanTime(plan, earliestProjectStart_, 1); start > 0) info.StartDate = start;
  info.DCFStartDate = info.StartDate;
  const int dataDate = planDataDate_.IsValid() ? DateTimeToPlanTime(plan, planDataDate_, 1) : 0;
  // 0 stands for no usable data date, whether none was given or the conversion yielded 0; time now
  // then falls back to the plan's start, so StartDate has to be settled before this line.
  info.TimeNow = dataDate != 0 ? dataDate : info.StartDate;

  const CXmlNodeListWrapper records = selectedProjects_.AsNode().SelectNodes("//Project");
  const int count = records.IsValid() ? records.GetCount() : 0;
  CTaskFields& fields = plan.GetTaskFields();
  // Every selected project adds its Id and Name as a code of this one field, so activities of a
  // multi-project plan can be told apart by project. The index is kept and the field fetched anew
  // for each code, with a check for null.
  const int projectField = fields.FindOrAddUserField(LoadResString(kStrProjectIdField), kCodeFieldType);
  for (int i = 0; i < count; ++i)
    if (CTaskField* field = fields.GetEditableField(projectField))
      field->AddCodeValue(ReadChildTextPlain(records.GetItem(i), "Id"), ReadChildTextPlain(records.GetItem(i), "Name"));

  PlanScheduleOptions& options = plan.Settings().options;
  // With no project record, the titles, project name, default calendar and float limit are left
  // untouched, and the scheduling options are still requested below.
  if (count >= 1) {
    const CXmlNodeWrapper record = records.GetItem(0);
    if (count == 1) {
      plan.SetTitle(ReadChildText(record, "Id"));
      info.Title = ReadChildText(record, "Name");
      info.SubTitle1 = ReadChildText(record, "UserText1");
      info.SubTitle2 = ReadChildText(record, "UserText2");
      // The setting's value is itself the name of a profile section. If it is set, the project's
      // Id is written there under the plan's vantryProjectId as key; an empty value switches this
      // off.
      const std::string saveTo =
          setup_.context.GetProfile()->GetProfileString(kVantrySection, "SaveProjNameTo", "");
      if (!saveTo.empty())
        setup_.context.GetProfile()->WriteProfileString(
            saveTo, std::to_string(plan.GetFileCompanion().values.vantryProjectId), ReadChildText(record, "Id"));
    } else {
      const std::string multiple = LoadResString(kStrVantryMultipleProjects);
      plan.SetTitle(multiple);
      info.Title = info.SubTitle1 = info.SubTitle2 = multiple;
    }
    // The older interface reads the first record's name and calendar only
    // when it is the only one.
    if (count == 1 || version_ == ImporterVersion::V6) {
      projectName_ = ReadChildText(record, "Name");
      // Later calendars of the same name are told apart by the project's.
      defaultCalendarName_ = projectName_;
      const int calendar = ReadChildInt(record, "ActivityDefaultCalendarObjectId");
      // FindCalendarIndex can only find a calendar that is already known, so the calendars come
      // before this step. A record without a default calendar gives -1, which LagCalendarCode
      // turns into the successor's calendar.
      defaultCalendarIndex_ = calendar == kAbsentInt ? -1 : FindCalendarIndex(calendar);
    }
    if (count == 1) {
      const int floatLimit = ReadChildInt(record, "CriticalActivityFloatLimit");
      // Taken only from a single project, since several could each have their own limit; an absent
      // value keeps the plan's CriticalFloat.
      if (floatLimit != kAbsentInt) options.CriticalFloat = floatLimit;
    }
  }
  // Copied after the limit may have been replaced, so that both thresholds agree: a limit of 5
  // read above makes both 5.
  options.VeryCriticalFloat = options.CriticalFloat;
  options.MinimiseHammocks = true;
  // Has to follow the assignment of defaultCalendarIndex_ above, which the lag calendar option
  // depends on.
  ImportSchedulingOptions();

  LogDone(kStrVantryRetrievingCodeTypes);
  for (const auto& [objectId, name] : codeTypes) {
    const int field = fields.FindOrAddUserField(name, kCodeFieldType);
    std::vector<std::string> codes, descriptions;
    // Fills two parallel lists; the loop below runs over `codes` and reads `descriptions` at the
    // same index, so both must have the same length.
    ReadActivityCodes(objectId, codes, descriptions);
    if (CTaskField* codeField = fields.GetEditableField(field))
      for (std::size_t i = 0; i < codes.size(); ++i) codeField->AddCodeValue(codes[i], descriptions[i]);
  }
  return 1;
}

// Creates the plan's own cost resources beside the built-in ones and remembers where each stands.
// With `resourceCosts` equal to 2 all four are made, with any other value just the one for
// expenses.
void CVantryJImport::AddDefaultCostResources(int resourceCosts) {
  CBrenmoDoc& plan = *newPlan_;
  struct CostResource {
    unsigned int name;
    DefaultCostResource builtIn;
    std::size_t slot;
  };
  static constexpr CostResource kCostResources[] = {{kStrVantryExpenses, kExpensesResource, kExpensesSlot},
                                                    {kStrVantryNonLabor, kNonLabourResource, kNonLaborSlot},
                                                    {kStrVantryLabor, kLabourResource, kLaborSlot},
                                                    {kStrVantryMaterials, kMaterialsResource, kMaterialsSlot}};
  for (const CostResource& kind : kCostResources) {
    // Leaving the loop instead of skipping one entry works because expenses stand first in the
    // table; an entry placed before them would end the loop before expenses are reached.
    if (kind.builtIn != kExpensesResource && resourceCosts != 2) break;
    const std::string name = LoadResString(kind.name);
    CResource resource;
    plan.GetResourceOrDefaults(name, resource);
    // A resource of that ID read from the database keeps its ID; the cost
    // resource is told apart the way the XER import tells repeated IDs.
    std::string id = name;
    // Tries the plain name, then name-1, name-2 and so on until no resource has that ID. If "Fees"
    // and "Fees-1" exist, the new one becomes "Fees-2"; the description still carries the plain
    // name.
    for (int n = 1; plan.FindResourceById(id) >= 0; ++n) id = Format("%s-%d", name, n);
    if (id != name) LogProgress(kProgressLeaveBar, Format(LoadResString(kStrResourceRenamed), name, MakeUpper(id)), {}, true);
    resource.ID = id;
    resource.Description = name;
    resource.Calendar = plan.Settings().defaultTask.Calendar;
    resource.DefaultLoading = kConstantLoading;
    plan.AppendResource(resource);
    // The appended resource is the last record, so its index is the count less one. It has to be
    // read before anything else is added.
    const int index = plan.GetRecords().GetResourceCount() - 1;
    plan.AddSubResource(index, plan.GetDefaultCostResource(kind.builtIn), 1.0, kConstantProfileRow);
    // Slots of kinds that were not created are not written here.
    costResourceIndexes_[kind.slot] = index;
  }
}

}  // namespace quel::enterprise
