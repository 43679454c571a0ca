#pragma once
// Export calls sent to the bridge before the step that reads their answer,
// so that the bridge writes the next answers while the import works on the
// one before (the bridge is another process). Each call is known by a key
// of the step's own; a step takes its answer here, or makes the call
// itself when none was sent ahead. The bridge runs the calls in the order
// they were sent, and calls made the ordinary way wait behind them.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/enterprise/bridge/bridge_client.h"

namespace quel::enterprise {

class AnswersAhead {
 public:
  explicit AnswersAhead(BridgeClient& bridge, std::size_t window = 32) : pipeline_(bridge.Object(), window) {}

  // Sends `member` for `key`, whose answer the bridge writes into `file`.
  // A call that cannot be sent is not kept: its step makes it and reports
  // its failure as before.
  template <typename... Params, typename... Args>
  void Send(std::string key, std::filesystem::path file, HRESULT (IVantryJLinkInterface::*member)(Params...),
            Args&&... args) {
    if (pipeline_.Full()) TakeNext();
    try {
      BridgeClient::Send(pipeline_, member, std::forward<Args>(args)...);
    } catch (const BridgeError&) {
      return;
    }
    sent_.push_back({std::move(key), std::move(file), {}, std::nullopt, false});
  }

  // The file the answer sent ahead for `key` goes into; none when nothing
  // was sent for it.
  std::optional<std::filesystem::path> File(std::string_view key) const;
  // Waits until the bridge has answered the call sent for `key`: false when
  // none was sent (or it was taken already); a failed call throws its
  // BridgeError. `value`, when given, gets the member's value.
  bool Take(std::string_view key, Variant* value = nullptr);

 private:
  struct Sent {
    std::string key;
    std::filesystem::path file;
    Variant value;
    std::optional<BridgeError> failure;
    bool taken = false;
  };

  std::size_t Find(std::string_view key) const;
  // Takes the answer of the oldest call not taken yet.
  void TakeNext();

  CallPipeline pipeline_;
  std::vector<Sent> sent_;
  // The calls before this one have their answers.
  std::size_t answered_ = 0;
};

}  // namespace quel::enterprise
