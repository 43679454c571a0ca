#pragma once
// The ARM answer turned into risk register XML and merged into the plan's
// register: `Transform` applies a style sheet to a file; `AppendRisks`
// appends the new risks to the register (or to the default register when
// the plan has none), converts their durations into the plan's planning
// unit, moves impacts on tasks the plan does not hold to "PROJECT" and
// checks the result against the register schema. A failure is told and
// gives the empty text.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/xml/xml_document_wrapper.h"

namespace quel::arm {

inline constexpr const char* kArmTitle = "ArmRiskFeed";

// The minutes of one planning sub-unit: day (1) the hours per day times 60,
// hour (24) 60, quarter (96) 15, any other 0.
int MinsPerSubUnit(int planningUnit, int hoursPerDay);

struct MergePlan {
  int planningUnit = 1;
  int hoursPerDay = 8;
  std::unordered_set<std::string> taskIds;
  // The program folder: its initialisation file and register schema.
  std::filesystem::path programFolder;
};

// The answer file through the style sheet, held as a document: none (the
// failure told) when either file does not load or the sheet gives nothing.
std::optional<CXmlDocumentWrapper> TransformToRegister(const std::filesystem::path& xmlFile,
                                                       const std::filesystem::path& xslFile);
std::string Transform(const std::filesystem::path& xmlFile, const std::filesystem::path& xslFile);
// The merge of a held document of new risks (changed on the way: its
// durations converted, its unknown tasks moved), with no text in between.
std::string MergeRisks(const std::string& existingRegister, CXmlDocumentWrapper& newRisks,
                       const std::filesystem::path& defaultFile, const MergePlan& plan);
std::string AppendRisks(const std::string& existingRegister, const std::string& newRisks,
                        const std::filesystem::path& defaultFile, const MergePlan& plan);

}  // namespace quel::arm
