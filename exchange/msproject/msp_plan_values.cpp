/*
 * Reads and writes the Microsoft Project origin kept with a plan. The project id and source live
 * in the file companion, with plan data as a fallback for reading only; the custom fields live in
 * plan data alone. The setters for id and source do not touch plan data, so resetting them to -1
 * or an empty name lets an older plan data value show again.
 */
#include "exchange/msproject/msp_plan_values.h"

#include <charconv>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"

namespace quel {
namespace {

// These names and keys locate values in saved plans; changing one would make existing values
// unreachable.
constexpr std::string_view kMspDataName = "MSProject";
constexpr std::string_view kMspDataSection = "Source";
constexpr std::string_view kMspProjectIdKey = "ProjectId";
constexpr std::string_view kMspSourceKey = "File";
constexpr std::string_view kMspCustomFieldsKey = "CustomFields";

std::string MspPlanValue(CBrenmoDoc& plan, std::string_view key) {
  return plan.GetPlanDataValue(kMspDataName, kMspDataSection, key, "");
}

}  // namespace

// The project id and source are the plan file's own values, which the
// plan's update commands read; plans saved while they were kept as plan
// data still give theirs.
int GetMspProjectId(CBrenmoDoc& plan) {
  const int id = plan.GetFileCompanion().values.msProjectId;
  if (id != -1) return id;
  const std::string text = MspPlanValue(plan, kMspProjectIdKey);
  int kept = -1;
  // The whole text must be a number: 12 gives 12, while 12a or an empty text gives -1.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kept);
  return error == std::errc() && end == text.data() + text.size() ? kept : -1;
}

void SetMspProjectId(CBrenmoDoc& plan, int id) { plan.GetFileCompanion().values.msProjectId = id; }

std::string GetMspSource(CBrenmoDoc& plan) {
  const std::string& source = plan.GetFileCompanion().values.msProjectSource;
  return source.empty() ? MspPlanValue(plan, kMspSourceKey) : source;
}

void SetMspSource(CBrenmoDoc& plan, const std::string& file) { plan.GetFileCompanion().values.msProjectSource = file; }

std::string GetMspCustomFields(CBrenmoDoc& plan) { return MspPlanValue(plan, kMspCustomFieldsKey); }

void SetMspCustomFields(CBrenmoDoc& plan, const std::string& fields) {
  plan.SetPlanDataValue(kMspDataName, kMspDataSection, kMspCustomFieldsKey, fields);
}

}  // namespace quel
