#pragma once
// The probabilistic cash-flow window's settings record: which series, bars
// and annotations the chart shows, the percentile list, the shown resource
// and filter, the display period, the chart texts, a custom time-axis range
// and the percentile order. Kept in the plan text "PCFDialogSettings" and,
// on request, in the per-user default file.
#include <filesystem>
#include <string>
#include <string_view>

#include "outputs/common/settings_record.h"

namespace quel {

enum PcfSettingKey : int {
  kPcfCumProbPercentiles = 0,
  kPcfCumProbMean,
  kPcfCumDetPreferred,
  kPcfCumDetEarly,
  kPcfCumDetLate,
  kPcfCumDetShadeLateEarly,
  kPcfCumEVActual,
  kPcfCumEVPlanned,
  kPcfCumEVEarned,
  kPcfCumEVEstimated,
  kPcfPPProbPercentiles,
  kPcfPPProbMean,
  kPcfPPDetPreferred,
  kPcfPPDetEarly,
  kPcfPPDetLate,
  kPcfPPEVActual,
  kPcfPPEVPlanned,
  kPcfPPEVEarned,
  kPcfPPEVEstimated,
  kPcfPPSettingsSBS,
  kPcfPPSettingsDiff,
  kPcfPPDiffChannel1,
  kPcfPPDiffChannel2,
  kPcfScatter,
  kPcfAnnDetCostFinish,
  kPcfAnnPercentileDates,
  kPcfAnnTimeNow,
  kPcfAnnEV,
  kPcfAnnEVCPIAndSPI,
  kPcfPercentiles,
  kPcfSelectedResource,
  kPcfSelectedFilter,
  kPcfCumYLabel,
  kPcfNonCumYLabel,
  kPcfTitle,
  kPcfXLabel,
  kPcfDisplayPeriod,
  kPcfXAxisCustomStart,
  kPcfXAxisCustomFinish,
  kPcfXAxisStart,
  kPcfXAxisFinish,
  kPcfShowPercentilesInReverse,
  kPcfKeyCount
};

inline constexpr std::string_view kPcfSettingsPlanData = "PCFDialogSettings";
inline constexpr std::string_view kPcfDefaultSettingsFileName = "PCFDefaultSettings.xml";

class CPCFSettings : public CSettings {
 public:
  // Every key's default (the display period stays absent), flag cleared.
  CPCFSettings();

  void WriteXml(CXmlNodeWrapper& node) const override;
  void ReadXml(const CXmlNodeWrapper& node) override;

  // The stored form: a "PCFSettings" root holding "title", "version" and
  // the keys in key order.
  std::string BuildXmlText() const;
};

// The record the window starts with: from the plan text when it is not
// empty, else from the default file; anything that does not parse leaves
// the defaults.
CPCFSettings LoadPcfSettings(std::string_view planText, const std::filesystem::path& defaultFile);

// Replaces the default file with the text (a temporary file renamed over
// it, so a failed write keeps the old file). False with `error` set.
bool WritePcfDefaultSettings(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace quel
