#pragma once
// String-table numbers of the texts the platform/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

inline constexpr unsigned int kStrNoLine = 2053;
inline constexpr unsigned int kStrNoBar = 6140;
inline constexpr unsigned int kStrDefaultEntry = 6141;
inline constexpr unsigned int kStrCouldNotOpenRegistry = 6713;
inline constexpr unsigned int kStrCouldNotWriteRegistry = 6714;
inline constexpr unsigned int kStrCheckFailed = 8109;
inline constexpr unsigned int kStrUnknownView = 8110;
inline constexpr unsigned int kStrLoadingXml = 8170;
inline constexpr unsigned int kStrTransforming = 8172;
inline constexpr unsigned int kStrSavingXml = 8173;
inline constexpr unsigned int kStrTransformProblem = 8174;
inline constexpr unsigned int kStrValidating = 8179;
inline constexpr unsigned int kStrValidationProblem = 8180;
inline constexpr unsigned int kStrPageOfPages = 8181;
inline constexpr unsigned int kStrNotDuringRiskRun = 6640;
inline constexpr unsigned int kStrAutomationIndexOutOfRange = 8301;
inline constexpr unsigned int kStrAutomationValueOutOfRange = 8302;
inline constexpr unsigned int kStrAutomationValueNotSuitable = 8303;
inline constexpr unsigned int kStrAutomationNotImplemented = 8304;
inline constexpr unsigned int kStrAutomationModalForm = 8305;
inline constexpr unsigned int kStrAutomationErrorPrefix = 8306;
inline constexpr unsigned int kStrAutomationProblemAnalyzingPlan = 8119;
inline constexpr unsigned int kStrAutomationPlanNotValid = 8152;
inline constexpr unsigned int kStrAutomationValueInvalid = 8153;
inline constexpr unsigned int kStrAutomationTaskNotValid = 8194;
inline constexpr unsigned int kStrAutomationTaskPartNotValid = 8147;
inline constexpr unsigned int kStrAutomationTaskToAttachMissing = 8600;
inline constexpr unsigned int kStrAutomationLinkNotValid = 8155;
inline constexpr unsigned int kStrAutomationCalendarNotValid = 8361;
inline constexpr unsigned int kStrAutomationCalendarNotAdded = 8362;
inline constexpr unsigned int kStrAutomationCalendarNotDeleted = 8363;
inline constexpr unsigned int kStrAutomationCalendarNameExists = 8364;
inline constexpr unsigned int kStrAutomationExceptionNotValid = 3003;
inline constexpr unsigned int kStrAutomationExceptionDate = 3004;
inline constexpr unsigned int kStrAutomationExceptionNotDeleted = 3005;
inline constexpr unsigned int kStrAutomationDailyExceptionNotAdded = 3006;
inline constexpr unsigned int kStrAutomationExceptionFinishDate = 3007;
inline constexpr unsigned int kStrAutomationExceptionStartDate = 3008;
inline constexpr unsigned int kStrAutomationWeeklyExceptionNotAdded = 3010;
inline constexpr unsigned int kStrAutomationMonthlyDayExceptionNotAdded = 3011;
inline constexpr unsigned int kStrAutomationMonthlyPositionExceptionNotAdded = 3012;
inline constexpr unsigned int kStrAutomationYearlyDayExceptionNotAdded = 3013;
inline constexpr unsigned int kStrAutomationYearlyPositionExceptionNotAdded = 3014;
inline constexpr unsigned int kStrAutomationSplitNotValid = 8193;
inline constexpr unsigned int kStrAutomationLinkNotAdded = 8599;
inline constexpr unsigned int kStrAutomationTaskFieldMissing = 8601;
inline constexpr unsigned int kStrAutomationCalendarMissing = 8354;
inline constexpr unsigned int kStrAutomationTaskNameNotValid = 64626;
inline constexpr unsigned int kStrAutomationPlanNeedsName = 8558;
inline constexpr unsigned int kStrAutomationPlanCannotOpen = 8559;
inline constexpr unsigned int kStrAutomationPlanNotSaved = 8560;
inline constexpr unsigned int kStrAutomationTaskDoesNotExist = 6287;
inline constexpr unsigned int kStrAutomationPercentileFieldUnsuited = 8743;
inline constexpr unsigned int kStrAutomationResourceNotFound = 8745;
inline constexpr unsigned int kStrAutomationInvalidCashFlowItem = 8997;
inline constexpr unsigned int kStrAutomationRiskNoDistribution = 64627;
inline constexpr unsigned int kStrAutomationPlanSensitivityMeasure = 64628;
inline constexpr unsigned int kStrAutomationSensitivityNeedsSummary = 64629;
inline constexpr unsigned int kStrAutomationRiskNotFound = 64630;
inline constexpr unsigned int kStrAutomationRiskNotDistribution = 64631;
inline constexpr unsigned int kStrAutomationRiskValueRefused = 64632;
inline constexpr unsigned int kStrAutomationPointNotValid = 64633;
inline constexpr unsigned int kStrTransformationFailed = 8816;
inline constexpr unsigned int kStrReportMissing = 8817;
inline constexpr unsigned int kStrParseError = 8818;
inline constexpr unsigned int kStrFoldersNotMade = 65310;
inline constexpr unsigned int kStrHelpPageNotShown = 65481;
inline constexpr unsigned int kStrEntirePlanKey = 8487;
inline constexpr unsigned int kStrWebResourceNotFound = 65170;
inline constexpr unsigned int kStrWebServiceTimeout = 65171;
inline constexpr unsigned int kStrWebCertificateNotVerified = 65172;
inline constexpr unsigned int kStrWebRequestCancelled = 65173;
inline constexpr unsigned int kStrWebAnswerTooLarge = 65174;
inline constexpr unsigned int kStrWebTransportFailed = 65175;
inline constexpr unsigned int kStrWebAddressInvalid = 65176;
inline constexpr unsigned int kStrNoProgramToShowFile = 65127;

}  // namespace quel
