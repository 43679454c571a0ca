// MspUpdateModel: the mapping rules of "Microsoft Project Mappings" and the
// write of the mapped plan values into the Microsoft Project file.
#include "exchange/msproject/export/msp_update_model.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/msp_plan_values.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/string_ids.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

// Load keeps this field out of the plan fields it offers, even when the field's OfferColumn is
// set.
constexpr int kCalculatedValueField = 41;
// A mapping from this field writes no task value: UpdateMSPFile passes over each task for it,
// though the mapping keeps its share of the progress numbers.
constexpr int kTaskExistenceField = 158;
constexpr DispId kProjectTasks = 1;
constexpr DispId kTasksUniqueId = 65521;
constexpr const char* kMappingsKey = "Mappings";
constexpr const char* kOpenAfterUpdateKey = "OpenAfterUdate";

// A date mapping is written only if its target constant stands in the matching list: kinds DATE
// and START need this one, END needs kFinishFields. A date target outside its list is skipped
// without a log entry.
constexpr std::array<long, 10> kStartFields = {188743732, 188743735, 188743738, 188743741, 188743744,
                                               188743962, 188743964, 188743966, 188743968, 188743970};
constexpr std::array<long, 10> kFinishFields = {188743733, 188743736, 188743739, 188743742, 188743745,
                                                188743963, 188743965, 188743967, 188743969, 188743971};

// Empty pieces are kept, so field positions do not shift: "x||y" gives three parts, and an empty
// text gives one empty part rather than an empty vector.
std::vector<std::string> SplitMspUpdateText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Reads the leading digits and ignores the rest, so "12abc" gives 12. Empty, non-numeric or
// overflowing text leaves 0, which the result alone cannot tell from a real 0; a caller that cares
// must test the text itself, as UpdateMSPFile does for the unique ID.
long MspUpdateNumber(const std::string& text) {
  long value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The kind's number for SetTaskValue and its refusal text; 0: not written
// through it.
struct MspUpdateValueKind {
  int number;
  // With 0 here, a value that cannot be written is passed over without a log entry.
  unsigned int refusal;
};

// The date kinds fall through to {0, 0}, because UpdateMSPFile handles them itself before it looks
// at the number.
MspUpdateValueKind MspUpdateValueKindOf(const std::string& kind) {
  if (kind == "TEXT") return {2, kStrMspTextRefused};
  if (kind == "NUM") return {3, kStrMspNumberRefused};
  // Written with the same number as NUM, but a refused cost is not logged.
  if (kind == "COST") return {3, 0};
  if (kind == "DUR") return {4, kStrMspDurationRefused};
  if (kind == "OUTLINE") return {5, kStrMspOutlineRefused};
  return {0, 0};
}

}  // namespace

// Holds a reference to the plan, so the plan must outlive the model.
MspUpdateModel::MspUpdateModel(CBrenmoDoc& plan) : plan_(plan) {}

// Rebuilds every list from the plan, so it can be called again. The mappings come last:
// AddMappingItem finds the Microsoft Project names through mspFields_ and mspFieldNames_, which
// must be filled by then.
void MspUpdateModel::Load() {
  source_ = GetMspSource(plan_);
  definitions_.clear();
  std::vector<std::string> rows;
  if (LoadMspDataMapReporting(plan_.Context(), rows)) {
    for (const std::string& row : rows) {
      const std::vector<std::string> fields = SplitMspUpdateText(row, '|');
      // A row counts only with exactly five parts; the first is the constant, the third the kind
      // and the fourth the name. A later row with the same constant replaces the earlier one.
      if (fields.size() != 5) continue;
      const long constant = MspUpdateNumber(fields[0]);
      definitions_[constant] = {constant, fields[2], fields[3]};
    }
  }
  planFields_.clear();
  const CTaskFields& fields = plan_.GetTaskFields();
  for (int id = 0; id < fields.GetCount(); ++id) {
    const CTaskField& field = fields.GetField(id);
    if (id != kCalculatedValueField && field.OfferColumn) planFields_.emplace_back(field.LongName, id);
  }
  mspFieldNames_.clear();
  mspFields_.clear();
  mspFieldChoices_.clear();
  for (const std::string& piece : SplitMspUpdateText(GetMspCustomFields(plan_), '|')) {
    const std::size_t hash = piece.find('#');
    // A piece without '#' or without a name is dropped and takes no position. From
    // "10#A|20#|30#B", position 0 is field 10 and position 1 is field 30.
    if (hash == std::string::npos || hash + 1 >= piece.size()) continue;
    const long number = MspUpdateNumber(piece.substr(0, hash));
    mspFieldNames_[number] = piece.substr(hash + 1);
    // The size is read before the push below, so the choice carries the index its number is about
    // to get in mspFields_. Mapping items store that index, not the field number.
    mspFieldChoices_.emplace_back(piece.substr(hash + 1), static_cast<int>(mspFields_.size()));
    mspFields_.push_back(number);
  }
  // The plan's own mappings; the profile's serve a plan that has none.
  std::string text = plan_.GetPlanTexts().GetPlanData(kMspMppMappingsData);
  if (text.empty())
    if (const Profile* profile = plan_.Context().GetProfile())
      text = profile->GetProfileString(kMspMappingsSection, kMappingsKey, "");
  LoadMappings(text);
}

bool MspUpdateModel::AddMapping(int planFieldId, int mspPosition) {
  if (mspPosition < 0 || static_cast<std::size_t>(mspPosition) >= mspFields_.size()) return false;
  CTaskFields& fields = plan_.GetTaskFields();
  CFieldName reference(fields, planFieldId);
  const std::string text = reference.ToText(fields);
  // The test is on the reference text, since that is what goes into the item, while the message
  // shows the field's LongName.
  if (text.find_first_of("#|") != std::string::npos) {
    ShowDocumentMessage(plan_.Context(), Format(LoadResString(kStrMspMappingFieldName), fields.GetField(planFieldId).LongName));
    return false;
  }
  AddMappingItem(text + "|" + std::to_string(mspPosition));
  return true;
}

// An item whose plan field does not resolve, or whose position is outside the list, is still kept,
// so saving the text again does not lose it; its line then shows the stored name or an empty
// target. Only an item without '|' is dropped.
void MspUpdateModel::AddMappingItem(const std::string& item) {
  const std::size_t bar = item.rfind('|');
  if (bar == std::string::npos) return;
  CTaskFields& fields = plan_.GetTaskFields();
  CFieldName reference;
  reference.FromText(item.substr(0, bar));
  const int id = reference.Resolve(fields);
  const long position = MspUpdateNumber(item.substr(bar + 1));
  std::string mspName;
  if (position >= 0 && static_cast<std::size_t>(position) < mspFields_.size())
    if (const auto name = mspFieldNames_.find(mspFields_[static_cast<std::size_t>(position)]); name != mspFieldNames_.end())
      mspName = name->second;
  // Line and item are added together: both vectors share one row index, which RemoveMapping relies
  // on.
  lines_.push_back(Format("%s\t->            %s", id >= 0 ? fields.GetField(id).LongName : reference.Name, mspName));
  items_.push_back(item);
}

int MspUpdateModel::RemoveMapping(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) return -1;
  items_.erase(items_.begin() + row);
  lines_.erase(lines_.begin() + row);
  if (items_.empty()) return -1;
  // The row that moved up is selected, or the new last one: of three rows, removing row 2 gives 1
  // and removing row 0 gives 0.
  return std::min(row, static_cast<int>(items_.size()) - 1);
}

// Replaces the current mappings. An empty text splits into one empty piece, reads as count 0 and
// leaves none.
void MspUpdateModel::LoadMappings(const std::string& text) {
  items_.clear();
  lines_.clear();
  const std::vector<std::string> pieces = SplitMspUpdateText(text, '#');
  const long count = pieces.empty() ? 0 : MspUpdateNumber(pieces[0]);
  // Both the stated count and the pieces present limit the loop: "3#a|0#b|1" gives two items,
  // "1#a|0#b|1" only the first.
  for (long i = 1; i <= count && static_cast<std::size_t>(i) < pieces.size(); ++i)
    AddMappingItem(pieces[static_cast<std::size_t>(i)]);
}

// The inverse of LoadMappings: items "a|0" and "b|1" give "2#a|0#b|1". Without mappings the text
// is "0", which is not empty, so Load does not turn to the profile for a plan that holds it.
std::string MspUpdateModel::GetMappingsText() const {
  std::string text = std::to_string(items_.size());
  for (const std::string& item : items_) text += "#" + item;
  return text;
}

bool MspUpdateModel::SaveMappingFile(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << GetMappingsText();
  // A failed open or write leaves the stream in a failed state, so this one test after the flush
  // covers them all.
  return static_cast<bool>(out.flush());
}

// If the file cannot be opened, the current mappings stay; an empty file opens, clears them and
// returns true.
bool MspUpdateModel::LoadMappingFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  std::getline(in, line);
  // The stream is binary, so a line ending in "\r\n" still has its '\r' here, which would
  // otherwise become part of the last item.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  LoadMappings(line);
  return true;
}

void MspUpdateModel::StoreMappings(bool applyToNewPlans, bool openAfterUpdate) {
  const std::string text = GetMappingsText();
  plan_.GetPlanTexts().SetPlanData(kMspMppMappingsData, text);
  // Without a profile only the plan gets the mappings. The open setting is written whether or not
  // they are to serve new plans.
  if (Profile* profile = plan_.Context().GetProfile()) {
    if (applyToNewPlans) profile->WriteProfileString(kMspMappingsSection, kMappingsKey, text);
    profile->WriteProfileInt(kMspMappingsSection, kOpenAfterUpdateKey, openAfterUpdate ? 1 : 0);
  }
}

// Defaults to true, both without a profile and when the profile has no such entry.
bool MspUpdateModel::OpenAfterUpdateSetting(const CBrenmoDoc& plan) {
  const Profile* profile = plan.Context().GetProfile();
  return profile == nullptr || profile->GetProfileInt(kMspMappingsSection, kOpenAfterUpdateKey, 1) != 0;
}

int MspUpdateModel::UpdateMSPFile(MallorProgressLog& log, bool openAfterUpdate) {
  if (items_.empty()) {
    ShowDocumentMessage(plan_.Context(), LoadResString(kStrMspNothingToUpdate));
    return 0;
  }
  const int tasks = plan_.GetTaskCount();
  CMSPAutomation msp;
  msp.SetClassRegistry(registry_);
  // OpenFile is tried only after CreateInstance succeeded. If either fails, the mapping loop does
  // not run, and the completion line is still logged before 1 is returned.
  const bool opened = msp.CreateInstance(&plan_, 1, 0) && msp.OpenFile(source_, 0, 1);
  CTaskFields& fields = plan_.GetTaskFields();
  for (std::size_t i = 0; opened && i < items_.size(); ++i) {
    const std::string& item = items_[i];
    const std::size_t bar = item.rfind('|');
    CFieldName reference;
    reference.FromText(item.substr(0, bar));
    const int fieldId = reference.Resolve(fields);
    const long position = MspUpdateNumber(item.substr(bar + 1));
    // A mapping that cannot be resolved is skipped silently. Progress is computed from i, so the
    // numbers of later mappings do not move.
    if (fieldId < 0 || position < 0 || static_cast<std::size_t>(position) >= mspFields_.size()) continue;
    const auto row = definitions_.find(mspFields_[static_cast<std::size_t>(position)]);
    if (row == definitions_.end()) continue;
    const MapRow& target = row->second;
    if (target.kind == "OUTLINE") {
      // The plan's codes the project's list lacks are added to it.
      const CTaskField& field = fields.GetField(fieldId);
      for (int c = 0; c < field.GetCodeValueCount(); ++c) {
        const std::string code = field.GetCodeValue(c);
        bool found = false;
        std::string value, description;
        // List items are asked for from 1 upward until the code is met or the call returns false
        // at the end of the list.
        for (int at = 1; !found && msp.GetOutlineListItem(at, static_cast<int>(target.constant), value, description); ++at)
          found = value == code;
        if (!found)
          msp.SetOutlineCodeValAndDescr(static_cast<int>(target.constant), code, field.GetCodeDescription(c));
      }
    }
    // Each mapping owns as many progress numbers as there are tasks: with 100 tasks, mapping 2
    // reports 201 here and 201 to 300 for its tasks; with three mappings the run ends on 301.
    log.ReportProgress(static_cast<int>(i) * tasks + 1, LoadResString(kStrMspUpdatingField), target.name);
    const bool startField = std::find(kStartFields.begin(), kStartFields.end(), target.constant) != kStartFields.end();
    const bool finishField = std::find(kFinishFields.begin(), kFinishFields.end(), target.constant) != kFinishFields.end();
    const MspUpdateValueKind kind = MspUpdateValueKindOf(target.kind);
    for (int k = 0; k < tasks; ++k) {
      const int at = static_cast<int>(i) * tasks + k + 1;
      const CTask& task = *plan_.GetTask(k);
      if (fieldId == kTaskExistenceField) continue;
      const std::string value = plan_.GetTaskFieldText(fieldId, task);
      // An empty plan value is not written, so what the file holds for that task stays.
      if (value.empty()) continue;
      // The unique ID comes from the plan's user field named by m_strUniqueId, not from the task's
      // row in the plan.
      const std::string uidText = plan_.GetTaskUserFieldTextByName(task, msp.m_strUniqueId);
      const long uid = MspUpdateNumber(uidText);
      const bool dateKind = target.kind == "DATE" || target.kind == "START" || target.kind == "END";
      // A task the file never had (no unique ID) is not written into its
      // unique ID 0, the project's own summary task: it is refused.
      if (uidText.empty()) {
        if (dateKind || kind.refusal != 0) log.ReportProgress(at, LoadResString(dateKind ? kStrMspDateRefused : kind.refusal), "");
        continue;
      }
      if (dateKind) {
        const bool finish = target.kind == "END";
        if (finish ? !finishField : !startField) continue;
        int date = 0;
        // Text that does not parse as a date is passed over without a log entry, unlike a date
        // Microsoft Project refuses.
        if (!plan_.ParseDate(value, date, finish)) continue;
        // The try block covers one task, so a failed write does not end the run for the tasks
        // after it.
        try {
          Ref<Dispatch> all = MspGetObject(*msp.GetProject(), kProjectTasks);
          Ref<Dispatch> mspTask = MspGetObject(*all, kTasksUniqueId, {Variant::I4(static_cast<std::int32_t>(uid))});
          MspPut(*mspTask, static_cast<DispId>(target.constant), msp.MakeDateVariant(date, finish));
        } catch (const MspComError&) {
          // A task the file does not have is logged and passed over.
          log.ReportProgress(at, LoadResString(kStrMspDateRefused), "");
        }
        continue;
      }
      if (kind.number == 0) continue;
      if (!msp.SetTaskValue(static_cast<int>(uid), static_cast<int>(target.constant), value, kind.number) &&
          kind.refusal != 0)
        log.ReportProgress(at, LoadResString(kind.refusal), "");
    }
  }
  log.ReportProgress(static_cast<int>(items_.size()) * tasks + 1, LoadResString(kStrMspUpdateComplete), "");
  if (!opened) return 1;
  // The file is saved either way; the one Microsoft Project here with a
  // window is the add-in companion, started on the saved file.
  msp.CloseFile(1);
  if (!openAfterUpdate) msp.ExitMSP(0);
  else if (openInProject_) openInProject_(source_);
  return 1;
}

}  // namespace quel
