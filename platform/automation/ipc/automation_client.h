#pragma once
// The client end of the automation protocol: one connection to a server and
// the objects it hands out, each a Dispatch (RemoteObject) whose calls
// travel over the connection. An object keeps its handle while the client
// holds a reference; the last reference sends its release (batched while a
// call is in progress). While a call waits for its reply the client serves
// the events the server sends to its sinks, so a sink of an event that its
// own call causes runs in time.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/automation/ipc/wire.h"
#include "platform/files/file_descriptor.h"

namespace quel {

class RemoteObject;

// What the caller of a call that has waited its patience for the reply
// decides: wait another patience, or give the call up.
enum class PendingCallChoice { KeepWaiting, Cancel };
struct PendingCallWatch {
  std::chrono::milliseconds patience{0};  // zero: never asked
  std::function<PendingCallChoice()> ask;
};

class AutomationConnection : public std::enable_shared_from_this<AutomationConnection> {
 public:
  // Connects and greets the server; null when no server listens there.
  static std::shared_ptr<AutomationConnection> Connect(const std::filesystem::path& socket);
  ~AutomationConnection();

  bool IsConnected() const { return fd_.IsOpen(); }
  // The longest any one call waits for its reply (zero: no limit); a call
  // past it gives RPC_E_TIMEOUT and its late reply is passed over. Events
  // still run while a call waits.
  void SetCallTimeLimit(std::chrono::milliseconds limit) { callTimeLimit_ = limit; }
  // Asked each time a call has waited another patience for its reply. A
  // cancelled call gives RPC_E_CALL_CANCELED and closes the connection, so
  // the server drops what the call was doing and no late reply can be
  // taken for a later call's. The previous watch is returned.
  PendingCallWatch SetPendingCallWatch(PendingCallWatch watch) { return std::exchange(pendingWatch_, std::move(watch)); }
  std::uint32_t ServerProcess() const { return serverProcess_; }

  HRESULT CreateObject(const std::string& progId, Ref<Dispatch>& object);
  InvokeResult Invoke(std::uint64_t handle, DispId id, InvokeKind kind, CallArguments& args);
  HRESULT GetIDsOfNames(std::uint64_t handle, const std::string& name, DispId& id);
  HRESULT GetTypeInfo(std::uint64_t handle, std::string& text);
  // `sink` hears the events whose ids `handled` lists (all of its interface's
  // when empty).
  HRESULT Advise(std::uint64_t handle, Ref<Dispatch> sink, std::vector<DispId> handled, std::uint32_t& sinkId);
  HRESULT Unadvise(std::uint64_t handle, std::uint32_t sinkId);
  // Up to `count` elements of an enumerator.
  HRESULT EnumNext(std::uint64_t handle, std::uint32_t count, std::vector<Variant>& elements);
  // Each element's values of the property paths, one round trip; a failed
  // get is its cell's VT_ERROR.
  HRESULT ReadProperties(std::uint64_t handle, const std::vector<std::string>& paths,
                         std::vector<std::vector<Variant>>& rows);
  // Runs a command of the program's main window and waits, within the call
  // time limit, until the program says it has run: S_OK, or S_FALSE when
  // the program did not take it (no such command, or not enabled now).
  HRESULT RunCommand(std::int32_t command);
  // A call sent without waiting for its reply, so that several travel at
  // once (CallPipeline): its call number, 0 when it could not be sent. The
  // server runs a connection's calls in the order they come. The reply's
  // result, value and error come from TakeReply; new values of by-reference
  // arguments do not come back.
  std::uint32_t SendInvoke(std::uint64_t handle, DispId id, InvokeKind kind, const CallArguments& args);
  // Waits, within the call time limit, for the reply of a call SendInvoke
  // sent; serves events meanwhile, like any call.
  InvokeResult TakeReply(std::uint32_t callId);
  // Passes over the reply of a sent call, now or when it comes.
  void ForgetReply(std::uint32_t callId);
  // The requests sent so far that wait for a reply (round trips).
  std::uint64_t RequestCount() const { return requests_; }
  // Serves events that arrive within `timeout` while the client is idle.
  void Pump(std::chrono::milliseconds timeout);
  // Sends the releases that were held back.
  void FlushReleases();

 private:
  friend class RemoteObject;
  AutomationConnection() = default;

  std::uint32_t NextCall() { return nextCall_++; }
  // Sends a request frame and waits for the reply of `callId`, serving
  // events meanwhile; false when the connection is gone or the call's time
  // ran out (then timedOut_).
  bool Request(const std::string& frame, std::uint32_t callId, std::string& reply);
  bool SendRequest(const std::string& frame);
  bool AwaitReply(std::uint32_t callId, std::string& reply);
  std::string InvokeFrame(std::uint32_t callId, std::uint64_t handle, DispId id, InvokeKind kind,
                          const CallArguments& args);
  // What a request that got no reply gives.
  HRESULT NoReplyResult() const {
    return cancelled_ ? RPC_E_CALL_CANCELED : timedOut_ ? RPC_E_TIMEOUT : RPC_E_DISCONNECTED;
  }
  bool ParseReply(const std::string& payload, InvokeResult& result,
                  std::vector<std::pair<std::uint32_t, Variant>>* byRefOut);
  WireWriter Writer();
  // A request without arguments of its own beyond the handle.
  InvokeResult SimpleRequest(WireWriter& writer, MessageKind kind, std::uint32_t callId);
  void ServeEvent(const std::string& payload);
  void Disconnect();
  void ReleaseHandle(std::uint64_t handle, std::uint32_t count);
  Ref<Dispatch> ObjectFor(std::uint64_t handle);
  bool SendFrame(const std::string& frame);

  FileDescriptor fd_;
  std::string input_;
  std::uint32_t nextCall_ = 1;
  std::uint32_t nextSink_ = 1;
  std::uint32_t serverProcess_ = 0;
  std::uint64_t requests_ = 0;
  int depth_ = 0;
  std::chrono::milliseconds callTimeLimit_{0};
  bool timedOut_ = false;
  bool cancelled_ = false;
  PendingCallWatch pendingWatch_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> pendingReleases_;
  // Calls SendInvoke sent whose replies were not taken yet: the reply once
  // it arrived while the client waited for another.
  std::unordered_map<std::uint32_t, std::optional<std::string>> sentCalls_;
  struct Proxy {
    RemoteObject* object = nullptr;
  };
  std::map<std::uint64_t, Proxy> proxies_;
  std::map<std::uint32_t, Ref<Dispatch>> sinks_;
  // Type information by the interface number of the handles: the object's
  // interface and its event interface.
  std::map<std::uint64_t, std::shared_ptr<const std::pair<InterfaceInfo, InterfaceInfo>>> typeInfos_;
};

// An object of the server: calls go over its connection.
class RemoteObject final : public Dispatch {
 public:
  RemoteObject(std::shared_ptr<AutomationConnection> connection, std::uint64_t handle)
      : connection_(std::move(connection)), handle_(handle) {}
  ~RemoteObject() override;

  // Read from the server once, when first asked.
  const InterfaceInfo& Interface() const override;
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override;
  // RPC_E_DISCONNECTED when the type information could not be read.
  HRESULT GetIDsOfNames(std::string_view name, DispId& id) const override;
  std::uint64_t Handle() const { return handle_; }
  AutomationConnection& Connection() const { return *connection_; }
  // The event interface the server named for the object (empty when none).
  const InterfaceInfo& EventInterface() const;

 private:
  friend class AutomationConnection;
  void LoadTypeInfo() const;
  std::shared_ptr<AutomationConnection> connection_;
  std::uint64_t handle_;
  std::uint32_t received_ = 1;
  mutable bool typeInfoLoaded_ = false;
  // Shared by the connection's objects of one interface.
  mutable std::shared_ptr<const std::pair<InterfaceInfo, InterfaceInfo>> typeInfo_;
};

// RunCommand over the connection the object came from; E_NOTIMPL for an
// object of this process.
HRESULT RunMainWindowCommand(const Dispatch& object, std::int32_t command);

}  // namespace quel
