// The task field reader's dispatch by field id, the value rules every field
// shares (dates, durations, integers, numbers, yes/no) and the fields read
// straight from the task record.
#include "document/fields/task_field_reader.h"

#include <string>

#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"

namespace quel {

// The members are set up in the order in which the class declares them. The values object receives
// this reader before the fixed texts are loaded, so its constructor must not ask for any field
// text. It also stays tied to this very reader, which a copied reader would not respect.
TaskFieldReader::TaskFieldReader(const TaskFieldReaderSources& sources)
    : sources_(sources), values_(sources, *this), texts_(TaskFieldFixedTexts::Load()) {}

// Packs the arguments into a Request and passes it to one rule. The two link summary ids are
// tested first because 10206 and 10207 lie beyond the built-in range and would otherwise be read
// as user fields.
std::string TaskFieldReader::GetTaskFieldText(int fieldId, const CTask& task, int format, int decimals,
                                              bool blankZero, int milestoneMode) const {
  // The values are matched by position, so their order here must follow the order of the members
  // in Request.
  const Request request{fieldId, format, decimals, blankZero, milestoneMode};
  if (fieldId == kPredecessorSummaryFieldId || fieldId == kSuccessorSummaryFieldId)
    return LinkSummaryRule(request, task);
  if (fieldId >= 0 && fieldId < kBuiltInFieldCount) {
    // No null test is needed, unlike in the numeric table, because MakeRules gives every slot a
    // rule before it sets the special ones.
    const TextRule rule = Rules()[static_cast<std::size_t>(fieldId)];
    return (this->*rule)(request, task);
  }
  return UserFieldRule(request, task);
}

// Built once on first use and shared by all readers. The slots are member pointers, so the reader
// is supplied at the moment of the call.
const TaskFieldReader::TextRuleTable& TaskFieldReader::Rules() {
  static const TextRuleTable rules = MakeRules();
  return rules;
}

TaskFieldReader::TextRuleTable TaskFieldReader::MakeRules() {
  // The slots hold indeterminate values until the fill below, which must therefore stay ahead of
  // every set call. A fill placed later would wipe out the special rules.
  TextRuleTable rules;
  // Every built-in field without a rule of its own reads a stored user value.
  rules.fill(&TaskFieldReader::UserFieldRule);
  // An id listed twice keeps the rule set last, and ids are not checked against the table size.
  auto set = [&rules](std::initializer_list<int> ids, TextRule rule) {
    for (const int id : ids) rules[static_cast<std::size_t>(id)] = rule;
  };
  set({0}, &TaskFieldReader::IdRule);
  set({2, 3, 28, 29, 50, 73, 195}, &TaskFieldReader::StoredTextRule);
  set({4}, &TaskFieldReader::TaskTypeRule);
  set({5}, &TaskFieldReader::CalendarRule);
  set({6}, &TaskFieldReader::ParentRule);
  set({7, 8, 22, 23, 24, 25, 33}, &TaskFieldReader::DurationFieldRule);
  set({9}, &TaskFieldReader::PercentCompleteRule);
  set({12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 109, 115, 116, 139, 140, 184, 201, 202},
      &TaskFieldReader::DateFieldRule);
  set({26, 27, 153}, &TaskFieldReader::FlagRule);
  set({30, 196}, &TaskFieldReader::IntegerFieldRule);
  set({32, 53, 54, 55, 56, 60, 61, 62, 63}, &TaskFieldReader::AssignmentListRule);
  // Field 39 shows its own value, the cost variance in percent of the
  // budget, so that its text agrees with what filters and sorts compare.
  set({34, 35, 36, 37, 38, 39, 42, 43, 44, 45, 46, 47, 48, 49, 65, 141, 142, 143, 144, 145, 146, 148, 149, 154,
       164, 179, 180, 181, 186},
      &TaskFieldReader::NumericFieldRule);
  set({41}, &TaskFieldReader::EmptyRule);
  set({51, 52}, &TaskFieldReader::LinkListRule);
  set({64}, &TaskFieldReader::SummaryResourceIdsRule);
  set({100, 101, 102, 103, 104, 105, 107, 147, 150, 172, 191}, &TaskFieldReader::DurationRiskRule);
  set({106}, &TaskFieldReader::CriticalityRule);
  set({108}, &TaskFieldReader::PercentMethodRule);
  set({110}, &TaskFieldReader::AlwaysCriticalRule);
  set({113}, &TaskFieldReader::ProjectNumberRule);
  set({114}, &TaskFieldReader::CrossProjectRule);
  set({117}, &TaskFieldReader::InterimRemainingRule);
  set({138}, &TaskFieldReader::ResourceRisksRule);
  set({151}, &TaskFieldReader::IgnoreRule);
  set({155, 156, 157, 192, 193, 194}, &TaskFieldReader::TaskRiskRule);
  set({158}, &TaskFieldReader::ExistenceRule);
  set({159}, &TaskFieldReader::SplitDatesRule);
  set({160, 161, 162, 163}, &TaskFieldReader::SplitSettingRule);
  set({165}, &TaskFieldReader::IdDescriptionRule);
  set({168}, &TaskFieldReader::LinkSummaryRule);
  set({178}, &TaskFieldReader::CriticalRule);
  set({182}, &TaskFieldReader::WarningsRule);
  set({183}, &TaskFieldReader::ConstraintTypeRule);
  set({185}, &TaskFieldReader::LoadingRule);
  set({190}, &TaskFieldReader::BookmarkRule);
  set({197}, &TaskFieldReader::ResourceRiskNotesRule);
  set({199}, &TaskFieldReader::CanStretchRule);
  return rules;
}

// ---- Value rules ----------------------------------------------------------

std::string TaskFieldReader::DateValueText(const Request& request, int date, bool finish) const {
  if (date == 0) return {};
  const PlanDates& dates = sources_.dates;
  const PlanDateSettings& settings = dates.Settings();
  // The format picks the date layout, and the requested decimals play no part.
  switch (request.format) {
    case -1:
    case 0: return dates.FormatDate(date, finish);
    case 1: return dates.FormatDateAs(date, settings.m_eDateFormat, edtfNoTime, finish);
    case 2: {
      const int time = settings.m_eDateTimeFormat != edtfNoTime ? settings.m_eDateTimeFormat : edtf24h;
      return dates.FormatDateAs(date, settings.m_eDateFormat, time, finish);
    }
    default: return {};
  }
}

std::string TaskFieldReader::DurationValueText(const Request& request, int subUnits, int calendar) const {
  // The test looks at the stored sub-units and not at the finished text, so a small duration that
  // rounds to zero is still written out.
  if (request.blankZero && subUnits == 0) return {};
  const PlanDisplaySettings& display = sources_.settings.display;
  // Plan mode requires both format and decimals to be -1. When only one of them is, both are
  // passed on as requested.
  const int unit = request.PlanMode() ? display.m_eDurFormat : request.format;
  const int decimals = request.PlanMode() ? display.m_nDurDecimals : request.decimals;
  // RiskDurationFromText parses with the same kind of calendar periods, which lets a duration text
  // be read back into sub-units.
  return sources_.Durations().FormatDurationOnCalendar(subUnits, unit, decimals, sources_.CalendarPeriods(calendar));
}

std::string TaskFieldReader::IntegerValueText(const Request& request, long long value) const {
  if (request.blankZero && value == 0) return {};
  return std::to_string(value);
}

std::string TaskFieldReader::NumberValueText(const Request& request, double value, int planStyle) const {
  // Only an exact zero is blanked. A value such as 0.001 is still formatted, even when two
  // decimals leave nothing of it visible.
  if (request.blankZero && value == 0.0) return {};
  if (request.PlanMode()) return sources_.numbers.FormatNumber(value, planStyle, 2);
  return sources_.numbers.FormatNumber(value, request.format, request.decimals);
}

std::string TaskFieldReader::ResourceId(int resource) const {
  const CResource* record = sources_.records.TryGetResource(resource);
  return record != nullptr ? record->ID : std::string();
}

// ---- Fields read from the task record ----------------------------------------

std::string TaskFieldReader::IdRule(const Request&, const CTask& task) const { return task.ID; }

// The rule table sends seven ids here, and each has a case. An id added to the table without a
// case would show as empty.
std::string TaskFieldReader::StoredTextRule(const Request& request, const CTask& task) const {
  switch (request.fieldId) {
    case task_field::kDescription: return task.Description;
    case task_field::kWbs: return task.WBS;
    case task_field::kObs: return task.OBS;
    case task_field::kComment: return task.Comment;
    case task_field::kNotes1: return task.Notes1;
    case task_field::kNotes2: return task.Notes2;
    case task_field::kGroupCode: return task.GroupCode;
    default: return {};
  }
}

std::string TaskFieldReader::TaskTypeRule(const Request&, const CTask& task) const {
  // The type is checked at both ends because it becomes an index into the loaded names, and an
  // unknown type shows as empty.
  if (task.TaskType < 0 || task.TaskType >= static_cast<int>(texts_.taskTypeNames.size())) return {};
  return texts_.taskTypeNames[static_cast<std::size_t>(task.TaskType)];
}

std::string TaskFieldReader::CalendarRule(const Request&, const CTask& task) const {
  // An index of -1 means that no calendar is set and has a text of its own. Any other index that
  // finds no calendar gives an empty text.
  if (task.Calendar == -1) return texts_.noCalendar;
  const CalendarRecord* calendar = sources_.calendars.GetCalendar(task.Calendar);
  return calendar != nullptr ? calendar->Name : std::string();
}

std::string TaskFieldReader::ParentRule(const Request&, const CTask& task) const {
  // The parent is the first parent entry of the predecessor half.
  for (int i = 0; i < task.PredecessorCount; ++i) {
    const CLink* link = sources_.records.TryGetLink(task.FirstLink + i);
    // Missing links and links of other kinds are passed over. The first parent entry ends the
    // search, even when its task cannot be found, and the text is then empty.
    if (link == nullptr || link->Kind != kLinkParentEntry) continue;
    const CTask* parent = sources_.records.TryGetTask(link->Task);
    return parent != nullptr ? parent->ID : std::string();
  }
  return {};
}

std::string TaskFieldReader::DurationFieldRule(const Request& request, const CTask& task) const {
  // Monitor and hammock tasks show their four floats as 0, which a request with blank zero then
  // turns into an empty text.
  const bool noFloat = task.TaskType == kTaskMonitor || task.TaskType == kTaskHammock;
  int value = 0;
  switch (request.fieldId) {
    case task_field::kOriginalDuration: value = task.OriginalDuration; break;
    case task_field::kRemainingDuration:
      value = task.TaskType == kTaskNormal ? task.RemainingDuration : task.CalculatedDuration;
      break;
    case task_field::kTotalStartFloat: value = noFloat ? 0 : task.TotalStartFloat; break;
    case task_field::kTotalFinishFloat: value = noFloat ? 0 : task.TotalFloat; break;
    case task_field::kFreeStartFloat: value = noFloat ? 0 : task.FreeStartFloat; break;
    case task_field::kFreeFinishFloat: value = noFloat ? 0 : task.FreeFloat; break;
    case task_field::kSlippage: value = values_.GetSlippage(task); break;
    default: break;
  }
  return DurationValueText(request, value, task.Calendar);
}

std::string TaskFieldReader::PercentCompleteRule(const Request& request, const CTask& task) const {
  // Outside plan mode only the decimals are taken from the request, and its format has no effect
  // on the style.
  const int decimals = request.PlanMode() ? 2 : request.decimals;
  // Style 3 writes like the plain style; "%" is added afterwards.
  const std::string text = sources_.numbers.FormatNumber(task.PercentComplete, 3, decimals);
  // The rounded text is tested here, not the stored value. With 2 decimals, 0.004 is written as
  // 0.00, reads back as 0 and is blanked.
  if (request.blankZero && sources_.numbers.ParseNumber(text, true) < 0.00001) return {};
  return text + "%";
}

namespace {

// Both range tests rely on the numeric order of the constraint constants. A new type placed
// between the two ends would count as a start or finish constraint.
bool IsStartConstraint(int type) { return type >= kConstraintStartOn && type <= kConstraintMustStartOn; }
bool IsFinishConstraint(int type) { return type >= kConstraintFinishOn && type <= kConstraintMustFinishOn; }

}  // namespace

// Works in three steps: the field id decides how the date is fetched and whether it is written as
// a finish, the date is then read and formatted, and only the start and finish fields go on to
// receive a marker.
std::string TaskFieldReader::DateFieldRule(const Request& request, const CTask& task) const {
  const int id = request.fieldId;
  // These defaults suit the start fields and all ids without a case below.
  bool preferActualStart = true;
  bool finish = false;
  switch (id) {
    case task_field::kActualFinish:
    case task_field::kFinish:
    case task_field::kEarlyFinish:
    case task_field::kLateFinish:
    case task_field::kInterimActualFinish:
    case task_field::kJustInTimeFinish:
      preferActualStart = false;
      finish = true;
      break;
    case task_field::kBaselineFinish:
    case task_field::kMeanFinish:
      preferActualStart = false;
      // For a start milestone the flag stays off, so its baseline or mean finish is written as a
      // start.
      finish = task.TaskType != kTaskStartMilestone;
      break;
    // Every type outside the start range, including a task without a constraint, has its
    // constraint date written as a finish.
    case task_field::kConstraintDate: finish = !IsStartConstraint(task.ConstraintType); break;
    default: break;
  }
  const int date = values_.GetTaskDateField(id, task, preferActualStart, request.milestoneMode);
  // Leaving here also protects the marker test below, where a missing date of 0 would equal an
  // unset actual date of 0 and put a marker in front of an empty text.
  if (date == 0) return {};
  std::string text = DateValueText(request, date, finish);
  if (id != task_field::kStart && id != task_field::kFinish) return text;

  // One marker at most: an actual date, else a constrained one.
  const PlanDisplaySettings& display = sources_.settings.display;
  // A start or finish constraint needs a date to earn its marker. As late as possible is marked
  // without one, but only on the start field.
  const bool hasConstraintDate = task.ConstraintDate > 0;
  // A date equal to the stored actual takes this branch even when its marker is switched off, so
  // an actual date never shows the constraint marker instead.
  if (date == (id == task_field::kStart ? task.ActualStart : task.ActualFinish)) {
    if (display.m_bAddAToDates) text.insert(0, texts_.actualMarker);
  } else if (id == task_field::kStart ? (hasConstraintDate && IsStartConstraint(task.ConstraintType)) ||
                                            task.ConstraintType == kConstraintAsLateAsPossible
                                      : hasConstraintDate && IsFinishConstraint(task.ConstraintType)) {
    if (display.m_bAddAsterisksToDates) text.insert(0, texts_.constraintMarker);
  }
  return text;
}

std::string TaskFieldReader::FlagRule(const Request& request, const CTask& task) const {
  return YesText(values_.GetTaskFlagField(request.fieldId, task));
}

std::string TaskFieldReader::IntegerFieldRule(const Request& request, const CTask& task) const {
  // Every id other than priority gets the summary level, so a third id sent to this rule would
  // need a choice of its own.
  return IntegerValueText(request, request.fieldId == task_field::kPriority ? task.Priority : task.SummaryLevel);
}

// The number comes from the same table that filters and sorts read, so text and comparison share
// one calculation.
std::string TaskFieldReader::NumericFieldRule(const Request& request, const CTask& task) const {
  return NumberValueText(request, values_.GetTaskNumericField(request.fieldId, task));
}

// Without this rule the field would fall back to UserFieldRule and could show a stored value.
std::string TaskFieldReader::EmptyRule(const Request&, const CTask&) const { return {}; }

// Differs from NumericFieldRule in plan mode, where it asks for the plain style instead of style
// 1.
std::string TaskFieldReader::CriticalityRule(const Request& request, const CTask& task) const {
  return NumberValueText(request, task.CriticalityIndex, PlanNumberFormat::kStylePlain);
}

}  // namespace quel
