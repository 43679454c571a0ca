/*
 * Supplies compile-time numbers for string-table lookups: a caller passes one to LoadResString and
 * gets the text, as the register window does for its two tab titles. The constants hold no text,
 * so a wording can change in the table without touching callers, except where the text is also
 * stored and compared, as with the user field types. Being inline constexpr, they can sit in a
 * header that many source files include without causing duplicate definitions.
 */
#pragma once
// String-table numbers of the texts the register/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

// The numbers are not sorted: the list drops from 64507 to 7417 and later climbs back to 64702.
// Before adding an entry, search the whole list for its number, since no two names share one here
// and the compiler accepts a duplicate without complaint.
inline constexpr unsigned int kStrSchemeNotWritten = 64491;
inline constexpr unsigned int kStrSchemeNotLoaded = 64492;
inline constexpr unsigned int kStrScheduleImpact = 64493;
inline constexpr unsigned int kStrCostImpact = 64494;
inline constexpr unsigned int kStrPerformanceImpact = 64495;
inline constexpr unsigned int kStrLevelShortNames = 64496;
inline constexpr unsigned int kStrLevelFullNames = 64497;
inline constexpr unsigned int kStrUndefinedThreshold = 64498;
inline constexpr unsigned int kStrPerformanceTexts = 64499;
inline constexpr unsigned int kStrManageabilityNames = 64500;
inline constexpr unsigned int kStrManageabilityTexts = 64501;
inline constexpr unsigned int kStrProximityNames = 64502;
inline constexpr unsigned int kStrLevelUpTo = 64503;
inline constexpr unsigned int kStrLevelOrHigher = 64504;
inline constexpr unsigned int kStrLevelRange = 64505;
inline constexpr unsigned int kStrFullLevelDescription = 64506;
inline constexpr unsigned int kStrUntitledColumnSet = 64507;
inline constexpr unsigned int kStrColumnsFileNotSaved = 7417;
inline constexpr unsigned int kStrColumnsNotSaved = 9516;
inline constexpr unsigned int kStrColumnsNotLoaded = 9517;
// These seven texts are also written to the register as the "Type" of a user field and matched
// again on reading. After a rewording, a field saved under the old word no longer matches and
// keeps the text type it started with.
inline constexpr unsigned int kStrUserFieldText = 8820;
inline constexpr unsigned int kStrUserFieldInteger = 8821;
inline constexpr unsigned int kStrUserFieldNumber = 8822;
inline constexpr unsigned int kStrUserFieldStartDate = 8823;
inline constexpr unsigned int kStrUserFieldFinishDate = 8824;
inline constexpr unsigned int kStrUserFieldCode = 8825;
inline constexpr unsigned int kStrUserFieldCost = 8826;
inline constexpr unsigned int kStrUnassigned = 64702;
inline constexpr unsigned int kStrThreat = 64703;
inline constexpr unsigned int kStrOpportunity = 64704;
inline constexpr unsigned int kStrRiskStatusTexts = 64705;
inline constexpr unsigned int kStrThreatResponses = 64706;
inline constexpr unsigned int kStrOpportunityResponses = 64707;
inline constexpr unsigned int kStrMitigationResponseCaption = 64708;
inline constexpr unsigned int kStrAcceptResponseQuestion = 64709;
inline constexpr unsigned int kStrImpactShapeNames = 64710;
inline constexpr unsigned int kStrActionStatusTexts = 64711;
inline constexpr unsigned int kStrMeanImpact = 64712;
inline constexpr unsigned int kStrResponseUnknown = 64713;
inline constexpr unsigned int kStrRegisterBetaVersion = 2186;
inline constexpr unsigned int kStrSaveRegisterChanges = 2187;
inline constexpr unsigned int kStrUserText1 = 9761;
inline constexpr unsigned int kStrUserText2 = 9762;
inline constexpr unsigned int kStrUserText3 = 9763;
inline constexpr unsigned int kStrUserText4 = 9764;
inline constexpr unsigned int kStrUserText5 = 9765;
// Title of the tab at index 0; the next number titles index 1. The window adds the tabs in this
// order and uses its page numbers directly as tab indexes.
inline constexpr unsigned int kStrQualitativeTab = 9766;
inline constexpr unsigned int kStrQuantitativeTab = 9767;
inline constexpr unsigned int kStrRegisterAbout = 9775;
inline constexpr unsigned int kStrDeleteRiskQuestion = 9776;
inline constexpr unsigned int kStrSavingRegisterXml = 9777;
inline constexpr unsigned int kStrRegisterXmlError = 9778;
inline constexpr unsigned int kStrSaveBeforeBuild = 8642;
inline constexpr unsigned int kStrImpactedPlanNotOverwritten = 7432;
inline constexpr unsigned int kStrImpactedPlanPathTooLong = 9831;
inline constexpr unsigned int kStrCollectingBuildData = 8887;
inline constexpr unsigned int kStrMitigatingTasksFile = 8888;
inline constexpr unsigned int kStrCreatingRiskPlan = 8889;
inline constexpr unsigned int kStrMitigatingTasksDescription = 8890;
inline constexpr unsigned int kStrCheckingTaskMappings = 8891;
inline constexpr unsigned int kStrMissingTaskLine = 8892;
inline constexpr unsigned int kStrUnmappedRisks = 8893;
inline constexpr unsigned int kStrMissingImpactTasks = 8894;
inline constexpr unsigned int kStrCreatingBaseTasks = 8895;
inline constexpr unsigned int kStrMitigationSummaryId = 8896;
inline constexpr unsigned int kStrPreMitigationSummary = 8897;
inline constexpr unsigned int kStrPostMitigationSummary = 8898;
inline constexpr unsigned int kStrOpportunityLinkNode = 8899;
// 8900 and 8901 are skipped between the previous number and this one, so members of this run
// cannot be reached by counting on from the first.
inline constexpr unsigned int kStrMitigationCostsDescription = 8902;
inline constexpr unsigned int kStrThreatImpactCostDescription = 8903;
inline constexpr unsigned int kStrOpportunitySavingDescription = 8904;
inline constexpr unsigned int kStrMitigationTaskId = 8905;
inline constexpr unsigned int kStrMitigationCostTaskId = 8906;
inline constexpr unsigned int kStrPreMitigatedPlan = 9448;
inline constexpr unsigned int kStrPostMitigatedPlan = 9449;

}  // namespace quel
