#pragma once
// The stored forms of risk factors: the plan's data "RiskFactors" (one
// "RiskFactors" element with a "RiskFactor" per factor) and the risk
// factors file, which adds one "Task" element per task with assignments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/risk_factors/risk_factor.h"

namespace quel::riskfactors {

inline constexpr std::string_view kRiskFactorsVersion = "RiskFactors1.00";
// The newest version a file load accepts (versions compare as texts).
inline constexpr std::string_view kNewestReadableVersion = "RiskFactors1.1";

struct RiskFactorList {
  std::vector<clsRiskFactor> factors;
  // Set when a record could not be read: nothing was taken then.
  std::string problem;
};

// Every "RiskFactor" element wherever it stands, in document order. Empty
// text gives no factors and no problem; text that is no XML, or a record
// without its range, gives the problem and no factors.
RiskFactorList ReadRiskFactorList(std::string_view xml);
// The plan's data for the records; with numbers, each element carries its
// "ID" (its number from 1).
std::string WriteRiskFactorList(const std::vector<clsRiskFactor>& factors, bool withNumbers);

// Whether a file of that version may be loaded.
bool IsReadableVersion(std::string_view version);

struct TaskAssignments {
  std::string taskId;
  std::vector<std::int32_t> series;
  std::vector<std::int32_t> parallel;
};

// The file's document: the stored "RiskFactors" element as it is (the
// version written when it has none) with a "Task" element appended per
// task that has assignments. Empty with `problem` set when the stored data
// is not readable.
std::string BuildRiskFactorsFile(std::string_view storedData, const std::vector<TaskAssignments>& tasks,
                                 std::string& problem);

struct RiskFactorsFile {
  std::string storedData;  // the "RiskFactors" element as text, "Task" elements included
  std::string version;
  std::vector<TaskAssignments> tasks;  // in document order
  std::vector<clsRiskFactor> factors;
};
enum class FileReadOutcome { Read, NotRiskFactors, NewerVersion, BadRecord };
// Reads a file or its text. NotRiskFactors: no XML or no "RiskFactors"
// element; BadRecord: a factor without its range (`problem` names it).
FileReadOutcome ReadRiskFactorsFileText(std::string_view text, RiskFactorsFile& file, std::string& problem);

}  // namespace quel::riskfactors
