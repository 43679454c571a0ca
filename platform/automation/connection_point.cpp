#include "platform/automation/connection_point.h"

#include <memory>
#include <utility>

#include <algorithm>

namespace quel {

HRESULT ConnectionPoint::Advise(Ref<Dispatch> sink, std::uint32_t& cookie) {
  cookie = 0;
  if (!sink) return E_POINTER;
  cookie = nextCookie_++;
  connections_.push_back({cookie, std::move(sink)});
  if (changed_) changed_();
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(std::uint32_t cookie) {
  const auto found = std::find_if(connections_.begin(), connections_.end(),
                                  [cookie](const Connection& connection) { return connection.cookie == cookie; });
  if (found == connections_.end()) return CONNECT_E_NOCONNECTION;
  connections_.erase(found);
  if (changed_) changed_();
  return S_OK;
}

bool ConnectionPoint::AnySinkHears(DispId event) const {
  return std::any_of(connections_.begin(), connections_.end(),
                     [event](const Connection& connection) { return connection.sink->HearsEvent(event); });
}

bool ConnectionPoint::AnySink(const std::function<bool(Dispatch&)>& test) const {
  return std::any_of(connections_.begin(), connections_.end(),
                     [&test](const Connection& connection) { return test(*connection.sink); });
}

namespace {

// What one firing works on: the connections it walks and the arguments a
// sink gets. Kept per thread and nesting depth, so that an event raised in
// every risk iteration allocates nothing after the first, and an object a
// sink destroys takes nothing of the walk with it.
struct FireFrame {
  std::vector<std::pair<std::uint32_t, Ref<Dispatch>>> snapshot;
  CallArguments call;
};

FireFrame& EnterFireFrame(std::size_t depth) {
  thread_local std::vector<std::unique_ptr<FireFrame>> frames;
  if (depth >= frames.size()) frames.push_back(std::make_unique<FireFrame>());
  return *frames[depth];
}

thread_local std::size_t fireDepth = 0;

}  // namespace

void ConnectionPoint::Fire(DispId event, std::vector<Variant>& args) {
  FireFrame& frame = EnterFireFrame(fireDepth);
  struct Leave {
    FireFrame& frame;
    ~Leave() {
      // The sinks and the arguments' objects are let go; the room is kept.
      frame.snapshot.clear();
      frame.call.positional.clear();
      frame.call.named.clear();
      --fireDepth;
    }
  } leave{frame};
  ++fireDepth;
  // A snapshot, so sinks that come or go during the event do not disturb the
  // walk; one that left before its turn is not called.
  for (const Connection& connection : connections_) frame.snapshot.emplace_back(connection.cookie, connection.sink);
  for (std::size_t i = 0; i < frame.snapshot.size(); ++i) {
    const std::uint32_t cookie = frame.snapshot[i].first;
    Dispatch& sink = *frame.snapshot[i].second;
    const bool stillAdvised =
        std::any_of(connections_.begin(), connections_.end(), [&](const Connection& c) { return c.cookie == cookie; });
    // A sink that says it does not hear the event is not called: a module
    // listening for the risk run's events is not invoked at every change of
    // the plan its own handler makes.
    if (!stillAdvised || !sink.HearsEvent(event)) continue;
    frame.call.positional.assign(args.begin(), args.end());
    frame.call.named.clear();
    sink.Invoke(event, InvokeKind::Method, frame.call);
    // By-reference arguments point at the caller's values, which the sink
    // has written; plain ones stay as they were.
  }
}

}  // namespace quel
