// Risk inputs back from the comma-separated text the risk export writes:
// the header names the columns, every further line is one risk. A first
// pass makes or updates the risks, a second one correlates them. Every line
// that cannot be taken fully is a line of the run's error file.
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/code_conversions.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/text/ansi_code_page.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {
namespace {

// The columns, in the order of the header the export writes.
enum RiskColumn {
  // The values index the names of kRiskTextColumns below, as Has and Field pass them to
  // GetColumnPosition. RISK_ID is 0 and GUID is 20. A column added, removed or moved here needs
  // the same change in that string, or fields are read from the wrong column.
  kColRiskId, kColType, kColName, kColSubRes, kColDistribution, kColDeterministic, kColMin, kColMl, kColMax,
  kColMean, kColStdDev, kColLower, kColUpper, kColShape, kColCorTo, kColCorPerc, kColCorrelation, kColRiskOn,
  kColRiskFunc, kColRiskNotes, kColGuid
};
constexpr std::string_view kRiskTextColumns =
    "RISK_ID,TYPE,NAME,SUBRES,DISTRIBUTION,DETERMINISTIC,MIN,ML,MAX,MEAN,STDDEV,LOWER,UPPER,SHAPE,CORTO,CORPERC,"
    "CORRELATION,RISKON,RISKFUNC,RISKNOTES,GUID";
// A field this long or longer is not taken as it stands.
constexpr std::size_t kLongestField = 1000;
// The name the risk section has in section error lines.
constexpr std::string_view kRiskSectionName = "RISK    ";

// "CRLF" becomes CR LF, then "_CR" CR and "_LF" LF.
std::string DecodeNoteBreaks(std::string text) {
  // The search resumes behind each inserted break, so a replacement is not scanned again. "CRLF"
  // has to go first: in "_CRLF" the "_CR" pass would take three characters and leave a stray "LF".
  // The text "a_CRb" becomes a, CR, b.
  const auto replaceAll = [&text](std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  replaceAll("CRLF", "\r\n");
  replaceAll("_CR", "\r");
  replaceAll("_LF", "\n");
  return text;
}

// The subject of a kind letter's log lines; 0 for an unknown letter.
unsigned int KindSubject(char letter) {
  // Letters are matched in upper case only, so 'd' is as unknown as 'X'. ReadRiskLine treats the 0
  // as its signal to log the line and ignore it.
  switch (letter) {
    case 'B': return kStrRiskTextBranchSubject;
    case 'C': return kStrRiskTextCalendarSubject;
    case 'D': return kStrRiskTextDurationSubject;
    case 'E': return kStrRiskTextExistenceSubject;
    case 'L': return kStrRiskTextLinksSubject;
    case 'R': return kStrRiskTextAssignmentSubject;
    case 'S': return kStrRiskTextSubResourceSubject;
    default: return 0;
  }
}

// One parameter column of a distribution: its setter and the message its
// refusal is reported with.
struct ParameterColumn {
  RiskColumn column;
  // Called with the field's text and false. A false result means the value was refused, and
  // ApplyDistribution then logs the refusal message with the text filled in.
  bool (CRisk::*setter)(std::string_view, bool);
  unsigned int refusal;
};
constexpr ParameterColumn kMinColumn{kColMin, &CRisk::SetMinimumText, kStrRiskTextBadMinimum};
constexpr ParameterColumn kMlColumn{kColMl, &CRisk::SetMostLikelyText, kStrRiskTextBadMostLikely};
constexpr ParameterColumn kMaxColumn{kColMax, &CRisk::SetMaximumText, kStrRiskTextBadMaximum};
constexpr ParameterColumn kMeanColumn{kColMean, &CRisk::SetMeanText, kStrRiskTextBadMean};
constexpr ParameterColumn kStdDevColumn{kColStdDev, &CRisk::SetStdDeviationText, kStrRiskTextBadStdDev};
constexpr ParameterColumn kShapeColumn{kColShape, &CRisk::SetShapeText, kStrRiskTextBadShape};
constexpr ParameterColumn kLowerColumn{kColLower, &CRisk::SetLowerPcentText, kStrRiskTextBadLower};
constexpr ParameterColumn kUpperColumn{kColUpper, &CRisk::SetUpperPcentText, kStrRiskTextBadUpper};

// The parameter columns a distribution type takes, in the order applied.
std::vector<ParameterColumn> ParameterColumnsOf(int type) {
  // Types missing from this switch get an empty list, so the parameter loop does nothing for them.
  // The three types of TakesFunctionText are among these, as their values come from RISKFUNC. A
  // new type with numeric parameters needs a case here, or its columns are ignored.
  switch (type) {
    case kRiskTypeTriangle:
    case kRiskTypeBetaPert:
    case kRiskTypeEnhanced: return {kMlColumn, kMinColumn, kMaxColumn};
    case kRiskTypeUniform: return {kMinColumn, kMaxColumn};
    case kRiskTypeNormal:
    case kRiskTypeLognormal: return {kMeanColumn, kStdDevColumn};
    case kRiskTypeModifiedBetaPert: return {kShapeColumn, kMlColumn, kMinColumn, kMaxColumn};
    case kRiskTypeTrigen: return {kMlColumn, kMinColumn, kMaxColumn, kLowerColumn, kUpperColumn};
    default: return {};
  }
}

bool TakesFunctionText(int type) {
  return type == kRiskTypeGeneral || type == kRiskTypeCumulative || type == kRiskTypeDiscrete;
}

// The two passes over the file of one import.
class RiskTextReader {
 public:
  // The run, plan and file are borrowed and must outlive the reader. Calls go ReadHeader,
  // ReadRisks, ReadCorrelations: the first maps the columns that Field needs, the second fills
  // positions_, and the third looks risks up there.
  RiskTextReader(CImport& run, CBrenmoDoc& plan, std::istream& file) : run_(run), plan_(plan), file_(file) {}

  // The header line: false when the file is empty or names no known column.
  bool ReadHeader() {
    DelimitedTextReader& text = run_.DelimitedText();
    // The header line has to be the current line of the delimited text before its columns are
    // mapped. Later lines replace it as the current line, but the mapping is made only here.
    if (!ReadLine()) return false;
    text.SetExpectedColumns(kRiskTextColumns);
    return text.MapHeaderColumns();
  }
  void ReadRisks();
  // Runs only when the header has both RISK_ID and CORTO.
  void ReadCorrelations();

 private:
  // The next line, up to the first empty one or the end of the file.
  bool ReadLine() {
    std::string line;
    if (!std::getline(file_, line)) return false;
    // The file is opened in binary, so the CR of a CR LF ending is still there. It is removed
    // before the test for an empty line, which makes a line holding only a CR end the pass too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return false;
    run_.DelimitedText().SetCurrentLine(AnsiToUtf8(line));
    return true;
  }
  // Tells a column the header lacks from one that is there with an empty field. Optional values
  // such as notes are left alone in the first case and set in the second.
  bool Has(RiskColumn column) const { return run_.DelimitedText().GetColumnPosition(column) >= 0; }
  std::string Field(RiskColumn column) const {
    const DelimitedTextReader& text = run_.DelimitedText();
    std::string field = text.GetDelimitedField(text.GetColumnPosition(column));
    // The length is counted in bytes after the conversion to UTF-8: 999 bytes are kept, while 1000
    // are replaced by a fixed text. Callers then parse or store that text like any field.
    return field.size() >= kLongestField ? LoadResString(kStrRiskTextLongField) : field;
  }
  void Report(std::string_view subject, std::string_view detail, unsigned int outcome) {
    // Uses record_, so it reports against the line being processed in whichever pass is running.
    run_.WriteRecordError(record_, subject, detail, LoadResString(outcome));
  }
  // "Task A does not exist" and the like.
  std::string Missing(unsigned int what, std::string_view name) const {
    return Format("%s %s %s", LoadResString(what), name, LoadResString(kStrRiskTextDoesNotExist));
  }
  void ReadRiskLine();
  CRisk* TaskListRisk(char letter, const std::string& subject, const std::string& name);
  CRisk* CalendarRisk(const std::string& name);
  CRisk* DurationRisk(const std::string& subject, const std::string& name, double& deterministic);
  CRisk* AssignmentRisk(const std::string& subject, const std::string& name, const std::string& resource,
                        double& deterministic);
  CRisk* SubResourceRisk(const std::string& subject, const std::string& name, const std::string& resource,
                         double& deterministic);
  void ApplyDistribution(CRisk& risk, int number, const std::string& name, double deterministic);
  void ApplySwitch(CRisk& risk) {
    // Without the column the risk keeps its switch. With it, only a first letter Y in either case
    // turns the risk on: "yes" gives 1, while "1" or an empty field gives 0.
    if (Has(kColRiskOn)) risk.m_bRiskOn = MakeUpper(Field(kColRiskOn)).starts_with('Y') ? 1 : 0;
  }
  void ReadCorrelationLine();
  CRisk* FindCorrelationPartner(std::string_view text);
  // The position of the risk numbered so; -1 when none is.
  int PositionOfNumber(int number) const {
    // Keys are RISK_ID minus one, as in m_nOwnIndex. Callers hand the -1 straight to GetRisk and
    // test the risk for null.
    const auto found = positions_.find(number);
    return found == positions_.end() ? -1 : found->second;
  }

  CImport& run_;
  CBrenmoDoc& plan_;
  std::istream& file_;
  int record_ = 0;
  // The position of the first risk of each number, kept as risks are read.
  std::unordered_map<int, int> positions_;
  // Filled once, after the first pass, with pointers into the plan's risk list. No risk may be
  // removed while the second pass uses them. Of several risks with one description, the first in
  // the list is kept.
  std::unordered_map<std::string, CRisk*> byDescription_;
};

void RiskTextReader::ReadRisks() {
  // Counts from 0 at the first line after the header. Progress is shown for records 0, 10, 20 and
  // so on, to keep the display from being updated for every line.
  for (record_ = 0; ReadLine(); ++record_) {
    if (record_ % 10 == 0) run_.ShowRecordProgress(record_);
    ReadRiskLine();
  }
}

void RiskTextReader::ReadRiskLine() {
  // The file numbers risks from 1, the program from 0: RISK_ID "7" becomes 6. The correlation pass
  // subtracts 1 in the same way, so both passes must agree.
  const int number = ParseIntPrefix(Field(kColRiskId)) - 1;
  const std::string type = Field(kColType);
  const std::string name = Field(kColName);
  const std::string resource = Field(kColSubRes);
  // Only the first character of TYPE counts, so "Duration" reads as D. An empty type becomes '\0',
  // which KindSubject does not know, and the line is logged as an invalid type.
  const char letter = type.empty() ? '\0' : type.front();
  const unsigned int subjectId = KindSubject(letter);
  if (subjectId == 0) {
    Report({}, LoadResString(kStrRiskTextInvalidType), kStrRiskTextRecordIgnored);
    return;
  }
  const std::string subject = LoadResString(subjectId);
  // A calendar line takes only its function text and its switch. Its number is not entered in
  // positions_, so it does not become the source or target of a correlation through that number.
  if (letter == 'C') {
    if (CRisk* risk = CalendarRisk(name)) ApplySwitch(*risk);
    return;
  }
  // These three kinds hang on a task and are described by RISKFUNC alone. They return before
  // ApplyDistribution, so their distribution, parameter, notes and GUID columns are not read.
  if (letter == 'B' || letter == 'E' || letter == 'L') {
    CRisk* risk = TaskListRisk(letter, subject, name);
    if (risk == nullptr) return;
    SetFromText(*risk, Field(kColRiskFunc), false);
    risk->m_nOwnIndex = number;
    // The list position is stored, not the pointer, because m_nCorrelParent needs positions later.
    // try_emplace leaves an existing entry alone when the number occurs again.
    positions_.try_emplace(number, plan_.GetRiskList().FindRisk(risk->m_strKey));
    ApplySwitch(*risk);
    return;
  }
  double deterministic = 0.0;
  // KindSubject has turned away unknown letters, and B, C, E and L have returned above. What is
  // neither D nor R here is therefore S. A new letter in KindSubject needs its own branch, or it
  // would be read as a sub-resource.
  CRisk* risk = letter == 'D'   ? DurationRisk(subject, name, deterministic)
                : letter == 'R' ? AssignmentRisk(subject, name, resource, deterministic)
                                : SubResourceRisk(subject, name, resource, deterministic);
  if (risk != nullptr) ApplyDistribution(*risk, number, name, deterministic);
}

CRisk* RiskTextReader::TaskListRisk(char letter, const std::string& subject, const std::string& name) {
  int task = -1;
  if (!run_.FindTaskIndex(name, task)) {
    Report(subject, Missing(kStrRiskTextTask, name), kStrRiskTextRecordIgnored);
    return nullptr;
  }
  // The caller passes only B, E or L, so the last choice stands for L.
  CRisk* risk = letter == 'B' ? plan_.AddBranchRisk(task) : letter == 'E' ? plan_.AddExistenceRisk(task)
                                                                          : plan_.AddLinkRisk(task);
  if (risk == nullptr) Report(subject, " " + LoadResString(kStrRiskTextUnknownError), kStrRiskTextRecordIgnored);
  return risk;
}

CRisk* RiskTextReader::CalendarRisk(const std::string& name) {
  const int calendar = plan_.FindCalendar(name);
  if (calendar < 0) {
    Report(LoadResString(kStrRiskTextCalendarSubject), Missing(kStrRiskTextCalendar, name), kStrRiskTextRecordIgnored);
    return nullptr;
  }
  PlanRiskList& risks = plan_.GetRiskList();
  // Searched from the end, so the last risk in the list for this calendar is the one updated. It
  // is returned even when its function text is refused, unlike a new one below.
  for (int i = risks.GetCount() - 1; i >= 0; --i) {
    CRisk* risk = risks.GetRisk(i);
    if (risk != nullptr && risk->m_nKind == kRiskKindCalendar && risk->m_nCalendarIndex == calendar) {
      SetFromText(*risk, Field(kColRiskFunc), false);
      return risk;
    }
  }
  std::unique_ptr<CRisk> made = risks.MakeRisk(kRiskKindCalendar, kRiskTypeTriangle);
  made->m_nCalendarIndex = calendar;
  // A new calendar risk joins the plan only when its text was taken.
  if (!SetFromText(*made, Field(kColRiskFunc), false)) return nullptr;
  // The list takes over ownership. The pointer is then asked from the list by the position Append
  // returns, since made is empty after the move.
  return risks.GetRisk(risks.Append(std::move(made)));
}

CRisk* RiskTextReader::DurationRisk(const std::string& subject, const std::string& name, double& deterministic) {
  int task = -1;
  if (!run_.FindTaskIndex(name, task)) {
    Report(subject, Missing(kStrRiskTextTask, name), kStrRiskTextRecordIgnored);
    return nullptr;
  }
  const CTask& record = *plan_.GetTask(task);
  // Only a normal task can carry a duration risk. For another type the log line names the task's
  // type as it is displayed.
  if (record.TaskType != kTaskNormal) {
    Report(subject,
           Format("%s %s %s%s", LoadResString(kStrRiskTextTask), name,
                  GetTaskTypeName(TaskTypeForDisplay(record.TaskType)), LoadResString(kStrRiskTextNoDurationRisk)),
           kStrRiskTextRecordIgnored);
    return nullptr;
  }
  // Both tests are needed: the call can report failure with 0, and the index left in the task may
  // still name no risk. The task is fetched again after the call to read that index.
  if (plan_.AddQuickTaskRisk(task) == 0 || plan_.GetRisk(plan_.GetTask(task)->DurationRisk) == nullptr) {
    Report(subject, Format("%s %s %s", LoadResString(kStrRiskTextTask), name, LoadResString(kStrRiskTextUnknownError)),
           kStrRiskTextRecordIgnored);
    return nullptr;
  }
  // Handed back so that ApplyDistribution can compare it with the DETERMINISTIC column.
  deterministic = plan_.GetTask(task)->RemainingDuration;
  return plan_.GetRisk(plan_.GetTask(task)->DurationRisk);
}

CRisk* RiskTextReader::AssignmentRisk(const std::string& subject, const std::string& name,
                                      const std::string& resource, double& deterministic) {
  int task = -1;
  if (!run_.FindTaskIndex(name, task)) {
    Report(subject, Missing(kStrRiskTextTask, name), kStrRiskTextRecordIgnored);
    return nullptr;
  }
  int resourceIndex = -1;
  if (!plan_.FindResourceIndexById(resource, resourceIndex)) {
    Report(subject, Missing(kStrResource, resource), kStrRiskTextRecordIgnored);
    return nullptr;
  }
  const CTask& record = *plan_.GetTask(task);
  int assignment = -1;
  // A task's assignments lie side by side in the plan: with FirstAssignment 12 and AssignmentCount
  // 3 the loop tries 12, 13 and 14. The first one with the resource is taken.
  for (int a = record.FirstAssignment; a < record.FirstAssignment + record.AssignmentCount; ++a) {
    const CAssignment* candidate = plan_.GetAssignment(a);
    if (candidate != nullptr && candidate->Resource == resourceIndex) {
      assignment = a;
      break;
    }
  }
  if (assignment < 0) {
    Report(subject,
           Format("%s %s, %s %s %s", LoadResString(kStrResource), resource, LoadResString(kStrRiskTextTask),
                  name, LoadResString(kStrRiskTextNotAssigned)),
           kStrRiskTextRecordIgnored);
    return nullptr;
  }
  // An assignment that has its risk already keeps it, and the line updates it.
  plan_.AddQuickAssignmentRisk(record.ID, assignment);
  // Fetched after the call above, as its Risk has to name the risk that was just added or was
  // there before.
  const CAssignment& assigned = *plan_.GetAssignment(assignment);
  deterministic = assigned.Amount;
  return plan_.GetRisk(assigned.Risk);
}

CRisk* RiskTextReader::SubResourceRisk(const std::string& subject, const std::string& name,
                                       const std::string& resource, double& deterministic) {
  int owner = -1;
  int member = -1;
  // NAME is the resource that owns the entry, SUBRES the one listed in it. Both are looked up
  // first, but a missing SUBRES is reported alone even when NAME is missing too.
  const bool ownerFound = plan_.FindResourceIndexById(name, owner);
  const bool memberFound = plan_.FindResourceIndexById(resource, member);
  if (!memberFound) {
    Report(subject, Missing(kStrResource, resource), kStrRiskTextRecordIgnored);
    return nullptr;
  }
  if (!ownerFound) {
    Report(subject, Missing(kStrResource, name), kStrRiskTextRecordIgnored);
    return nullptr;
  }
  const CResource& record = *plan_.GetResource(owner);
  int entry = -1;
  for (std::size_t e = 0; e < record.SubResources.size(); ++e) {
    if (record.SubResources[e].Resource == member) {
      entry = static_cast<int>(e);
      break;
    }
  }
  if (entry < 0) {
    Report(subject,
           Format(LoadResString(kStrRiskTextNotSubResource),
                  Format("%s %s", LoadResString(kStrResource), resource), name),
           kStrRiskTextRecordIgnored);
    return nullptr;
  }
  plan_.AddQuickResourceRisk(owner, entry);
  const CSubResourceEntry& amount = plan_.GetResource(owner)->SubResources[static_cast<std::size_t>(entry)];
  deterministic = amount.Amount;
  // Code holds the index of the entry's risk, and a negative one means there is none. ReadRiskLine
  // skips the distribution when it gets null.
  return amount.Code >= 0 ? plan_.GetRisk(amount.Code) : nullptr;
}

void RiskTextReader::ApplyDistribution(CRisk& risk, int number, const std::string& name, double deterministic) {
  // Comes first because the type in the risk decides below which columns are read. An unsupported
  // distribution ends the line here: number, switch, notes and GUID are not applied, and the
  // number is not entered in positions_ for the correlation pass.
  if (!ParseDistributionText(risk, MakeUpper(Field(kColDistribution)))) {
    // The risk keeps the values its making gave it.
    run_.WriteSectionError(kRecordSectionRisk, record_, "DISTRIBUTION", LoadResString(kStrRiskTextUnsupported));
    return;
  }
  const std::string errorSubject = LoadResString(kStrRiskTextDistributionError);
  if (TakesFunctionText(risk.m_nType)) {
    const std::string function = Field(kColRiskFunc);
    if (!SetFromText(risk, function, false))
      Report(errorSubject, Format(LoadResString(kStrRiskTextBadFunction), function), kStrRiskTextDefaultUsed);
  }
  // Each refused value gets its own log line and the loop goes on, so one bad number does not stop
  // the remaining parameters.
  for (const ParameterColumn& parameter : ParameterColumnsOf(risk.m_nType)) {
    const std::string value = Field(parameter.column);
    if (!(risk.*parameter.setter)(value, false))
      Report(errorSubject, Format(LoadResString(parameter.refusal), value), kStrRiskTextDefaultUsed);
  }
  risk.m_nOwnIndex = number;
  positions_.try_emplace(number, plan_.GetRiskList().FindRisk(risk.m_strKey));
  ApplySwitch(risk);
  if (Has(kColRiskNotes)) risk.SetNotes(DecodeNoteBreaks(Field(kColRiskNotes)));
  if (Has(kColGuid)) {
    PlanRiskList& risks = plan_.GetRiskList();
    // The position is looked up by the old key and so must be taken before SetRiskKey changes it.
    // The assignment below replaces an entry for the number, where try_emplace would have kept it.
    const int position = risks.FindRisk(risk.m_strKey);
    risks.SetRiskKey(risk, Field(kColGuid));
    if (position >= 0) positions_[number] = position;
  }
  if (Has(kColDeterministic)) {
    const double fileValue = risk.TextToValue(Field(kColDeterministic), false);
    // The file's value is only compared; the plan keeps its own. The test is exact, so the
    // smallest difference is logged. If the file gives 10 and the plan 12, the warning shows both.
    if (fileValue != deterministic)
      Report(LoadResString(kStrWarning),
             Format(LoadResString(kStrRiskTextDeterministicChanged), GetKindWord(risk), name,
                    risk.FormatValue(fileValue, false), risk.FormatValue(deterministic, false)),
             kStrRiskTextReviewRisk);
  }
}

void RiskTextReader::ReadCorrelations() {
  if (!Has(kColRiskId) || !Has(kColCorTo)) return;
  // The first pass may have ended at the end of the file, which leaves the stream failed, and
  // seekg does nothing on a failed stream. The flags have to be cleared first.
  file_.clear();
  file_.seekg(0);
  ReadLine();  // the header
  PlanRiskList& risks = plan_.GetRiskList();
  // Built only now because a line may name a partner from a later line, and because descriptions
  // should be those of the finished risks.
  for (int i = 0; i < risks.GetCount(); ++i)
    if (CRisk* risk = risks.GetRisk(i)) byDescription_.try_emplace(GetDescription(*risk), risk);
  for (record_ = 0; ReadLine(); ++record_) ReadCorrelationLine();
}

// A partner named by its key, or by its description as the export writes it.
CRisk* RiskTextReader::FindCorrelationPartner(std::string_view text) {
  // The key is tried first, so a text that is one risk's key and another's description gives the
  // risk with that key.
  if (CRisk* byKey = plan_.GetRisk(plan_.GetRiskList().FindRisk(text))) return byKey;
  const auto found = byDescription_.find(std::string(text));
  return found == byDescription_.end() ? nullptr : found->second;
}

void RiskTextReader::ReadCorrelationLine() {
  PlanRiskList& risks = plan_.GetRiskList();
  const std::string idText = Field(kColRiskId);
  const int number = ParseIntPrefix(idText) - 1;
  const int sourcePosition = PositionOfNumber(number);
  CRisk* source = risks.GetRisk(sourcePosition);
  // Two independent forms follow. CORRELATION lists several partners with coefficients, while
  // CORTO with CORPERC names one parent. A line may use both, and an empty CORRELATION leaves the
  // source's correlations untouched.
  if (const std::string pairs = Field(kColCorrelation); !pairs.empty() && source != nullptr) {
    // Pairs of partner and coefficient, all parts separated by '#'; an odd
    // last part is dropped.
    std::vector<std::string> parts;
    // "A#0.5#B#-0.2" splits into four parts, giving A with 0.5 and B with -0.2. The loop ends
    // after the part that has no '#' behind it.
    for (std::size_t begin = 0;;) {
      const std::size_t hash = pairs.find('#', begin);
      parts.push_back(pairs.substr(begin, hash == std::string::npos ? std::string::npos : hash - begin));
      if (hash == std::string::npos) break;
      begin = hash + 1;
    }
    // The pairs replace what the source had and are not added to it.
    risks.RemoveCorrelations(*source);
    for (std::size_t p = 0; p + 1 < parts.size(); p += 2) {
      CRisk* partner = FindCorrelationPartner(parts[p]);
      // An unknown partner or the source itself is passed over without a log line. The coefficient
      // is used as written, not as a percentage like CORPERC.
      if (partner != nullptr && partner != source) SetCorrelation(*source, *partner, ParseDoublePrefix(parts[p + 1]));
    }
  }
  const std::string toText = Field(kColCorTo);
  const int to = ParseIntPrefix(toText);
  // Risk numbers start at 1, so a smaller value names no parent and the line is done.
  if (to < 1) return;
  const int targetPosition = PositionOfNumber(to - 1);
  CRisk* target = risks.GetRisk(targetPosition);
  if (source == nullptr || target == nullptr) return;
  const std::string subject = LoadResString(kStrRiskSummaryCorrelationColumn);
  if (source->IsProbabilisticKind() || target->IsProbabilisticKind()) {
    Report(subject, LoadResString(kStrRiskTextCannotCorrelateKinds), kStrRiskTextCorrelationNotAdded);
    return;
  }
  if (source == target) {
    Report(subject, Format("%s %s %s", LoadResString(kStrRiskTextRisk), toText, LoadResString(kStrRiskTextSelfCorrelation)),
           kStrRiskTextCorrelationNotAdded);
    return;
  }
  // Pending partners are list positions: follow them from the target; a walk
  // longer than the list has come back on itself.
  int at = targetPosition;
  for (int steps = 0; steps <= risks.GetCount(); ++steps) {
    const CRisk* step = risks.GetRisk(at);
    if (step == nullptr || step->m_nCorrelParent < 0) break;
    // Suppose the source is at 4 and the target at 2, with 2 pointing to 5 and 5 to 4. The walk
    // goes from 2 to 5, finds 4 as the next parent and refuses the link. The target itself needs
    // no test, as source and target are known to differ.
    if (step->m_nCorrelParent == sourcePosition || steps == risks.GetCount()) {
      Report(subject, Format(LoadResString(kStrRiskTextCorrelationLoop), to, number + 1), kStrRiskTextCorrelationNotAdded);
      return;
    }
    at = step->m_nCorrelParent;
  }
  // A list position, not a RISK_ID, so it holds only while the order of the risk list stays the
  // same.
  source->m_nCorrelParent = targetPosition;
  // CORPERC is a percentage: 50 gives 0.5, while 250 gives 2.5 and is cut to 1.0.
  source->m_dCorrelCoef = std::clamp(plan_.ParseNumber(Field(kColCorPerc), true) / 100.0, -1.0, 1.0);
}

}  // namespace

void CImport::WriteSectionError(int section, int record, std::string_view column, std::string_view message) {
  const char separator = delimitedText_.GetSeparator();
  const std::string name = section == kRecordSectionRisk ? std::string(kRiskSectionName) : std::to_string(section);
  // With a comma as separator, record 4 and column DISTRIBUTION give "RISK    ,5,DISTRIBUTION,"
  // and the message. The error is counted even when there is no error file to write to.
  if (errorFile_ != nullptr)
    *errorFile_ << Utf8ToAnsi(Format("%s%c%d%c%s%c%s\r\n", name, separator, record + 1, separator, column, separator,
                                     message));
  ++errorCount_;
}

bool CImport::ImportRiskText(const std::filesystem::path& path, const std::function<void()>& replaceRisks) {
  if (document_ == nullptr) return false;
  SetRecordSection(kRecordSectionRisk);
  std::error_code error;
  // A path that does not exist returns true with nothing replaced or logged. A file that exists
  // but cannot be opened is logged and returns false.
  if (!std::filesystem::exists(path, error)) return true;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    WriteSectionError(kRecordSectionRisk, 0, {}, LoadResString(kStrRiskTextFileNotFound));
    return false;
  }
  RiskTextReader reader(*this, *document_, file);
  if (!reader.ReadHeader()) {
    WriteRecordError(0, {}, LoadResString(kStrRiskTextNoHeaders), LoadResString(kStrRiskTextFileAborted));
    return false;
  }
  // Only a file that can be read replaces what the plan has.
  if (replaceRisks) replaceRisks();
  // Runs after the replacement and before ReadRisks, which looks tasks up by ID for most kinds of
  // risk.
  SortTasksById();
  reader.ReadRisks();
  reader.ReadCorrelations();
  return true;
}

}  // namespace quel
