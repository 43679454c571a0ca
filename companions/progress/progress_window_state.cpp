/*
 * Turns the text values a client keeps in the settings store into the window's decisions: which
 * label and page to show, whether to go on and whether the owner still lives. Only the label is
 * kept between calls; the other values are read from the store when asked for. Numbers pass
 * through one strict parser, whose default decides what a malformed value means.
 */
#include "companions/progress/progress_window_state.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "companions/common/application_settings.h"
#include "companions/common/progress_window_client.h"

namespace quel {

std::chrono::milliseconds ProgressOwnerCheckInterval() {
  const char* text = std::getenv("QUEL_PROGRESS_OWNER_CHECK_MS");
  const std::int64_t value = text == nullptr ? 0 : ProgressValueAsInteger(text, 0);
  return value > 0 ? std::chrono::milliseconds(value) : kProgressOwnerCheckInterval;
}

std::int64_t ProgressValueAsInteger(const std::string& text, std::int64_t defaultValue) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "12ms" stops at "m" and gives the default, as does a number
  // too large for 64 bits.
  return text.empty() || error != std::errc() || stop != end ? defaultValue : value;
}

bool ProgressOwnerAlive(std::int64_t processId) {
  // The upper bound keeps the cast to pid_t from changing the number; kill() would take 0 or a
  // negative id as a process group.
  if (processId <= 0 || processId > 0x7fffffff) return false;
  // Signal 0 sends nothing and only tests the id; EPERM means the process exists but may not be
  // signalled.
  return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

std::string ProgressWindowState::Read(const char* key, const char* defaultValue) const {
  return store_.GetSetting(kProgressApplication, kProgressSection, key, defaultValue);
}

std::string ProgressWindowState::RefreshLabel() {
  label_ = Read("Label", "");
  if (label_.empty()) label_ = kProgressNoLabel;
  return label_;
}

std::string ProgressWindowState::PageHtml() const { return Read("html", ""); }

std::int64_t ProgressWindowState::ClientWindow() const { return ProgressValueAsInteger(Read("WndHandle", "-1"), -1); }

bool ProgressWindowState::Tick() {
  RefreshLabel();
  return ProgressValueAsInteger(Read("Running", "0"), 0) != 0;
}

bool ProgressWindowState::OwnerCheck() const {
  return ProgressOwnerAlive(ProgressValueAsInteger(Read("ParentHwnd", "-1"), -1));
}

void ProgressWindowState::Close() {
  store_.SaveSettings(kProgressApplication, kProgressSection,
                      {{"Label", ""}, {"Running", "0"}, {"ParentHwnd", "-1"}, {"WndHandle", "-1"}, {"html", ""}});
}

}  // namespace quel
