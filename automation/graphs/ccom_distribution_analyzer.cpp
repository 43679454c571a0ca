/*
 * Hands automation calls to the wrapper inside the object's own ghost and turns its true or false
 * into an HRESULT through Answer, which fetches number and text from that wrapper. Show is the
 * exception: it goes to the host and leaves the wrapper alone.
 */
#include "automation/graphs/ccom_distribution_analyzer.h"

#include "automation/automation_host.h"
#include "platform/automation/error_record.h"

namespace quel {

Ref<CCOMDistributionAnalyzer> CCOMDistributionAnalyzer::Create(AutomationHost& host) {
  return Ref<CCOMDistributionAnalyzer>(new CCOMDistributionAnalyzer(host));
}

bool CCOMDistributionAnalyzer::IsModalFormShowing() const { return host_.IsModalFormShowing(); }

HRESULT CCOMDistributionAnalyzer::Answer(bool done) {
  if (done) return S_OK;
  return ReportObjectError(Interface(), Wrapper().GetErrorNumber(), Wrapper().GetErrorText());
}

HRESULT CCOMDistributionAnalyzer::Show() {
  // Without an active plan nothing is shown, and the call still succeeds.
  if (host_.ActivePlanDocument() != nullptr) host_.ShowDistributionAnalyzer();
  return S_OK;
}

HRESULT CCOMDistributionAnalyzer::ClearReport() {
  // Answer reports whatever error the wrapper holds, so an older one is dropped first; otherwise a
  // failure that sets none would carry the earlier number and text.
  Wrapper().ClearError();
  return Answer(Wrapper().ClearReport());
}

HRESULT CCOMDistributionAnalyzer::ExportData(const std::string& FileName) {
  Wrapper().ClearError();
  return Answer(Wrapper().ExportData(FileName));
}

HRESULT CCOMDistributionAnalyzer::ImportData(const std::string& FileName) {
  Wrapper().ClearError();
  return Answer(Wrapper().ImportData(FileName));
}

HRESULT CCOMDistributionAnalyzer::CopyToClipboard() { return Answer(Wrapper().CopyToClipboard()); }

HRESULT CCOMDistributionAnalyzer::PrintDistributionGraph() { return Answer(Wrapper().PrintDistributionGraph()); }

HRESULT CCOMDistributionAnalyzer::SaveScaledPictureAs(const std::string& FileName, std::int32_t Format,
                                                      double Factor, std::int16_t* result) {
  Wrapper().ClearError();
  // A refused save answers twice: for format 15 the result is VARIANT_FALSE and Answer reports
  // 5001.
  const bool written = Wrapper().SaveScaledPictureAs(FileName, Format, Factor);
  *result = written ? VARIANT_TRUE : VARIANT_FALSE;
  return Answer(written);
}

HRESULT CCOMDistributionAnalyzer::SavePictureAs(const std::string& FileName, std::int32_t Format,
                                                std::int32_t Width, std::int32_t Height, std::int16_t* result) {
  Wrapper().ClearError();
  const bool written = Wrapper().SavePictureAs(FileName, Format, Width, Height);
  *result = written ? VARIANT_TRUE : VARIANT_FALSE;
  return Answer(written);
}

}  // namespace quel
