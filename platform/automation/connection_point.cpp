#include "platform/automation/connection_point.h"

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

void ConnectionPoint::Fire(DispId event, std::vector<Variant>& args) {
  // A snapshot, so sinks that come or go during the event do not disturb the
  // walk; one that left before its turn is not called.
  const std::vector<Connection> snapshot = connections_;
  for (const Connection& connection : snapshot) {
    const bool stillAdvised = std::any_of(connections_.begin(), connections_.end(),
                                          [&](const Connection& c) { return c.cookie == connection.cookie; });
    // A sink that says it does not hear the event is not called: a module
    // listening for the risk run's events is not invoked at every change of
    // the plan its own handler makes.
    if (!stillAdvised || !connection.sink->HearsEvent(event)) continue;
    CallArguments call;
    call.positional = args;
    connection.sink->Invoke(event, InvokeKind::Method, call);
    // By-reference arguments point at the caller's values, which the sink
    // has written; plain ones stay as they were.
  }
}

}  // namespace quel
