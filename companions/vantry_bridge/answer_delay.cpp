/*
 * Slows down one member of an automation object by putting a forwarding wrapper in front of it.
 * WithAnswerDelay reads the setting, resolves the member's name to its id on the object itself,
 * and returns the wrapper; any doubt about the setting returns the object unwrapped. The wrapper
 * passes each call on and sleeps first when the id matches.
 */
#include "companions/vantry_bridge/answer_delay.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace quel {
namespace {

// Forwards everything to the object; the one member waits first.
class DelayedMember final : public Dispatch {
 public:
  DelayedMember(Ref<Dispatch> inner, DispId member, std::chrono::milliseconds delay)
      : inner_(std::move(inner)), member_(member), delay_(delay) {}

  const InterfaceInfo& Interface() const override { return inner_->Interface(); }
  HRESULT GetIDsOfNames(std::string_view name, DispId& id) const override { return inner_->GetIDsOfNames(name, id); }
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override {
    // The sleep blocks the calling thread. Only the id is compared, so a property's reads and
    // writes are both delayed.
    if (id == member_) std::this_thread::sleep_for(delay_);
    return inner_->Invoke(id, kind, args);
  }
  ConnectionPoint* Events() override { return inner_->Events(); }
  void ClientConnectionLost() override { inner_->ClientConnectionLost(); }

 private:
  Ref<Dispatch> inner_;
  DispId member_;
  std::chrono::milliseconds delay_;
};

}  // namespace

Ref<Dispatch> WithAnswerDelay(Ref<Dispatch> object) {
  const char* setting = std::getenv("QUEL_BRIDGE_ANSWER_DELAY");
  if (setting == nullptr || !object) return object;
  const std::string_view text(setting);
  // For "GetActivities=3000" the name is the text before the first equals sign and the number is
  // all that follows it.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return object;
  int milliseconds = 0;
  const std::string_view number = text.substr(equals + 1);
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), milliseconds);
  DispId member = 0;
  // The number must be positive and use up the rest, so "GetActivities=3000ms" is refused, as is a
  // name the object does not know.
  if (error != std::errc() || end != number.data() + number.size() || milliseconds <= 0 ||
      Failed(object->GetIDsOfNames(text.substr(0, equals), member)))
    return object;
  return Ref<Dispatch>(MakeRef<DelayedMember>(std::move(object), member, std::chrono::milliseconds(milliseconds)));
}

}  // namespace quel
