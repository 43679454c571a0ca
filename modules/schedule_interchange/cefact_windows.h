#pragma once
// The exchange's windows as the program opens them through its module
// window port: the options dialog (modal) and the conversion progress
// window (beside the program while a conversion runs). The progress state
// is shared, so the window and the module may each go first.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "modules/common/module_window.h"

namespace quel::cefact {

inline constexpr std::string_view kOptionsFormName = "ScheduleInterchange.frmOptions";
inline constexpr std::string_view kProgressFormName = "ScheduleInterchange.frmProgress";
inline constexpr std::string_view kProgressCaption = "UN/CEFACT Conversion";

// "UN/CEFACT Options": the check box, and whether OK closed the dialog.
struct OptionsForm final : ModuleWindow {
  std::string_view FormName() const override { return kOptionsFormName; }
  bool includeUserFields = true;
  bool accepted = false;
};

struct ProgressState {
  std::string message;
  int position = 0;
  int range = 0;
  // Set by the window while it is open.
  std::function<void()> refresh;
  std::function<void()> close;
};

struct ProgressForm final : ModuleWindow {
  explicit ProgressForm(std::shared_ptr<ProgressState> shown) : state(std::move(shown)) {}
  std::string_view FormName() const override { return kProgressFormName; }
  std::shared_ptr<ProgressState> state;
};

// The progress window of one conversion: shown, not modal, with its first
// message; closing it twice, or before it was shown, does nothing.
class ConversionProgress {
 public:
  ConversionProgress();
  ~ConversionProgress();
  ConversionProgress(const ConversionProgress&) = delete;
  ConversionProgress& operator=(const ConversionProgress&) = delete;

  void SetMessage(const std::string& text, int position);
  // Sets the range whatever its value.
  void SetProgressRange(int range, const std::string& text);
  void Close();
  const ProgressState& State() const { return *state_; }

 private:
  void Show();
  std::shared_ptr<ProgressState> state_;
  bool shown_ = false;
};

}  // namespace quel::cefact
