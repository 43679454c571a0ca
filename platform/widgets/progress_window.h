#pragma once
// The small progress window that long imports and exports show while they
// run: a title, a text line and a bar. Importers talk to this port; the Qt
// dialog and the recording fake implement it. Each window keeps its own
// state: nothing is shared between windows or held for the process.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// The text a progress window shows for SetProgress: the format filled with
// the argument ("%s") when the argument is not empty, else the format as it
// stands, placeholder included.
std::string ComposeProgressText(std::string_view format, std::string_view argument);

inline constexpr int kProgressLeaveBar = -1;
inline constexpr int kProgressRefused = -1;

class IProgressWindow {
 public:
  virtual ~IProgressWindow() = default;
  virtual void SetTitle(std::string_view title) = 0;
  // The bar's range (0-100 unless set).
  virtual void SetRange(int lower, int upper) = 0;
  // Shows ComposeProgressText(format, argument) and moves the bar to
  // `position` unless it is kProgressLeaveBar; 1, or kProgressRefused when
  // the window is gone or closed.
  virtual int SetProgress(int position, std::string_view format, std::string_view argument) = 0;
  virtual void Close() = 0;
  virtual bool IsClosed() const = 0;
  // Lets the user interface breathe between steps; true when the user asked
  // to cancel (the window offers no way to, so it stays false).
  virtual bool PumpProgressMessages() = 0;
  // A second, lower bar for the parts of the step the upper bar counts,
  // shown once it has a range. Windows without one ignore these.
  virtual void SetDetailRange(int /*lower*/, int /*upper*/) {}
  virtual void SetDetailPosition(int /*position*/) {}
};

// Keeps what an importer told its progress window, for tests.
class RecordingProgressWindow final : public IProgressWindow {
 public:
  void SetTitle(std::string_view title) override { title_ = title; }
  void SetRange(int lower, int upper) override;
  int SetProgress(int position, std::string_view format, std::string_view argument) override;
  void Close() override { closed_ = true; }
  bool IsClosed() const override { return closed_; }
  bool PumpProgressMessages() override;
  void SetDetailRange(int lower, int upper) override;
  void SetDetailPosition(int position) override { detailPosition_ = position; }

  const std::string& Title() const { return title_; }
  int Lower() const { return lower_; }
  int Upper() const { return upper_; }
  int Position() const { return position_; }
  const std::string& Text() const { return text_; }
  // Every text shown, in order.
  const std::vector<std::string>& Texts() const { return texts_; }
  int PumpCount() const { return pumps_; }
  bool HasDetailBar() const { return detailUpper_ >= 0; }
  int DetailUpper() const { return detailUpper_; }
  int DetailPosition() const { return detailPosition_; }

 private:
  std::string title_;
  int lower_ = 0;
  int upper_ = 100;
  int position_ = 0;
  std::string text_;
  std::vector<std::string> texts_;
  bool closed_ = false;
  int pumps_ = 0;
  int detailUpper_ = -1;
  int detailPosition_ = 0;
};

}  // namespace quel
