#pragma once
// What the progress window follows: the values a client left in the
// application settings, read at start, at every tick and at every check of
// the owner, and reset when the window closes.
#include <chrono>
#include <cstdint>
#include <string>

namespace quel {

class ApplicationSettings;

inline constexpr std::chrono::milliseconds kProgressTickInterval{100};
inline constexpr std::chrono::milliseconds kProgressOwnerCheckInterval{30000};
// Shown when the client left no label.
inline constexpr const char* kProgressNoLabel = "No label";

// The owner check's interval: QUEL_PROGRESS_OWNER_CHECK_MS when it holds a
// positive number of milliseconds (tests shorten it), else 30 s.
std::chrono::milliseconds ProgressOwnerCheckInterval();

// A store value as an integer; the default when it is missing or no whole
// decimal number.
std::int64_t ProgressValueAsInteger(const std::string& text, std::int64_t defaultValue);

// Whether a process of that id is alive (ids of 0 or less are no process).
bool ProgressOwnerAlive(std::int64_t processId);

class ProgressWindowState {
 public:
  explicit ProgressWindowState(ApplicationSettings& store) : store_(store) {}

  // Reads "Label": the text to show ("No label" when empty).
  std::string RefreshLabel();
  // The page to show: the "html" value; empty for the built-in bar.
  std::string PageHtml() const;
  // The window to centre on ("WndHandle", -1 when missing).
  std::int64_t ClientWindow() const;
  // A tick: the label again, then "Running"; false when the window closes.
  bool Tick();
  // The owner check: false when the process "ParentHwnd" names is gone
  // (missing or -1 is no process).
  bool OwnerCheck() const;
  // Resets the store in one write: "Label" "", "Running" "0", "ParentHwnd"
  // "-1", "WndHandle" "-1", "html" "".
  void Close();

  const std::string& Label() const { return label_; }

 private:
  std::string Read(const char* key, const char* defaultValue) const;
  ApplicationSettings& store_;
  std::string label_;
};

}  // namespace quel
