#include "exchange/msp_xml/msp_import_mappings.h"

#include <algorithm>

#include "core/app/choice_prompt.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "exchange/string_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

std::string RowAt(const std::vector<std::string>& rows, int row) {
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : std::string();
}

}  // namespace

std::vector<std::string> ParseMspDataMap(std::string_view text, int fields) {
  std::vector<std::string> rows;
  bool collecting = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "<start>") {
      collecting = true;
    } else if (line == "<end>") {
      collecting = false;
    } else if (collecting && std::count(line.begin(), line.end(), '|') + 1 == fields) {
      std::string row(line);
      std::erase(row, '\t');
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

bool LoadMspDataMap(const std::filesystem::path& file, std::vector<std::string>& rows) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(file, bytes, error)) return false;
  rows = ParseMspDataMap(bytes);
  return !rows.empty();
}

MspImportMappings LoadMspImportMappings(const Profile* profile, const std::vector<std::string>& rows) {
  const auto number = [&](std::string_view key, int fallback) {
    return profile != nullptr ? profile->GetProfileInt(kMspMappingsSection, key, fallback) : fallback;
  };
  const auto row = [&](std::string_view key, int fallback) { return RowAt(rows, number(key, fallback)); };
  MspImportMappings mappings;
  mappings.durDistribution = number("DurDistribution", 1) != 0;
  mappings.durMin = row("DurMin", 0);
  mappings.durMl = row("DurML", 1);
  mappings.durMax = row("DurMax", 2);
  mappings.durFunc = row("DurFunc", 39);
  mappings.durCorr = row("DurCorr", 38);
  mappings.costRes = number("CostRes", 0) != 0;
  mappings.costDefType = number("CostDefType", 0);
  mappings.createFixedCost = number("CreateFixedCost", 0) != 0;
  mappings.costMin = row("CostMin", 97);
  mappings.costMl = row("CostML", 98);
  mappings.costMax = row("CostMax", 99);
  mappings.costFunc = row("CostFunc", 35);
  mappings.probExist = row("ProbExist", 89);
  mappings.probBranch = row("ProbBranch", 37);
  mappings.uniqueIdAsTaskName = number("UniqueIdAsTaskName", 0) != 0;
  return mappings;
}

bool AskMspImportMappings(ApplicationContext& context, MspImportMappings& mappings) {
  Profile* profile = context.GetProfile();
  if (profile != nullptr && profile->GetProfileInt(kMspMappingsSection, "ShowMappingDlg", 1) == 0) return true;
  ChoicePromptRequest request;
  request.dialogId = kMspMappingsDialogId;
  request.caption = LoadResString(kStrMspMappingsCaption);
  request.checks = {{LoadResString(kStrMspMappingDurDistribution), mappings.durDistribution},
                    {LoadResString(kStrMspMappingUniqueIds), mappings.uniqueIdAsTaskName},
                    {LoadResString(kStrMspMappingCostRes), mappings.costRes},
                    {LoadResString(kStrMspMappingFixedCost), mappings.createFixedCost},
                    {LoadResString(kStrMspMappingRemember), false}};
  request.defaultResult = kChoicePromptOk;
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, request);
  if (answer.result != kChoicePromptOk) return false;
  const auto checked = [&](std::size_t i) { return i < answer.checks.size() && answer.checks[i]; };
  mappings.durDistribution = checked(0);
  mappings.uniqueIdAsTaskName = checked(1);
  mappings.costRes = checked(2);
  mappings.createFixedCost = checked(3);
  if (checked(4) && profile != nullptr) {
    profile->WriteProfileInt(kMspMappingsSection, "DurDistribution", mappings.durDistribution ? 1 : 0);
    profile->WriteProfileInt(kMspMappingsSection, "UniqueIdAsTaskName", mappings.uniqueIdAsTaskName ? 1 : 0);
    profile->WriteProfileInt(kMspMappingsSection, "CostRes", mappings.costRes ? 1 : 0);
    profile->WriteProfileInt(kMspMappingsSection, "CreateFixedCost", mappings.createFixedCost ? 1 : 0);
  }
  return true;
}

}  // namespace quel
