#pragma once
// CTornadoDlgV8: the engine half of the "Tornado" window. It checks the
// plan's results when it is built, keeps the settings document, gathers the
// bar list of the chosen tornado type (tasks or risk events ranked by
// sensitivity, criticality, cruciality or schedule sensitivity index) and
// draws it on the plot as horizontal bars, longest on top. Its questions go
// through the plan's prompt. The Qt dialog (ui/) shows the model and tells
// it what the user did.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/plot/plot_model.h"
#include "outputs/tornado/tornado_bars.h"

namespace quel {

class CTask;
class CTornadoTabSettings;
class ITornadoPlan;
class TextMeasurer;
class TornadoSettings;
struct PlotLayout;

// What the model asks of the window that shows it.
class ITornadoHost {
 public:
  virtual ~ITornadoHost() = default;
  virtual void ActivateTab(int tab) = 0;
  // The plot or the bar list changed.
  virtual void GraphChanged() = 0;
};

// Names of the plot's axes and bar channels.
inline constexpr std::string_view kTornadoPositionAxis = "position";
inline constexpr std::string_view kTornadoValueAxis = "y1";
inline constexpr std::string_view kTornadoSecondValueAxis = "y2";
inline constexpr std::string_view kTornadoBarsChannel = "Bars";
inline constexpr std::string_view kTornadoRiskBarsChannel = "RiskBars";
// Bars are never drawn thicker than this many pixels.
inline constexpr int kTornadoMaxBarPixels = 40;

class CTornadoDlgV8 {
 public:
  // Checks the plan's results: a missing or damaged file shows the
  // reader's message, results older than the plan ask 9024; either way a
  // refused window is marked failed. Otherwise marks the sensitivity tasks
  // and reads the settings (a stored text that cannot be read is reported
  // and the defaults stand; the stored text stays until a save).
  CTornadoDlgV8(ITornadoPlan& plan, const TextMeasurer& measurer);
  ~CTornadoDlgV8();
  CTornadoDlgV8(const CTornadoDlgV8&) = delete;
  CTornadoDlgV8& operator=(const CTornadoDlgV8&) = delete;

  bool IsFailed() const { return failed_; }
  void SetHost(ITornadoHost* host) { host_ = host; }

  // The first drawing: a stored tab outside the seven becomes the first
  // (which counts as a change), the chart is set up and refreshed.
  void Initialise();
  // Gathers the bars again and redraws the chart.
  void Refresh();

  // A tab of the seven became active (ignored while the window initialises
  // or changes tabs itself); the two risk tabs switch to risks mode.
  void OnTabChanged(int tab);
  // The close box: asks 2204 when anything changed. False keeps the window
  // open; true when it may close (saved or not).
  bool OnClose(bool useAsDefault, bool maximised);
  // OK or "Close": the settings go to the plan, and to the per-user
  // default file when `useAsDefault`.
  void SaveAndClose(bool useAsDefault, bool maximised);
  // "Reset to default formatting".
  void ResetFormatting();

  // The pixel size of the plot, which the value axis room, the value
  // labels, the bar thickness and the scroll buttons are measured in.
  void SetPlotSize(int width, int height);

  bool IsBuiltFromRegister() const { return builtFromRegister_; }
  // Risk mode and the risk sensitivity settings are offered only for a
  // plan built from the risk register.
  bool IsRiskModeAvailable() const { return builtFromRegister_; }
  int SelectedTab() const;
  TornadoSettings& Settings() { return *settings_; }
  const std::vector<TornadoBar>& Bars() const { return bars_; }
  double Total() const { return total_; }
  int ShownBars() const { return shownBars_; }
  double MaxValue() const { return maxValue_; }
  double MinValue() const { return minValue_; }
  bool IsSensitivityValid() const { return sensitivityValid_; }
  const std::string& HeadingText() const { return heading_; }
  PlotModel& Plot() { return plot_; }
  const PlotModel& Plot() const { return plot_; }
  ITornadoPlan& Plan() { return plan_; }
  // Point size of the bar and value labels when the font is automatic.
  int LabelFontSize() const { return labelFontSize_; }
  // The scroll buttons' annotation indexes: up, up pressed, down, down pressed.
  const std::array<int, 4>& ScrollButtons() const { return scrollButtons_; }

  // The tab names, by tab.
  static std::string TabName(int tab);

 private:
  bool CheckResults();
  void ReadSettings();
  bool AskYesNo(unsigned int text);
  // The bar list (Refresh's first step).
  void GatherBars();
  void GatherTaskCandidates(std::vector<TornadoCandidate>& passing, const TornadoFilter& filter);
  void GatherRiskCandidates(std::vector<TornadoCandidate>& passing, const TornadoFilter& filter);
  // Whether the task kind switches of the tab let the task take part.
  bool IsTaskKindShown(const CTask& task, int riskTaskTypeField) const;
  double TaskValue(const CTask& task, int fieldId) const;
  std::string BarLabel(const CTask& task, int riskIdField) const;
  TornadoFilter Filter() const;
  bool IsRiskBar(const CTask& task, int riskTaskTypeField) const;
  const CTornadoTabSettings& Tab() const;

  // Chart.
  void SetUpChart();
  void UpdateHeading();
  void AddBarChannel(std::string_view name, int colourKey);
  void SetPositionAxisRange();
  void ScaleValueAxis();
  void UpdateValueLabels();
  void CreateScrollButtons();
  void PlaceScrollButtons(const PlotLayout& layout);
  void LimitBarThickness(const PlotLayout& layout);
  double BarEnd(double value) const;
  PlotLayout Layout() const;
  LOGFONT LabelFont(bool summary) const;

  ITornadoPlan& plan_;
  const TextMeasurer& measurer_;
  ITornadoHost* host_ = nullptr;
  std::unique_ptr<TornadoSettings> settings_;
  PlotModel plot_;
  CanvasRect plotBounds_{0, 0, 800, 500};
  std::vector<TornadoBar> bars_;
  std::vector<TornadoCandidate> candidates_;
  std::vector<bool> riskBars_;
  double total_ = 0;
  int shownBars_ = 0;
  double maxValue_ = 0;
  double minValue_ = 0;
  bool sensitivityValid_ = true;
  std::string heading_;
  int labelFontSize_ = 10;
  std::array<int, 4> scrollButtons_{-1, -1, -1, -1};
  std::array<int, 4> pictures_{-1, -1, -1, -1};
  bool failed_ = false;
  bool builtFromRegister_ = false;
  bool initialising_ = true;
  bool ignoreTabChange_ = false;
};

}  // namespace quel
