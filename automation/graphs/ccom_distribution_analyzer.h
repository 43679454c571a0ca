#pragma once
// The DistributionAnalyzer object (a new one at every
// Application.DistributionAnalyzer read): the analyzer window shown to the
// user, its per-user data file, and a windowless analyzer of the object's
// own that reads the file when it first draws and keeps what it read.
// Belongs to no plan (always valid); refused while a modal form shows.
// Its own refusals have no number and no text, but for a picture in a
// format outside 0 to 14 (5001) or one not written (6802).
#include "automation/graphs/ghost_graphs.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMDistributionAnalyzer final : public DistributionAnalyzerStub {
 public:
  static Ref<CCOMDistributionAnalyzer> Create(AutomationHost& host);

  // With an active plan window, the analyzer window, modally; returns
  // when the user closed it.
  HRESULT Show() override;
  HRESULT ClearReport() override;
  HRESULT ExportData(const std::string& FileName) override;
  HRESULT ImportData(const std::string& FileName) override;
  HRESULT CopyToClipboard() override;
  HRESULT PrintDistributionGraph() override;
  // False and refused without an active plan window.
  HRESULT SaveScaledPictureAs(const std::string& FileName, std::int32_t Format, double Factor,
                              std::int16_t* result) override;
  HRESULT SavePictureAs(const std::string& FileName, std::int32_t Format, std::int32_t Width, std::int32_t Height,
                        std::int16_t* result) override;

 private:
  explicit CCOMDistributionAnalyzer(AutomationHost& host) : host_(host), ghost_(host) {}
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return ghost_.IsValid(); }
  CDistributionAnalyzerWrapper& Wrapper() { return ghost_.GetWrapper(); }
  HRESULT Answer(bool done);

  AutomationHost& host_;
  CGhostDistributionAnalyzer ghost_;
};

}  // namespace quel
