/*
 * Chooses the names of the fields an export asks for, from the export method and the interface
 * version. ExportFieldNames matches the method name exactly and tests versions through IsVersion;
 * activities go through ActivityFields, which extends a common base list. Lists are built afresh
 * for each call, and nothing is kept between calls. An empty optional stands for an unknown method
 * as well as for a version without a list.
 */
#include "exchange/enterprise/export/field_lists.h"

#include <cctype>

namespace quel::enterprise {
namespace {

using Names = std::vector<std::string>;

// True when the version's leading number is `major` and, with `minor` set,
// the text goes on with a point and that number.
bool IsVersion(std::string_view version, long major, std::optional<long> minor = std::nullopt) {
  if (MajorVersion(version) != major) return false;
  if (!minor) return true;
  std::size_t at = 0;
  while (at < version.size() && std::isdigit(static_cast<unsigned char>(version[at]))) ++at;
  // A version without a point has no second number, so "4" matches major 4 but neither 4.0 nor
  // 4.1.
  if (at >= version.size() || version[at] != '.') return false;
  // The second number is compared whole: "4.10" gives 10 and is not taken for 4.1, while a further
  // part, as in "4.1.2", does not matter.
  return MajorVersion(version.substr(at + 1)) == minor;
}

void Append(Names& names, std::initializer_list<const char*> more) {
  for (const char* name : more) names.emplace_back(name);
}

// Numbering starts at 1 and includes the count: the stem "UserText" with 8 gives UserText1 to
// UserText8.
void AppendNumbered(Names& names, const char* stem, int count) {
  for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
}

// Each activity list starts with these names, so a change here reaches versions 3 to 6 alike.
Names CommonActivityFields() {
  return {"ObjectId",          "Id",
          "Name",              "RemainingDuration",
          "BaselinePlannedDuration", "CalendarObjectId",
          "Type",              "ActualStartDate",
          "ActualFinishDate",  "PlannedStartDate",
          "PlannedFinishDate", "PrimaryConstraintType",
          "PrimaryConstraintDate"};
}

// Shared by versions 4 to 6. Version 3 writes out its own sequence, because its numbered user
// fields stand between these names and it has no RemainingMaterialCost.
void AppendMiddleActivityFields(Names& names) {
  Append(names, {"EarlyStartDate", "LateStartDate", "EarlyFinishDate", "LateFinishDate", "DurationPercentComplete",
                 "PlannedTotalCost", "RemainingLaborCost", "RemainingNonLaborCost", "RemainingMaterialCost",
                 "RemainingExpenseCost", "WBSObjectId", "WBSCode", "ProjectObjectId"});
}

// Builds the list in the order the names are to appear: the common fields, those of the version,
// then the caller's additional ones.
std::optional<Names> ActivityFields(std::string_view version, const Names& additional) {
  Names names = CommonActivityFields();
  if (IsVersion(version, 3)) {
    AppendNumbered(names, "UserStartDate", 5);
    Append(names, {"EarlyStartDate", "LateStartDate"});
    AppendNumbered(names, "UserEndDate", 5);
    Append(names, {"EarlyFinishDate", "LateFinishDate", "DurationPercentComplete"});
    AppendNumbered(names, "UserText", 8);
    AppendNumbered(names, "UserInteger", 8);
    AppendNumbered(names, "UserNumber", 8);
    Append(names, {"PlannedTotalCost", "RemainingLaborCost", "RemainingNonLaborCost", "RemainingExpenseCost",
                   "WBSObjectId", "WBSCode", "ProjectObjectId"});
    return names;  // the oldest interface takes no additional fields
  }
  if (IsVersion(version, 4)) {
    AppendMiddleActivityFields(names);
    Append(names, {"ActualLaborCost", "ActualNonLaborCost", "ActualMaterialCost", "ActualExpenseCost",
                   "BaselinePlannedLaborCost", "BaselinePlannedNonLaborCost", "BaselinePlannedMaterialCost",
                   "BaselinePlannedExpenseCost"});
  } else if (IsVersion(version, 5) || IsVersion(version, 6)) {
    AppendMiddleActivityFields(names);
    // Versions 5 and 6 name the baseline costs with "Baseline1" where version 4 has "Baseline",
    // and add the suspend and resume dates, the duration type and the baseline dates.
    Append(names, {"SuspendDate", "ResumeDate", "ActualLaborCost", "ActualNonLaborCost", "ActualMaterialCost",
                   "ActualExpenseCost", "Baseline1PlannedLaborCost", "Baseline1PlannedNonLaborCost",
                   "Baseline1PlannedMaterialCost", "Baseline1PlannedExpenseCost", "DurationType",
                   "BaselineStartDate", "BaselineFinishDate"});
  } else {
    // For other versions the common names gathered so far are dropped, and the additional ones are
    // not looked at.
    return std::nullopt;
  }
  // The additional names go in as given, without a check for duplicates: a name already in the
  // list appears twice.
  names.insert(names.end(), additional.begin(), additional.end());
  return names;
}

}  // namespace

// These must stay the versions for which ActivityFields reaches its final insert; a version added
// in one place needs adding in the other.
bool TakesAdditionalFields(std::string_view version) {
  return IsVersion(version, 4) || IsVersion(version, 5) || IsVersion(version, 6);
}

std::optional<std::vector<std::string>> ExportFieldNames(std::string_view exportMethod, std::string_view version,
                                                         const std::vector<std::string>& additional) {
  if (exportMethod == "exportActivities") return ActivityFields(version, additional);
  if (exportMethod == "exportProjects") {
    Names names = {"ParentEPSObjectId", "ObjectId", "Id", "Name"};
    if (IsVersion(version, 3)) {
      Append(names, {"UserText1", "UserText2", "StartDate", "DataDate", "CriticalActivityFloatLimit",
                     "LastSummarizedDate", "SequenceNumber"});
      return names;
    }
    // Projects have lists for version 3 and for 4.0 and 4.1, which differ in SequenceNumber alone.
    // A version such as "4.2" or "5.0" has none, although activities have a list for both.
    if (IsVersion(version, 4, 0) || IsVersion(version, 4, 1)) {
      Append(names, {"StartDate", "DataDate", "CriticalActivityFloatLimit", "LastSummarizedDate"});
      if (IsVersion(version, 4, 0)) names.emplace_back("SequenceNumber");
      return names;
    }
    return std::nullopt;
  }
  if (exportMethod == "exportResources") {
    Names names = {"ObjectId", "CalendarObjectId", "Id", "Name", "PricePerUnit"};
    // No version is refused here: whatever is not version 3 gets ResourceType.
    names.emplace_back(IsVersion(version, 3) ? "IsLabor" : "ResourceType");
    return names;
  }
  if (exportMethod == "exportResourceAssignments") {
    // Version 3 has a shorter list, without the assignment's calendar, price, role and curve
    // fields.
    if (IsVersion(version, 3))
      return Names{"ActivityObjectId", "ResourceObjectId", "RemainingDuration", "ActualUnits",
                   "RemainingUnitsPerTime", "PlannedUnits"};
    return Names{"ActivityObjectId", "ResourceObjectId", "RemainingDuration", "ActualUnits", "CalendarObjectId",
                 "RemainingUnitsPerTime", "PlannedUnits", "PricePerUnit", "ResourceName", "ResourceType",
                 "RoleObjectId", "RoleId", "RoleName", "RemainingUnits", "ResourceId", "RemainingCost",
                 "IsCostUnitsLinked", "ResourceCurveObjectId"};
  }
  // From here on the lists do not depend on the version.
  if (exportMethod == "exportRelationships")
    return Names{"ObjectId", "Lag", "PredecessorActivityObjectId", "PredecessorProjectObjectId",
                 "SuccessorActivityObjectId", "Type"};
  if (exportMethod == "exportProjectRisks")
    return Names{"Description", "ImpactProbability", "ObjectId", "ProjectId", "ProjectObjectId", "WBSObjectId", "Name"};
  if (exportMethod == "loadUDFTypes") return Names{"DataType", "ObjectId", "SubjectArea", "Title"};
  if (exportMethod == "exportActivityCodeAssignments")
    return Names{"ActivityObjectId", "ActivityCodeTypeName", "ActivityCodeObjectId"};
  if (exportMethod == "exportUDFValues")
    return Names{"ForeignObjectId", "UDFTypeObjectId", "Text", "Integer", "StartDate", "FinishDate", "Double", "Cost"};
  return std::nullopt;
}

}  // namespace quel::enterprise
