#include "companions/report_browser/cls_messenger.h"

#include <chrono>

#include "core/text.h"
#include "platform/profile/profile.h"

namespace quel::reportbrowser {

namespace {

clsMessenger* currentMessenger = nullptr;

constexpr std::int32_t kFirstRegisteredMessage = 0xC001;
constexpr std::int32_t kLastRegisteredMessage = 0xFFFE;

// The endpoint's name: the title with what a file name cannot hold replaced.
std::string EndpointName(const std::string& title) {
  std::string name = "window_";
  for (const char c : MakeUpper(title)) name += (c == '/' || c == '\\' || c == ' ' || c == '\0') ? '_' : c;
  return name;
}

}  // namespace

MessengerWindow::MessengerWindow(std::filesystem::path folder, std::string title)
    : title_(std::move(title)), channel_(std::move(folder), EndpointName(title_)) {}

bool MessengerWindow::Claim() { return channel_.Claim() == HandOverChannel::Role::First; }

std::int32_t RegisteredMessageNumber(const std::filesystem::path& folder, const std::string& name) {
  // One shared register for the user's programs, read and written under its
  // lock, so equal names always get equal numbers.
  Profile store(folder / "registered_messages.ini");
  ProfileWriteBatch batch(&store);
  const std::string key = MakeUpper(name);
  const int known = store.GetProfileInt("Messages", key, 0);
  if (known != 0) return known;
  const int next = store.GetProfileInt("Next", "Number", kFirstRegisteredMessage);
  if (next > kLastRegisteredMessage) return 0;
  store.WriteProfileInt("Messages", key, next);
  store.WriteProfileInt("Next", "Number", next + 1);
  return batch.End() ? next : 0;
}

clsMessenger* CurrentMessenger() { return currentMessenger; }

clsMessenger::clsMessenger(std::filesystem::path folder) : folder_(std::move(folder)) { currentMessenger = this; }

clsMessenger::~clsMessenger() {
  if (currentMessenger == this) currentMessenger = nullptr;
  StopListening();
}

void clsMessenger::StartListening(MessengerWindow& window) {
  if (listened_ == nullptr) listened_ = &window;
}

void clsMessenger::StopListening() { listened_ = nullptr; }

MessengerError clsMessenger::RegisterWindow(const std::string& strTitle) {
  if (IsWindowRegistered(strTitle)) return {};
  auto probe = std::make_shared<MessengerWindow>(folder_, strTitle);
  // Only another program's window is found: a free title is no window.
  if (probe->Claim())
    return {kErrRegisterWindow, "RegisterWindow", "Unable to register window '" + strTitle + "'. FindWindow failed."};
  windows_[MakeUpper(strTitle)] = std::move(probe);
  return {};
}

bool clsMessenger::RegisterWindowByHandle(const std::string& strTitle, std::shared_ptr<MessengerWindow> window) {
  return windows_.emplace(MakeUpper(strTitle), std::move(window)).second;
}

std::int32_t clsMessenger::RegisterMessage(const std::string& strMessage, MessengerError* error) {
  if (IsMessageRegistered(strMessage)) return 0;
  const std::int32_t number = RegisteredMessageNumber(folder_, strMessage);
  if (number == 0) {
    if (error != nullptr)
      *error = {kErrRegisterMessage, "RegisterMessage", "Unable to register message " + strMessage + ". API call failed."};
    return 0;
  }
  const clsMessageInfo info{strMessage, number};
  byName_[MakeUpper(strMessage)] = info;
  byNumber_[std::to_string(number)] = info;
  return number;
}

bool clsMessenger::IsWindowRegistered(const std::string& strTitle) const { return windows_.count(MakeUpper(strTitle)) != 0; }

bool clsMessenger::IsMessageRegistered(const std::string& strMessage) const {
  return byName_.count(MakeUpper(strMessage)) != 0;
}

MessengerError clsMessenger::EnsureWindow(const std::string& title) {
  if (IsWindowRegistered(title)) return {};
  return RegisterWindow(title);
}

bool clsMessenger::Send(const std::string& title, const HandOverRequest& request, bool wait, std::string* answer) {
  const auto found = windows_.find(MakeUpper(title));
  if (found == windows_.end()) return false;
  HandOverChannel& channel = found->second->Channel();
  if (!wait) return channel.Send(request, std::chrono::milliseconds(200));
  const auto answered =
      channel.SendAndAwaitAnswer(request, std::chrono::milliseconds(200), std::chrono::milliseconds(kAnswerLimitMs));
  if (!answered) return false;
  if (answer != nullptr) *answer = *answered;
  return true;
}

bool clsMessenger::PrepareSend(const std::string& target, const std::string* message, MessengerError* error) {
  MessengerError failed = EnsureWindow(target);
  if (!failed && message != nullptr && !IsMessageRegistered(*message)) RegisterMessage(*message, &failed);
  if (failed && error != nullptr) *error = failed;
  return !failed;
}

bool clsMessenger::PostMessage(const std::string& strMessage, const std::string& strTargetWindow, MessengerError* error,
                               std::vector<std::pair<std::string, std::string>> values) {
  if (!PrepareSend(strTargetWindow, &strMessage, error)) return false;
  return Send(strTargetWindow, HandOverRequest{byName_[MakeUpper(strMessage)].wMsg, std::move(values)}, false, nullptr);
}

bool clsMessenger::SendMessage(const std::string& strMessage, const std::string& strTargetWindow, MessengerError* error,
                               std::vector<std::pair<std::string, std::string>> values) {
  if (!PrepareSend(strTargetWindow, &strMessage, error)) return false;
  std::string answer;
  return Send(strTargetWindow, HandOverRequest{byName_[MakeUpper(strMessage)].wMsg, std::move(values)}, true, &answer) &&
         answer != "0";
}

bool clsMessenger::BringWindowTop(const std::string& strTargetWindow, MessengerError* error) {
  std::string answer;
  return PrepareSend(strTargetWindow, nullptr, error) &&
         Send(strTargetWindow, HandOverRequest{kBringTopRequest, {}}, true, &answer) && answer == "1";
}

bool clsMessenger::RestoreWindow(const std::string& strTargetWindow, MessengerError* error) {
  std::string answer;
  return PrepareSend(strTargetWindow, nullptr, error) &&
         Send(strTargetWindow, HandOverRequest{kRestoreRequest, {}}, true, &answer) && answer == "1";
}

bool clsMessenger::RaiseIncomingMessage(const HandOverRequest& request) {
  const auto found = byNumber_.find(std::to_string(request.command));
  if (found == byNumber_.end()) return false;
  if (IncomingMessage) IncomingMessage(found->second.strMsg, request);
  return true;
}

std::optional<std::string> clsMessenger::Dispatch(const HandOverRequest& request) {
  // Registered numbers lie strictly between 0xC000 and 0xFFFF.
  if (request.command > 0xC000 && request.command < 0xFFFF && RaiseIncomingMessage(request))
    return byNumber_[std::to_string(request.command)].strMsg;
  return std::nullopt;
}

}  // namespace quel::reportbrowser
