#include "document/files/v7/v7_task_record.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/v7/v7_fields.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "platform/archive.h"

namespace quel {

namespace {

constexpr std::size_t kUserTextBytes = 33;
constexpr int kUserSlots = 5;
constexpr int kUserDates = 15;

void SetUserValue(PlanFileParts& parts, CTask& task, unsigned int nameString, int slot, int type,
                  std::string value) {
  CTaskFields& fields = parts.taskFields;
  const int id = fields.FindOrAddUserField(Format(LoadResString(nameString), slot), type);
  task.SetUserFieldValue(CTaskFieldAssigned(fields.GetField(id), std::move(value)));
}

std::int32_t ColourOrNone(std::int32_t code) { return code <= 0 ? -1 : ColourOfCodeV7(code); }

// A broken file's reference of zero or below names no field (and the lowest
// one cannot be counted down).
void SetFieldReference(PlanFileParts& parts, CFieldName& reference, std::int32_t oneBased) {
  reference.SetField(parts.taskFields, oneBased > 0 ? oneBased - 1 : -1);
}

// The fixed user slots: five texts, integers and decimals, then fifteen
// start and finish dates.
void ReadUserSlots(CArchive& archive, PlanFileParts& parts, CTask& task) {
  std::array<std::string, kUserSlots> texts;
  for (std::string& text : texts) text = ReadFixedTextV7(archive, kUserTextBytes);
  std::array<std::int32_t, kUserSlots> integers{};
  for (std::int32_t& value : integers) value = archive.ReadInt32();
  std::array<double, kUserSlots> decimals{};
  for (double& value : decimals) value = archive.ReadDouble();
  // Start dates 1-5, finish dates 1-5, start dates 6-15, finish dates 6-15.
  std::array<std::int32_t, kUserDates> starts{};
  std::array<std::int32_t, kUserDates> finishes{};
  for (int i = 0; i < 5; ++i) starts[static_cast<std::size_t>(i)] = archive.ReadInt32();
  for (int i = 0; i < 5; ++i) finishes[static_cast<std::size_t>(i)] = archive.ReadInt32();
  for (int i = 5; i < kUserDates; ++i) starts[static_cast<std::size_t>(i)] = archive.ReadInt32();
  for (int i = 5; i < kUserDates; ++i) finishes[static_cast<std::size_t>(i)] = archive.ReadInt32();

  for (int i = 0; i < kUserSlots; ++i) {
    const auto n = static_cast<std::size_t>(i);
    if (!texts[n].empty()) SetUserValue(parts, task, kStrUserText, i + 1, kFieldTypeText, texts[n]);
  }
  for (int i = 0; i < kUserSlots; ++i) {
    const auto n = static_cast<std::size_t>(i);
    if (integers[n] != 0)
      SetUserValue(parts, task, kStrUserInteger, i + 1, kFieldTypeInteger, Format("%d", integers[n]));
  }
  for (int i = 0; i < kUserSlots; ++i) {
    const auto n = static_cast<std::size_t>(i);
    if (decimals[n] != 0.0)
      SetUserValue(parts, task, kStrUserDecimal, i + 1, kFieldTypeNumber,
                   parts.numberFormat.FormatDecimalTrimmed(decimals[n]));
  }
  for (int i = 0; i < kUserDates; ++i) {
    const auto n = static_cast<std::size_t>(i);
    if (starts[n] != 0)
      SetUserValue(parts, task, kStrUserStartDateNumbered, i + 1, kFieldTypeStartDate, Format("%d", starts[n]));
    if (finishes[n] != 0)
      SetUserValue(parts, task, kStrUserFinishDateNumbered, i + 1, kFieldTypeFinishDate, Format("%d", finishes[n]));
  }
}

// The record's own tab-separated extension list.
void ApplyTaskExtension(const V7TokenList& tokens, PlanFileParts& parts, CTask& task, std::int32_t pendingStyle) {
  const int count = tokens.Count();
  auto decimal = [&](int position) { return parts.numberFormat.TextToDouble(tokens.Text(position)); };
  if (count < 2) return;
  task.DurationCruciality = decimal(0);
  task.PercentageTaskExisted = decimal(1);
  if (count < 4) return;
  task.IgnoreTask = tokens.Number(2) != 0;
  if (count < 6) return;
  const int mustStart = tokens.Number(4);
  if (mustStart > 0) {
    task.ConstraintType = kConstraintMustStartOn;
    task.ConstraintDate = mustStart;
  }
  if (count < 7) return;
  task.IndividualStyleValue = pendingStyle;
  if (count < 8) return;
  if (tokens.Number(7) == 0) task.IndividualStyleValue = -1;
  if (count < 9) return;
  task.ExternalUnique = tokens.Number(8);
  if (count < 10) return;
  task.SplitCount = tokens.Number(10);
  task.SplitMode = tokens.Number(11);
  task.MaxSplitAllowed = tokens.Number(12);
  task.MinDurationPerWorkPeriod = tokens.Number(13);
  task.MaxDurationPerNonWorkPeriod = tokens.Number(14);
  if (count < 16) return;
  if (tokens.Text(15) == "12345") {
    const std::int32_t bar = tokens.Number(16);
    ShapeStyle& style = task.ShapeStyles[0];
    style.Value(ShapeStyle::kColor1) = style.Value(ShapeStyle::kColor2) = style.Value(ShapeStyle::kColor3) = bar;
    task.RowStyle[1] = tokens.Number(17);
    task.RowStyle[2] = tokens.Number(18);
    task.RowStyle[3] = tokens.Number(19);
    task.IndividualStyleValue2 = tokens.Number(20);
    task.IndividualStyleValue3 = tokens.Number(21);
  }
  if (count < 23) return;
  task.ScheduleSensitivityIndex = decimal(22);
  if (count < 25) return;
  if (task.TaskType == kTaskStartMilestone && tokens.Number(25) != 0) task.TaskType = kTaskFinishMilestone;
}

}  // namespace

int TaskTypeOfLetterV7(std::uint8_t letter) {
  switch (std::toupper(letter)) {
    case 'S': return kTaskSummary;
    case 'M': return kTaskStartMilestone;
    case 'R': return kTaskMonitor;
    case 'H': return kTaskHammock;
    default: return kTaskNormal;
  }
}

int ProgressMethodOfLetterV7(std::uint8_t letter, bool milestone) {
  switch (letter) {
    case 'a': return 2;
    case 'r': return milestone ? 4 : 1;
    case 'v': return 3;
    default: return 0;
  }
}

void ReadTaskRecordV7(CArchive& archive, PlanFileParts& parts, CTask& task) {
  task.ConstraintType = kConstraintNone;
  task.ID = archive.ReadString();
  task.Description = archive.ReadString();
  task.RemainingDuration = archive.ReadInt32();
  task.OriginalDuration = archive.ReadInt32();
  task.WBS = archive.ReadString();
  task.OBS = archive.ReadString();
  task.Comment = archive.ReadString();
  task.LegacyCostsEntered = archive.ReadUInt8();
  task.Priority = archive.ReadInt32();
  const std::uint8_t progressLetter = archive.ReadUInt8();
  task.TaskType = TaskTypeOfLetterV7(archive.ReadUInt8());
  task.PercentCompleteDefinition = ProgressMethodOfLetterV7(progressLetter, IsMilestoneTaskType(task.TaskType));
  task.Calendar = archive.ReadUInt16();
  task.Reserved1 = archive.ReadInt32();
  const std::int32_t startConstraint = archive.ReadInt32();
  const std::int32_t finishConstraint = archive.ReadInt32();
  if (startConstraint > 0) {
    task.ConstraintType = kConstraintStartOnOrAfter;
    task.ConstraintDate = startConstraint;
  } else if (finishConstraint > 0) {
    task.ConstraintType = kConstraintFinishOnOrBefore;
    task.ConstraintDate = finishConstraint;
  }
  task.ActualStart = archive.ReadInt32();
  task.ActualFinish = archive.ReadInt32();
  task.TargetStart = archive.ReadInt32();
  task.TargetFinish = archive.ReadInt32();
  task.NudgeDate = archive.ReadInt32();
  task.Reserved8 = archive.ReadInt32();
  task.Reserved9 = archive.ReadInt32();
  archive.ReadInt32();
  // The link and assignment bookkeeping is rebuilt once the plan is read.
  archive.Skip(6 * 4);
  task.LegacyCosts[0] = archive.ReadDouble();  // entered budget cost
  task.LegacyCosts[1] = archive.ReadDouble();  // entered cost
  archive.ReadDouble();
  task.LegacyCosts[3] = archive.ReadDouble();  // entered actual cost
  archive.ReadFloat();
  archive.ReadInt32();
  task.ShapeStyles[0].Value(ShapeStyle::kColor1) = ColourOfCodeV7(archive.ReadUInt8());
  task.RowStyle[0] = archive.ReadUInt8() - 1;
  task.RowStyle[4] = archive.ReadUInt8() - 1;
  archive.ReadUInt8();
  archive.ReadInt32();
  task.RowStyle[1] = ColourOrNone(archive.ReadInt32());
  task.Reserved10 = std::max(0, archive.ReadInt32());
  if (archive.ReadInt32() != 0) {
    task.ConstraintType = kConstraintAsLateAsPossible;
    if (task.ConstraintDate == 0) task.ConstraintDate = startConstraint > 0 ? startConstraint : finishConstraint;
  }
  archive.Skip(80);
  ReadUserSlots(archive, parts, task);
  archive.Skip(2 * 4);
  task.Notes1 = archive.ReadString();
  task.Notes2 = archive.ReadString();
  archive.Skip(5 * 4);
  task.CriticalityIndex = static_cast<double>(archive.ReadFloat());
  archive.ReadInt32();
  task.RowStyle[2] = ColourOrNone(archive.ReadInt32());
  task.RowStyle[3] = ColourOrNone(archive.ReadInt32());
  for (CFieldName& reference : task.BarTexts) SetFieldReference(parts, reference, archive.ReadInt32());
  task.AlwaysCritical = archive.ReadInt32() != 0;
  archive.Skip(2 * 4);
  task.IndividualStyleValue2 = ColourOrNone(archive.ReadInt32());
  task.IndividualStyleValue3 = ColourOrNone(archive.ReadInt32());
  for (CFieldName& reference : task.ExtraBarTexts) SetFieldReference(parts, reference, archive.ReadInt32());
  archive.ReadInt32();
  task.ReservedText1 = archive.ReadString();
  task.InterimActStart = archive.ReadInt32();
  task.InterimActFinish = archive.ReadInt32();
  archive.Skip(2 * 4);
  task.MeanStart = archive.ReadInt32();
  task.MeanFinish = archive.ReadInt32();
  task.MeanDuration = static_cast<double>(archive.ReadFloat());
  task.DurationStdDeviation = static_cast<double>(archive.ReadFloat());
  task.DurationSensitivity = static_cast<double>(archive.ReadFloat());
  task.MeanCost = archive.ReadDouble();
  task.CostStdDeviation = archive.ReadDouble();
  task.CostSensitivity = archive.ReadDouble();
  archive.Skip(2 * 4);
  const std::int32_t pendingStyle = archive.ReadInt32();
  ApplyTaskExtension(V7TokenList(archive.ReadString()), parts, task, pendingStyle);

  if (IsMilestoneTaskType(task.TaskType)) {
    if (task.ActualStart > 0 && task.ActualFinish == task.ActualStart) task.ActualFinish = task.ActualStart - 1;
    if (task.TargetStart > 0 && task.TargetFinish == task.TargetStart) task.TargetFinish = task.TargetStart - 1;
  }
  task.RemainingCost = task.EarnedCost = task.ActualCost = 0.0;
  // The entered value too: progress is derived from it again.
  if (IsMilestoneTaskType(task.TaskType) && task.ActualStart > 0) task.PercentComplete = task.EnteredPercentComplete = 100.0;
}

}  // namespace quel
