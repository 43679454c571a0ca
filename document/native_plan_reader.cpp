#include "document/native_plan_reader.h"

#include <cstdint>

#include "core/number_conversion.h"
#include "core/numbers_dates.h"
#include "core/text_format.h"
#include "document/native_plan_loader.h"
#include "document/plan_calendars_file.h"
#include "document/plan_extra_sections.h"
#include "document/plan_password_block.h"
#include "document/plan_records_file.h"
#include "document/plan_risk_section.h"
#include "document/plan_settings_file.h"
#include "document/plan_task_record_file.h"
#include "model/plan_number_format.h"
#include "model/plan_records.h"

namespace {

constexpr std::string_view kCheckModule = "plan file";

[[noreturn]] void ThrowNotReadable(const CArchive& archive, const std::string& what) {
  throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                          Format("Cannot read \"%s\": %s", archive.GetFileName(), what));
}

std::uint64_t ReadLengthPrefix(CArchive& archive) {
  std::uint8_t byteLength = archive.ReadUInt8();
  if (byteLength < 0xFF) return byteLength;
  std::uint16_t wordLength = archive.ReadUInt16();
  if (wordLength == 0xFFFE) {
    byteLength = archive.ReadUInt8();
    if (byteLength < 0xFF) return byteLength;
    wordLength = archive.ReadUInt16();
  }
  if (wordLength < 0xFFFF) return wordLength;
  const std::uint32_t dwordLength = archive.ReadUInt32();
  if (dwordLength < 0xFFFFFFFFu) return dwordLength;
  return archive.ReadUInt64();
}

}  // namespace

PlanOffsetsTable ReadPlanOffsetsTable(CArchive& archive) {
  PlanOffsetsTable offsets{};
  for (std::int32_t& offset : offsets) offset = archive.ReadInt32();
  return offsets;
}

void SkipMacroBlock(CArchive& archive) {
  const std::uint64_t length = ReadLengthPrefix(archive);
  if (length > archive.Remaining())
    throw CArchiveException(CArchiveException::endOfFile, archive.GetFileName(),
                            Format("Unexpected end of \"%s\": a macro block of %u bytes", archive.GetFileName(),
                                   length));
  archive.Skip(static_cast<std::size_t>(length));
}

NativePlanFileContents ReadNativePlanFile(CArchive& archive, PlanFileParts& parts) {
  NativePlanFileContents contents;
  parts.numberFormat.SetRegional(false);
  CValueArchive& values = parts.valueArchive;
  values.Attach(archive);
  PlanFileValues& file = parts.fileValues;

  contents.header = ReadFileHeader(archive);
  if (contents.header.documentType != DocTypePlan || contents.header.formatVersion != CurrentFormatVersion())
    ThrowNotReadable(archive, Format("it is not a plan file of format version %d", CurrentFormatVersion()));

  contents.offsets = ReadPlanOffsetsTable(archive);
  values.Checkpoint(kCheckModule, 3);
  file.password = ReadPasswordBlock(archive.ReadBytes(kPasswordBlockBytes));
  contents.secondPassword = ReadPasswordBlock(archive.ReadBytes(kPasswordBlockBytes));
  values.Checkpoint(kCheckModule, 6);
  values.SerializeString(file.reservedText);
  values.Checkpoint(kCheckModule, 8);
  SerializeTask(parts, parts.records.GetDefaultTask());
  if (parts.afterDefaultTaskRead) parts.afterDefaultTaskRead();
  values.Checkpoint(kCheckModule, 10);

  SerializeSettingsSections(parts);

  std::string macroMarker;
  values.SerializeString(macroMarker);
  contents.macroCount = ParseIntPrefix(macroMarker);
  if (contents.macroCount != 0)
    SkipMacroBlock(archive);
  else
    values.SerializeString(file.planExtraText);
  values.Checkpoint(kCheckModule, 14);

  SerializeTasks(parts);
  values.Checkpoint(kCheckModule, 16);
  SerializeLinks(parts);
  values.Checkpoint(kCheckModule, 18);
  SerializeCalendars(parts);
  values.Checkpoint(kCheckModule, 20);
  SerializeMonitorTable(parts);
  values.Checkpoint(kCheckModule, 22);
  SerializeResources(parts);
  values.Checkpoint(kCheckModule, 24);
  SerializeAssignments(parts);
  values.Checkpoint(kCheckModule, 26);
  SerializePageSetups(parts);
  values.Checkpoint(kCheckModule, 28);
  ReadPlanRiskSection(parts);
  values.Checkpoint(kCheckModule, 30);
  FinishPlanRiskSection(parts, CompareVersionText(file.savedVersionText, kPendingCorrelationsBefore) < 0);
  SerializeTaskFields(parts);
  values.Checkpoint(kCheckModule, 32);
  SerializeFieldNamesAndOrganise(parts);
  SerializeNamedExtraSections(parts);
  values.Checkpoint(kCheckModule, 35);
  SerializeViews(parts);
  values.Checkpoint(kCheckModule, 37);

  parts.numberFormat.CheckNumberSeparators();
  return contents;
}
