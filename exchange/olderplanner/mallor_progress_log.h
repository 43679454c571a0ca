#pragma once
// The state behind the older planner's progress window: the latest line,
// the bar's position, the details text that collects every line, and
// whether the user cancelled or closed the window. Owners hold it through a
// shared pointer, so a report after the window went is safe: it returns -1
// and changes nothing.
#include <functional>
#include <string>
#include <string_view>

namespace quel {

class MallorProgressLog {
 public:
  // Returned by ReportProgress once the user cancelled or closed the window.
  static constexpr int kStopped = -1;

  // The line is the text as it stands when the argument is empty, else the
  // text with its one string placeholder filled. Position -1 leaves the bar
  // where it is. 0 while the window is open, kStopped after.
  int ReportProgress(int position, std::string_view text, std::string_view argument);

  // Cancel, Escape or the close box: the window goes, the log stays.
  void Cancel();
  void SetClosed() { closed_ = true; }
  bool IsCancelled() const { return cancelled_; }
  bool IsOpen() const { return !closed_ && !cancelled_; }

  const std::string& StatusLine() const { return status_; }
  int Position() const { return position_; }
  // Every line so far, each ending in "\r\n".
  const std::string& Details() const { return details_; }
  // Owners may fill the details in one go.
  void SetDetails(std::string details);

  // Called after every change, and by ReportProgress to let waiting events
  // run (the window's half sets it).
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void Changed() const;

  std::string status_;
  std::string details_;
  int position_ = 0;
  bool cancelled_ = false;
  bool closed_ = false;
  std::function<void()> onChange_;
};

}  // namespace quel
