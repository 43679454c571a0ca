#include "document/files/native/native_plan_writer.h"

#include <optional>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/plan_calendars_file.h"
#include "document/files/native/plan_extra_sections.h"
#include "document/files/native/plan_password_block.h"
#include "document/files/native/plan_records_file.h"
#include "document/files/native/plan_risk_section.h"
#include "document/files/native/plan_settings_file.h"
#include "document/files/native/plan_task_record_file.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/resources/sub_resource_profiles.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "plan file";

// Numbers are written with the point while the file is made; the plan's
// own separators apply again afterwards, also when writing fails.
class RegionalNumbersOff {
 public:
  explicit RegionalNumbersOff(PlanNumberFormat& format) : format_(format) { format_.SetRegional(false); }
  ~RegionalNumbersOff() { format_.CheckNumberSeparators(); }
  RegionalNumbersOff(const RegionalNumbersOff&) = delete;
  RegionalNumbersOff& operator=(const RegionalNumbersOff&) = delete;

 private:
  PlanNumberFormat& format_;
};

std::int32_t Position(const CArchive& archive) { return static_cast<std::int32_t>(archive.GetPosition()); }

}  // namespace

bool StorePlan(CArchive& archive, PlanFileParts& parts) {
  if (parts.demergeTarget >= 0) return false;
  const RegionalNumbersOff pointNumbers(parts.numberFormat);
  CValueArchive& values = parts.valueArchive;
  values.Attach(archive);
  PlanFileValues& file = parts.fileValues;
  // The first store of a large plan would otherwise copy its buffer each
  // time it grows; the task records are most of the bytes. Pages the guess
  // leaves untouched cost nothing.
  constexpr std::size_t kGuessBytesPerTask = 4096;
  archive.Reserve(archive.GetLength() + kGuessBytesPerTask * static_cast<std::size_t>(parts.records.GetTaskCount()));

  WriteFileHeader(DocTypePlan, archive);

  const std::size_t tablePosition = archive.GetPosition();
  PlanOffsetsTable offsets{};
  for (int i = 0; i < kPlanOffsetCount; ++i) {
    offsets[static_cast<std::size_t>(i)] = i;
    archive.WriteInt32(i);
  }
  values.Checkpoint(kCheckModule, 3);

  const std::string block = BuildPasswordBlock(file.password);
  archive.WriteBytes(block);
  archive.WriteBytes(block);
  values.Checkpoint(kCheckModule, 6);

  std::string reserved;
  values.SerializeString(reserved);
  values.Checkpoint(kCheckModule, 8);

  SerializeTask(parts, parts.records.GetDefaultTask());
  values.Checkpoint(kCheckModule, 10);

  if (parts.profiles != nullptr) file.profileTableText = parts.profiles->ProfilesToText(parts.records);
  SerializeSettingsSections(parts);
  if (parts.profiles != nullptr) file.profileTableText.clear();

  std::string macroMarker = "0";
  values.SerializeString(macroMarker);
  values.SerializeString(file.planExtraText);
  values.Checkpoint(kCheckModule, 14);

  const auto part = [&](PlanOffsetEntry entry, int check, auto write) {
    offsets[static_cast<std::size_t>(entry)] = Position(archive);
    write(parts);
    values.Checkpoint(kCheckModule, check);
  };
  part(kOffsetTasks, 16, SerializeTasks);
  part(kOffsetLinks, 18, SerializeLinks);
  part(kOffsetCalendars, 20, SerializeCalendars);
  part(kOffsetMonitorTable, 22, SerializeMonitorTable);
  part(kOffsetResources, 24, SerializeResources);
  part(kOffsetAssignments, 26, SerializeAssignments);
  part(kOffsetPageSetups, 28, SerializePageSetups);
  part(kOffsetRisks, 30, WritePlanRiskSection);

  SerializeTaskFields(parts);
  values.Checkpoint(kCheckModule, 32);
  SerializeFieldNamesAndOrganise(parts);
  SerializeNamedExtraSections(parts);
  values.Checkpoint(kCheckModule, 35);
  part(kOffsetViews, 37, SerializeViews);

  const std::size_t end = archive.GetPosition();
  archive.Seek(tablePosition);
  for (const std::int32_t offset : offsets) archive.WriteInt32(offset);
  archive.Seek(end);

  if (parts.statusText) parts.statusText(LoadResString(kStrReady));
  return true;
}

bool SavePlanFile(const std::filesystem::path& file, PlanFileParts& parts, std::string& error) {
  error.clear();
  // The bytes go to the new file as they are made.
  std::optional<CArchive> archive = CArchive::ForStoringToFile(file, error);
  if (!archive) return false;
  try {
    if (!StorePlan(*archive, parts)) {
      error = Format("Cannot write \"%s\": a merged sub-plan being written back has no plan file form",
                     file.string());
      return false;
    }
  } catch (const CArchiveException& failure) {
    error = failure.what();
    return false;
  }
  return archive->CommitToFile(file, error);
}

}  // namespace quel
