#pragma once
// The messenger between report browser instances. A window title names an
// endpoint in the user's private runtime folder (a lock its owner holds
// and a socket beside it, on the hand-over channel); a registered message
// is a number that equal names share among all of the user's programs. A
// message travels whole with the values it carries, so two starts close
// together never read each other's command line.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ipc/hand_over_channel.h"

namespace quel::reportbrowser {

inline constexpr std::uint32_t kErrRegisterWindow = 0x80040002u;
inline constexpr std::uint32_t kErrRegisterMessage = 0x80040003u;

struct MessengerError {
  std::uint32_t number = 0;  // 0: none
  std::string source;
  std::string description;
  explicit operator bool() const { return number != 0; }
};

struct clsMessageInfo {
  std::string strMsg;
  std::int32_t wMsg = 0;
};

// A window of this user's programs that others reach by its title.
class MessengerWindow {
 public:
  MessengerWindow(std::filesystem::path folder, std::string title);
  // Takes the title: true when no other window holds it (this one then
  // listens); false when another does.
  bool Claim();
  bool Owned() const { return channel_.GetRole() == HandOverChannel::Role::First; }
  int ListenDescriptor() const { return channel_.ListenDescriptor(); }
  HandOverChannel& Channel() { return channel_; }
  const std::string& Title() const { return title_; }

 private:
  std::string title_;
  HandOverChannel channel_;
};

class clsMessenger {
 public:
  // The requests that the messenger's own operations send besides
  // registered messages.
  static constexpr int kRestoreRequest = 5;
  static constexpr int kBringTopRequest = 6;

  explicit clsMessenger(std::filesystem::path folder);
  ~clsMessenger();
  clsMessenger(const clsMessenger&) = delete;
  clsMessenger& operator=(const clsMessenger&) = delete;

  void StartListening(MessengerWindow& window);
  void StopListening();
  bool IsListening() const { return listened_ != nullptr; }

  MessengerError RegisterWindow(const std::string& strTitle);
  bool RegisterWindowByHandle(const std::string& strTitle, std::shared_ptr<MessengerWindow> window);
  // The message's number; 0 when it was registered already. `error` is set
  // when the number cannot be had.
  std::int32_t RegisterMessage(const std::string& strMessage, MessengerError* error = nullptr);
  bool IsWindowRegistered(const std::string& strTitle) const;
  bool IsMessageRegistered(const std::string& strMessage) const;

  // Posts the message (with the values it carries) to the window; false when
  // it did not arrive. Registration errors come back in `error`.
  bool PostMessage(const std::string& strMessage, const std::string& strTargetWindow, MessengerError* error = nullptr,
                   std::vector<std::pair<std::string, std::string>> values = {});
  // As PostMessage, and waits for the window to handle it: true when its
  // answer is not 0.
  bool SendMessage(const std::string& strMessage, const std::string& strTargetWindow, MessengerError* error = nullptr,
                   std::vector<std::pair<std::string, std::string>> values = {});
  bool BringWindowTop(const std::string& strTargetWindow, MessengerError* error = nullptr);
  // Shows the window without changing its size: true when it was visible.
  bool RestoreWindow(const std::string& strTargetWindow, MessengerError* error = nullptr);

  // A request that reached the listened window: the message's name when it
  // is a registered one (IncomingMessage is raised), none otherwise (the
  // window's own handling takes it).
  std::optional<std::string> Dispatch(const HandOverRequest& request);
  // The event: the message's name and the values that came with it.
  std::function<void(const std::string& strMsg, const HandOverRequest& request)> IncomingMessage;

  // How long a send waits for the other window.
  static constexpr int kAnswerLimitMs = 5000;

 private:
  bool RaiseIncomingMessage(const HandOverRequest& request);
  MessengerError EnsureWindow(const std::string& title);
  bool PrepareSend(const std::string& target, const std::string* message, MessengerError* error);
  bool Send(const std::string& title, const HandOverRequest& request, bool wait, std::string* answer);
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<MessengerWindow>> windows_;  // by upper-case title
  std::map<std::string, clsMessageInfo> byName_;                     // by upper-case name
  std::map<std::string, clsMessageInfo> byNumber_;
  MessengerWindow* listened_ = nullptr;
};

// The number that the user's programs share for a message name, in
// 0xC001..0xFFFE; 0 when the shared register cannot be written.
std::int32_t RegisteredMessageNumber(const std::filesystem::path& folder, const std::string& name);

// The current messenger of the process, which dispatches what arrives.
clsMessenger* CurrentMessenger();

}  // namespace quel::reportbrowser
