/*
 * Keeps two lists: items_, read from the project's files, and rows_, the items paired with task
 * fields. The project folder, its name and the stored mapping text live in the plan's file values,
 * and Folder and Project read them from there. FillLists reads the items first and then rebuilds
 * the rows from the stored text, because a mapping entry becomes a row by matching an item's code.
 * Row edits stay in rows_ until ApplyToPlan writes them to the plan as text, whereas Browse
 * changes the plan's folder and project at once. The constructor's saved copies serve Cancel and
 * the test for a changed plan.
 */
#include "exchange/olderplanner/mallor_update_model.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/native/plan_file_parts.h"
#include "document/document_shell.h"
#include "exchange/olderplanner/btrieve_reader.h"
#include "exchange/olderplanner/mallor_batch_file.h"
#include "exchange/olderplanner/mallor_batch_program.h"
#include "exchange/olderplanner/mallor_import.h"
#include "exchange/olderplanner/mallor_records.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

// The field whose text is always empty: never offered for a mapping.
constexpr int kCalculatedValueField = 41;
constexpr std::size_t kUpdateProjectNameLength = 4;
// Together with four leading blanks, this value at offset 4 picks out the DIR record that holds
// the code lengths.
constexpr std::int32_t kDirHeaderKind = 0;
constexpr std::size_t kCodeLengthsAt = 32;
// An offset into an ITM record; it equals kCodeLengthsAt, but that one applies to the DIR header.
constexpr std::size_t kItemKindAt = 32;
constexpr std::size_t kItemRecordsAt = 36;

// The working file removed on every way out.
struct WorkingFile {
  explicit WorkingFile(std::filesystem::path at) : path(std::move(at)) {}
  // The error_code overload does not throw on a failed removal, which would end the program if it
  // escaped a destructor. A file that was never written is no error either.
  ~WorkingFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::filesystem::path path;
};

// What the converter prints goes to two local streams and is dropped, so callers learn just
// whether it converted. DIR and TTL are read back as fixed-length records and pass false for
// withLengths; ITM is read back through ReadMallorRecord and passes true.
bool ConvertProjectFile(const std::filesystem::path& folder, const std::string& project, std::string_view code,
                        const std::filesystem::path& working, bool withLengths) {
  std::ostringstream console;
  std::ostringstream errors;
  const BtrieveConversion conversion =
      ConvertBtrieveFile(MallorProjectFilePath(folder, project, code), working, withLengths, console, errors);
  return conversion.result == BtrieveResult::Converted;
}

}  // namespace

MallorUpdateModel::MallorUpdateModel(CBrenmoDoc& plan)
    : plan_(plan),
      savedFolder_(plan.GetFileCompanion().values.olderPlannerSource),
      savedProject_(plan.GetFileCompanion().values.olderPlannerText),
      savedMapping_(plan.GetFileCompanion().values.olderPlannerUpdateFields) {}

std::string MallorUpdateModel::Folder() const { return plan_.GetFileCompanion().values.olderPlannerSource; }
std::string MallorUpdateModel::Project() const { return plan_.GetFileCompanion().values.olderPlannerText; }

// A position in this list is not a field id, because skipped fields leave gaps. If all other
// fields are offered, entry 41 carries id 42. AddRow needs the id from the pair.
std::vector<std::pair<std::string, int>> MallorUpdateModel::FieldChoices() const {
  std::vector<std::pair<std::string, int>> choices;
  const CTaskFields& fields = plan_.GetTaskFields();
  for (int id = 0; id < fields.GetCount(); ++id) {
    const CTaskField& field = fields.GetField(id);
    if (id != kCalculatedValueField && field.OfferColumn) choices.emplace_back(field.LongName, id);
  }
  return choices;
}

// The result of the read is not needed here: after an unreadable DIR, items_ is empty, no entry
// finds a match and rows_ ends up empty too.
void MallorUpdateModel::FillLists() {
  ReadProjectItems();
  MallorCDIList mapping;
  MallorCDIListFromText(mapping, plan_.GetFileCompanion().values.olderPlannerUpdateFields);
  ApplyMapping(mapping);
}

// Converts DIR, TTL and ITM in turn into one working path. The inner blocks end each reader's life
// before that path is written again or removed. False means the DIR failed; a TTL or ITM failure
// still returns true.
bool MallorUpdateModel::ReadProjectItems() {
  items_.clear();
  ApplicationContext& context = plan_.Context();
  const WorkingFile working(MallorWorkingFilePath(context));
  const std::filesystem::path folder(Folder());
  const std::string project = Project();
  if (!ConvertProjectFile(folder, project, "DIR", working.path, false)) {
    ShowDocumentMessage(context, LoadResString(kStrMallorDirUnreadable));
    return false;
  }
  // The code layout: lengths from the project header, each code starting
  // where the one before it ends.
  std::array<int, kMallorCodes> lengths{};
  {
    MallorWorkingFile file(working.path);
    std::vector<std::uint8_t> bytes;
    while (file.ReadFixed(kMallorDirLength, bytes)) {
      const MallorRecord record(bytes);
      // The first header record settles the lengths. Without one they stay zero, and so do all the
      // starts.
      if (record.Text(0, 4) != "    " || record.Int32(4) != kDirHeaderKind) continue;
      lengths = MallorCodeLengths(record, kCodeLengthsAt);
      break;
    }
  }
  std::array<int, kMallorCodes> starts{};
  // Running sum: lengths 3, 2, 4 give starts 0, 3, 5.
  for (std::size_t c = 1; c < starts.size(); ++c) starts[c] = starts[c - 1] + lengths[c - 1];

  // Activity codes: the titles file's code headings. A file that does not
  // convert is told; whatever records the reader wrote are still read.
  if (!ConvertProjectFile(folder, project, "TTL", working.path, false))
    ShowDocumentMessage(context, LoadResString(kStrMallorTtlUnreadable));
  {
    MallorWorkingFile file(working.path);
    std::vector<std::uint8_t> bytes;
    while (file.IsOpen() && file.ReadFixed(kMallorTtlLength, bytes)) {
      const CMallorTTL title{MallorRecord(bytes)};
      // Code numbers count from 1, so this range test must come before the "- 1" indexing below.
      // With lengths 3, 2, 4, code number 3 gets length 4 and start 5.
      if (!title.title || title.codeNumber < 1 || title.codeNumber > kMallorTitledCodes) continue;
      CMallorCDIObject item;
      item.kind = 1;
      item.codeNumber = title.codeNumber;
      item.code = title.value;
      item.description = title.description;
      item.length = lengths[static_cast<std::size_t>(title.codeNumber - 1)];
      item.start = starts[static_cast<std::size_t>(title.codeNumber - 1)];
      items_.push_back(std::move(item));
    }
  }

  // Custom data items: the dictionary's activity records.
  if (!ConvertProjectFile(folder, project, "ITM", working.path, true))
    ShowDocumentMessage(context, LoadResString(kStrMallorItmUnreadable));
  {
    MallorWorkingFile file(working.path);
    std::vector<std::uint8_t> bytes;
    while (file.IsOpen() && file.ReadMallorRecord(bytes)) {
      const MallorRecord record(bytes);
      if (record.Byte(kItemKindAt) != 'A') continue;
      // One record can hold several items back to back, from offset 36 on in steps of
      // kMallorItemRecordLength. The first position that is not a valid item ends the walk.
      for (std::size_t at = kItemRecordsAt; CMallorCDIObject::IsValidItemRecord(record, at);
           at += kMallorItemRecordLength) {
        CMallorCDIObject item;
        item.LoadItemRecord(record, at, 0);
        items_.push_back(std::move(item));
      }
    }
  }
  return true;
}

// Texts stand in the order of items_, so a position here is the itemIndex that AddRow expects.
std::vector<std::string> MallorUpdateModel::ItemTexts() const {
  std::vector<std::string> texts;
  texts.reserve(items_.size());
  for (const CMallorCDIObject& item : items_) texts.push_back(item.code + " - " + item.description);
  return texts;
}

// Rows follow the mapping's order, then the items' order: entries A, B on items B, A, A give rows
// A, A, B. The entry supplies just the field; description, start and length come from the
// project's current item. rows_ is cleared before the mapping is read, so Rows() itself must not
// be passed in.
void MallorUpdateModel::ApplyMapping(const MallorCDIList& mapping) {
  rows_.clear();
  for (const CMallorCDIObject& entry : mapping)
    for (const CMallorCDIObject& item : items_) {
      if (item.code != entry.code) continue;
      CMallorCDIObject row = item;
      row.field = entry.field;
      AddRow(std::move(row));
    }
}

void MallorUpdateModel::AddRow(CMallorCDIObject item) { rows_.push_back(std::move(item)); }

bool MallorUpdateModel::AddRow(int fieldId, int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(items_.size())) return false;
  if (fieldId < 0 || fieldId >= plan_.GetTaskFields().GetCount()) return false;
  CMallorCDIObject row = items_[static_cast<std::size_t>(itemIndex)];
  row.field = CFieldName(plan_.GetTaskFields(), fieldId);
  AddRow(std::move(row));
  return true;
}

// The row above becomes the selection: removing row 2 gives 1, removing row 0 gives -1. An index
// out of range gives -1 as well and removes nothing.
int MallorUpdateModel::RemoveRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return -1;
  rows_.erase(rows_.begin() + row);
  return row - 1;
}

std::string MallorUpdateModel::RowText(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  const CMallorCDIObject& entry = rows_[static_cast<std::size_t>(row)];
  // Resolving a copy leaves the stored row untouched.
  CFieldName field = entry.field;
  const CTaskFields& fields = plan_.GetTaskFields();
  const std::string name = fields.GetField(field.Resolve(fields)).LongName;
  return name + "\t-->              " + entry.code + " - " + entry.description;
}

bool MallorUpdateModel::SaveMappingFile(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << MallorCDIListToText(rows_) << '\n';
  // Closing flushes what is still buffered, so a late write failure shows in the stream state
  // tested next.
  out.close();
  return static_cast<bool>(out);
}

bool MallorUpdateModel::LoadMappingFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // An unopenable or empty file returns here, before the present rows are touched.
  if (!in || !std::getline(in, line)) return false;
  // Binary mode keeps the carriage return of a file with Windows line ends, which would otherwise
  // become part of the last entry.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  MallorCDIList mapping;
  MallorCDIListFromText(mapping, line);
  ApplyMapping(mapping);
  return true;
}

bool MallorUpdateModel::Browse(std::string_view chosen) {
  const std::filesystem::path path{std::string(chosen)};
  // A bare file name or a path ending in a separator is refused before the plan's values change.
  if (!path.has_parent_path() || path.filename().empty()) return false;
  PlanFileValues& values = plan_.GetFileCompanion().values;
  values.olderPlannerSource = path.parent_path().string();
  // "jobs/ROADDIR.MALLOR" gives the folder "jobs" and the project "ROAD".
  values.olderPlannerText = path.filename().string().substr(0, kUpdateProjectNameLength);
  FillLists();
  return true;
}

void MallorUpdateModel::ApplyToPlan() {
  PlanFileValues& values = plan_.GetFileCompanion().values;
  values.olderPlannerUpdateFields = MallorCDIListToText(rows_);
  // Compared with the values from construction, which are not refreshed, so a second call judges
  // by the same baseline. The flag is set here but not cleared when the values match again.
  if (values.olderPlannerUpdateFields != savedMapping_ || values.olderPlannerSource != savedFolder_ ||
      values.olderPlannerText != savedProject_)
    plan_.SetModifiedFlag(true);
}

void MallorUpdateModel::SaveDefaultMapping(bool applyToNewPlans) const {
  Profile* profile = plan_.Context().GetProfile();
  if (applyToNewPlans && profile != nullptr)
    profile->WriteProfileString("Varendel", "MallorMappings", MallorCDIListToText(rows_));
}

void MallorUpdateModel::Ok(bool applyToNewPlans) {
  SaveDefaultMapping(applyToNewPlans);
  ApplyToPlan();
}

// Puts back the two values Browse writes. Row edits need no undoing here, since they reach the
// plan through ApplyToPlan alone.
void MallorUpdateModel::Cancel() {
  PlanFileValues& values = plan_.GetFileCompanion().values;
  values.olderPlannerSource = savedFolder_;
  values.olderPlannerText = savedProject_;
}

MallorUpdateStart MallorUpdateModel::PrepareUpdate() {
  ApplicationContext& context = plan_.Context();
  IPlanDocumentShell* shell = plan_.GetDocumentShell();
  MallorUpdateStart start;
  start.program = FindMallorBatchProgram(context, shell != nullptr ? shell->GetFileDialogSystem() : nullptr);
  // The ini path is derived from the program's path, so the program has to be looked up first.
  SetMallorIniDirectories(context, MallorIniPath(context, start.program), Folder());
  ApplyToPlan();
  const MallorBatchHeader header{Folder(), Project(), GetMallorUserName(context)};
  // Library calls set errno on failure but do not reset it on success, so an old value could pass
  // for this write's error. If the write fails without setting it, EIO stands in, and writeError
  // is nonzero whenever written is false.
  errno = 0;
  start.written = WriteMallorBatchFile(plan_, header, rows_, start.batchFile, start.warnings);
  if (!start.written) start.writeError = errno != 0 ? errno : EIO;
  return start;
}

}  // namespace quel
