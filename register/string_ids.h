#pragma once
// String-table numbers of the texts the register/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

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
inline constexpr unsigned int kStrQualitativeTab = 9766;
inline constexpr unsigned int kStrQuantitativeTab = 9767;
inline constexpr unsigned int kStrRegisterAbout = 9775;
inline constexpr unsigned int kStrDeleteRiskQuestion = 9776;
inline constexpr unsigned int kStrSavingRegisterXml = 9777;
inline constexpr unsigned int kStrRegisterXmlError = 9778;
inline constexpr unsigned int kStrSchemeLocked = 9773;
inline constexpr unsigned int kStrPurgeDeletedQuestion = 9774;
inline constexpr unsigned int kStrModuleCallError = 9016;
inline constexpr unsigned int kStrNewRbsElement = 8420;
inline constexpr unsigned int kStrRiskIdCaption = 8449;
inline constexpr unsigned int kStrRiskIdPrompt = 8450;
inline constexpr unsigned int kStrCodeValuesHeading = 8827;
inline constexpr unsigned int kStrTabNamePrompt = 8828;
inline constexpr unsigned int kStrTabNameCaption = 8829;
inline constexpr unsigned int kStrOptionsShapeNames = 2627;
inline constexpr unsigned int kStrDeleteUserFieldQuestion = 65105;
inline constexpr unsigned int kStrClassNotRegistered = 65106;
inline constexpr unsigned int kStrNoExposurePlan = 8638;
inline constexpr unsigned int kStrExposureBadDatesLine = 8639;
inline constexpr unsigned int kStrExposureBadDates = 8640;
inline constexpr unsigned int kStrExposureNoRisks = 8641;
inline constexpr unsigned int kStrSaveBeforeExposure = 8642;
inline constexpr unsigned int kStrRiskExposureSuffix = 8643;
inline constexpr unsigned int kStrRiskPlanNotOverwritten = 7432;
inline constexpr unsigned int kStrRiskStatusProposed = 9062;
inline constexpr unsigned int kStrRiskStatusOpen = 9063;

inline constexpr unsigned int kStrWizardNeedsEmptyRegister = 9902;
inline constexpr unsigned int kStrItemCountChoices = 6533;
inline constexpr unsigned int kStrFactorHeading = 8514;
inline constexpr unsigned int kStrProximityHeading = 9750;
inline constexpr unsigned int kStrScoresNotIncreasing = 65140;
inline constexpr unsigned int kStrPredefinedImpactTypes = 65141;
inline constexpr unsigned int kStrNewImpactType = 65142;
inline constexpr unsigned int kStrWizardCancelQuestion = 65143;
inline constexpr unsigned int kStrRiskIdBlank = 65144;
inline constexpr unsigned int kStrRiskIdTaken = 65145;
inline constexpr unsigned int kStrWizardRiskPosition = 65146;

}  // namespace quel
