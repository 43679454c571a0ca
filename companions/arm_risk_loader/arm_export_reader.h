#pragma once
// An Active Risk Manager export (one row per mapping of a risk to an
// activity) turned into the plan's whole older register text: the fixed
// settings, the impacts and quantitative risks of both scenarios row by
// row, and the qualitative risks last, numbered by their IDs.
#include <string>
#include <vector>

#include "companions/arm_risk_loader/arm_register_defaults.h"

namespace quel {
class ExcelWorksheet;
struct UserLocale;
}  // namespace quel

namespace quel::armloader {

struct ArmExportResult {
  std::string registerText;
  // "Risk ID "R1"" lines of the risks whose rows disagree on the probability.
  std::string conflicts;
  int rows = 0;
};

// Throws std::runtime_error for a sheet without a risk row, or a stored
// threshold that is no number.
ArmExportResult ReadArmExport(ExcelWorksheet& sheet, std::string_view registryBase, const UserLocale& locale);

// The qualitative risks in ascending order of their IDs read as whole
// numbers (equal numbers keep their order); in registration order when an
// ID is no whole number (then `numbered` is false).
std::vector<std::size_t> QualitativeEntryOrder(const std::vector<QualRisk>& risks, bool* numbered = nullptr);

std::string ArmImpactText(const QuantRiskImpact& impact);
std::string ArmQuantRiskText(const regsections::QuantRiskMitigation& risk);
std::string ArmQualRiskText(const QualRisk& risk);

}  // namespace quel::armloader
