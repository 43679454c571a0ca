// Requests a second start of the program hands to the running one over its
// socket: any bytes give no request, or one that passes on (encoded and
// decoded again) unchanged.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "platform/ipc/hand_over_channel.h"

namespace quel {

void FuzzHandOverRequest(std::span<const std::uint8_t> input) {
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
  const std::optional<HandOverRequest> request = DecodeHandOverRequest(bytes);
  if (!request) return;
  const std::optional<HandOverRequest> again = DecodeHandOverRequest(EncodeHandOverRequest(*request));
  if (!again || again->command != request->command || again->values != request->values) {
    FuzzFailure("a hand-over request that changes on passing it on");
  }
}

std::vector<std::string> HandOverRequestSeeds() {
  const HandOverRequest requests[] = {
      {1, {}},
      {32771, {{"file", "/home/user/plans/Bridge \xC3\xA9.qrp"}}},
      {32772, {{"vantryUser", "planner"}, {"vantryPasswd", ""}, {"project", "12"}}},
  };
  std::vector<std::string> seeds;
  for (const HandOverRequest& request : requests) seeds.push_back(EncodeHandOverRequest(request));
  return seeds;
}

}  // namespace quel
