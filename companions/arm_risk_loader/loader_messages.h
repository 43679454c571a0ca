#pragma once
// The loader's caption and message texts.
#include <string_view>

namespace quel::armloader {

inline constexpr std::string_view kCaption = "ArmRiskLoader";
inline constexpr std::string_view kNoPlanAtStart = "No plan is loaded.";
inline constexpr std::string_view kNoPlanInRun = "No plan loaded.";
inline constexpr std::string_view kSavePlanFirst = "Please save the plan before loading in your ARM risks.";
inline constexpr std::string_view kNoWorkingKey = "No working key in 'Quellarion.ini' file.";
inline constexpr std::string_view kNoExcel = "You need Microsoft excel to do this.";
inline constexpr std::string_view kNotRegisterFormat =
    "The Excel file you are trying to import is not in the correct format.";
inline constexpr std::string_view kRisksNotLoaded = "Quellarion was unable to load the risks from Excel.";
inline constexpr std::string_view kLoadFailed = "An error occured Loading ARM Risks and so the operation is cancelled";
inline constexpr std::string_view kProgramNotRunning =
    "Quellarion is not running. Start it, open the plan and load the risks again.";
inline constexpr std::string_view kConflictsHeading =
    "The following risks are mapped to more than one activity with different probabilities.\n"
    "A risk can only have one probability. The probability of the first mapping will be used.\n\n";
inline constexpr std::string_view kOpenTitle = "Load ARM Risks";
inline constexpr std::string_view kOpenFilter = "Excel (*.xls;*.xlsx)";
inline constexpr std::string_view kProgressCaption = "Importing risk register from Microsoft Excel";

// The main program's command that opens its risk register window.
inline constexpr int kOpenRiskRegisterCommand = 33573;

}  // namespace quel::armloader
