/*
 * Serves this process's objects to clients over sockets. Bytes read from a connection gather in
 * its input buffer, are cut into frames, and each frame goes to the matching case of Handle, which
 * finds objects through the connection's handle table and usually answers with one Reply. Events
 * travel the other way: a RemoteSink sends an Event frame and waits on the stack, serving the same
 * connection's calls until the EventReply case has stored its answer. Connection state can
 * therefore change during any call into an object, and code that goes on afterwards has to allow
 * for a closed connection. The magic bytes must arrive before any frame is served.
 */
#include "platform/automation/ipc/automation_server.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "platform/automation/change_type.h"
#include "platform/automation/connection_point.h"
#include "platform/automation/ipc/socket_io.h"
#include "platform/automation/ipc/type_info_text.h"
#include "platform/automation/ipc/wire.h"

namespace quel {

namespace {

// Set on the socket as SO_SNDTIMEO, so that a client that stops reading cannot block a single send
// for longer than this.
constexpr auto kSendTimeout = std::chrono::seconds(30);
// Calls a sink makes while its event waits run nested on this thread's stack;
// past this many events waiting inside each other a call is refused, so a
// handler that keeps raising events from its calls cannot exhaust the stack.
constexpr int kMaxEventNesting = 16;

// `count` is how often the handle was given to the client, less what the client has released. The
// reference keeps the object alive for as long as the entry exists.
struct HandleEntry {
  Ref<Dispatch> object;
  std::uint32_t count = 0;
};

// `object` is the source of the events, not the sink. Holding it lets the sink be unadvised with
// `cookie` even after the client has released its handle to the source. `sinkId` is the client's
// own number for the sink.
struct AdvisedSink {
  Ref<Dispatch> object;
  std::uint32_t cookie = 0;
  std::uint32_t sinkId = 0;
};

}  // namespace

// `handles` and `byObject` mirror each other and must change together: the raw pointers in
// `byObject` stay valid only because the entry in `handles` holds a reference.
struct ServerConnection {
  FileDescriptor fd;
  std::string input;
  bool greeted = false;
  bool closed = false;
  std::map<std::uint64_t, HandleEntry> handles;
  std::map<const Dispatch*, std::uint64_t> byObject;
  // Starts at 1 because handle 0 stands for a null object.
  std::uint64_t nextHandle = 1;
  // The number of each interface the connection has been sent (its pair of
  // type information, with the events'), kept in the handles' top bits.
  std::map<std::pair<const InterfaceInfo*, const InterfaceInfo*>, std::uint64_t> typeNumbers;
  std::vector<AdvisedSink> sinks;
  std::uint32_t nextEventId = 1;
  // Events whose RemoteSink::Invoke is still on the stack; replies to other ids are dropped.
  std::set<std::uint32_t> waitingEvents;
  std::map<std::uint32_t, std::string> eventReplies;

  // Gives an object one handle per connection, however often it is sent. An object sent three
  // times has one handle with count 3; a release of 2 leaves it at 1, and one more drops it.
  std::uint64_t AddHandle(const Ref<Dispatch>& object) {
    if (!object) return 0;
    if (const auto found = byObject.find(object.Get()); found != byObject.end()) {
      ++handles[found->second].count;
      return found->second;
    }
    // The interface number sits above the running number: interface 2 and running number 5 give (2
    // << kHandleTypeShift) | 5. Clients can thus share type information between handles without
    // asking again.
    const std::uint64_t handle = (TypeNumber(*object) << kHandleTypeShift) | nextHandle++;
    handles[handle] = {object, 1};
    byObject[object.Get()] = handle;
    return handle;
  }

  // Interfaces are told apart by address, so two objects share a number only when they return the
  // same InterfaceInfo instances for both the interface and its events.
  std::uint64_t TypeNumber(Dispatch& object) {
    const ConnectionPoint* events = object.Events();
    const auto key = std::make_pair(&object.Interface(), events ? &events->EventInterface() : nullptr);
    if (const auto found = typeNumbers.find(key); found != typeNumbers.end()) return found->second;
    // Past the numbers the top bits hold, objects carry none (0) and their
    // clients ask for each one's type information.
    const std::uint64_t number = typeNumbers.size() + 1 < kHandleTypeNumbers ? typeNumbers.size() + 1 : 0;
    // Zero is not recorded, so the map stops growing once the numbers run out, and later new pairs
    // get 0 as well.
    if (number != 0) typeNumbers[key] = number;
    return number;
  }

  // Fails for a handle that was never given out or was fully released, and leaves `object`
  // untouched.
  bool FindHandle(std::uint64_t handle, Ref<Dispatch>& object) const {
    const auto found = handles.find(handle);
    if (found == handles.end()) return false;
    object = found->second.object;
    return true;
  }

  // Encoding has a side effect: an object written through this writer gets a handle or raises its
  // count. The lambda holds a bare `this`, so the writer must not outlive the connection.
  WireWriter Writer() {
    return WireWriter([this](const Ref<Dispatch>& object) { return AddHandle(object); });
  }
  WireReader Reader(std::string_view payload) const {
    return WireReader(payload, [this](std::uint64_t handle, Ref<Dispatch>& object) { return FindHandle(handle, object); });
  }
};

// A client's sink as the objects see it: firing an event sends it to the
// client and waits for its reply.
class RemoteSink final : public Dispatch {
 public:
  // The connection is held weakly because a strong reference would close a cycle: the connection's
  // sink list holds the source, its connection point holds this sink, and the sink would hold the
  // connection. `events` is kept by reference and must outlive the sink.
  RemoteSink(AutomationServer& server, std::weak_ptr<ServerConnection> connection, std::uint32_t sinkId,
             const InterfaceInfo& events, std::set<DispId> handled)
      : server_(server), connection_(std::move(connection)), sinkId_(sinkId), events_(events),
        handled_(std::move(handled)) {}

  const InterfaceInfo& Interface() const override { return events_; }
  // An empty set hears nothing here, so the Advise message has to list each id the client wants.
  bool HearsEvent(DispId id) const override { return handled_.count(id) != 0; }

  // Sends one event and blocks until the client answers, the connection closes or the sink's time
  // runs out. An id outside `handled_` costs no round trip, and only positional arguments are
  // sent.
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments& args) override {
    InvokeResult result;
    const std::shared_ptr<ServerConnection> connection = connection_.lock();
    if (!connection || connection->closed) {
      result.hr = RPC_E_DISCONNECTED;
      return result;
    }
    if (!handled_.count(id)) return result;
    const std::uint32_t eventId = connection->nextEventId++;
    WireWriter writer = connection->Writer();
    writer.U32(eventId);
    writer.U32(sinkId_);
    writer.I32(id);
    writer.U32(static_cast<std::uint32_t>(args.positional.size()));
    for (const Variant& arg : args.positional) writer.Value(arg);
    if (!server_.Send(connection, writer.Frame(MessageKind::Event))) {
      result.hr = RPC_E_DISCONNECTED;
      return result;
    }
    // Registered before anything more is read from the client, since the EventReply case discards
    // answers to ids not in this set.
    connection->waitingEvents.insert(eventId);
    // Counted for the whole server rather than per connection, because all nested events share the
    // one stack.
    ++server_.eventNesting_;
    result.hr = WaitForReply(connection, eventId, args);
    --server_.eventNesting_;
    connection->waitingEvents.erase(eventId);
    return result;
  }

 private:
  // Alternates between serving buffered frames and reading more. If the handler of event 7 first
  // calls Invoke, that call is served and answered here, and a later pass finds the reply to event
  // 7. The deadline is fixed at the start, so calls made by the handler do not extend it.
  HRESULT WaitForReply(const std::shared_ptr<ServerConnection>& connection, std::uint32_t eventId,
                       CallArguments& args) {
    const auto deadline = std::chrono::steady_clock::now() + server_.sinkTimeout_;
    while (true) {
      if (connection->closed) return RPC_E_DISCONNECTED;
      // Replies are looked up by event id because a nested event's wait may read the answer meant
      // for an outer one; it stays stored until the outer wait resumes.
      if (const auto reply = connection->eventReplies.find(eventId); reply != connection->eventReplies.end()) {
        const std::string payload = std::move(reply->second);
        connection->eventReplies.erase(reply);
        return ApplyReply(*connection, payload, args);
      }
      // The client may call back before it answers: serve it.
      server_.ServeBuffered(connection);
      if (connection->closed) return RPC_E_DISCONNECTED;
      // Checked before the deadline, so an answer that has arrived counts even if serving the
      // calls before it used up the time.
      if (connection->eventReplies.count(eventId)) continue;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // The cast drops fractions: with 0.9 ms left this is 0 and the wait ends.
      if (left.count() <= 0) break;
      if (ReadAvailable(connection->fd.Get(), connection->input, left) == ReadOutcome::Closed) {
        server_.Close(connection, "closed while an event waited");
        return RPC_E_DISCONNECTED;
      }
    }
    server_.Log("A sink did not answer event " + std::to_string(eventId) + " in time and was unadvised.");
    auto& sinks = connection->sinks;
    const auto found = std::find_if(sinks.begin(), sinks.end(), [&](const AdvisedSink& s) { return s.sinkId == sinkId_; });
    if (found != sinks.end()) {
      // Copied and taken off the list before Unadvise, so that a later Close does not unadvise the
      // same cookie again.
      const AdvisedSink sink = *found;
      sinks.erase(found);
      if (ConnectionPoint* point = sink.object->Events()) point->Unadvise(sink.cookie);
    }
    return RPC_E_TIMEOUT;
  }

  // Writes the handler's new values back into the by-reference arguments. Entries with an index
  // out of range or naming a by-value argument are skipped; those applied before a truncated entry
  // remain in effect.
  static HRESULT ApplyReply(const ServerConnection& connection, const std::string& payload, CallArguments& args) {
    WireReader reader = connection.Reader(payload);
    std::uint32_t eventId = 0, count = 0;
    if (!reader.U32(eventId) || !reader.U32(count)) return E_FAIL;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t index = 0;
      Variant value;
      if (!reader.U32(index) || !reader.Value(value)) return E_FAIL;
      if (index >= args.positional.size() || !args.positional[index].IsByRef()) continue;
      Variant& target = args.positional[index].Deref();
      Variant converted;
      // The argument keeps its declared type: the value is converted to it, and one that cannot be
      // converted leaves the argument as it was.
      if (Succeeded(ChangeType(converted, value, target.Type()))) target = converted;
    }
    return S_OK;
  }

  AutomationServer& server_;
  std::weak_ptr<ServerConnection> connection_;
  std::uint32_t sinkId_;
  const InterfaceInfo& events_;
  std::set<DispId> handled_;
};

namespace {

// The field order is the wire format the client has to read back. A failed call sends an empty
// value, so an object left in its result is not given a handle.
void WriteReply(WireWriter& writer, std::uint32_t callId, const InvokeResult& result,
                const std::vector<std::pair<std::uint32_t, Variant>>& byRefOut = {}) {
  writer.U32(callId);
  writer.I32(result.hr);
  writer.Value(Failed(result.hr) ? Variant() : result.value);
  writer.U32(static_cast<std::uint32_t>(byRefOut.size()));
  for (const auto& [index, value] : byRefOut) {
    writer.U32(index);
    writer.Value(value);
  }
  writer.U8(result.error ? 1 : 0);
  if (result.error) {
    writer.Text(result.error->iid);
    writer.Text(result.error->source);
    writer.Text(result.error->description);
  }
  writer.I32(result.argumentIndex);
}

// Carries any bare result code, success included: the Unadvise case passes the connection point's
// result through it.
InvokeResult Refused(HRESULT hr) {
  InvokeResult result;
  result.hr = hr;
  return result;
}

InvokeResult NestedTooDeeply() {
  InvokeResult result = Refused(RPC_E_CALL_REJECTED);
  result.error = ErrorRecord{"", "Automation",
                             "The call was refused: event handlers' calls are nested " +
                                 std::to_string(kMaxEventNesting) + " events deep."};
  return result;
}

// One property path ("Dates.Start") read from an element as single gets
// would read it; a failure becomes the cell's error value.
Variant ReadPath(Dispatch& element, std::string_view path,
                 std::map<std::pair<const InterfaceInfo*, std::string>, DispId>& ids) {
  // Holds a reference to each object along the path while the next name is read from it; nothing
  // else may be keeping an intermediate object alive.
  Ref<Dispatch> current(&element);
  while (true) {
    // For "Dates.Start" the dot is at 5: "Dates" is read first and must give an object, then the
    // path shrinks to "Start", no dot is found, and that value is returned.
    const std::size_t dot = path.find('.');
    const std::string name(path.substr(0, dot));
    // Ids are remembered per interface and name, so a thousand elements of one interface look each
    // name up once. Failed lookups are not remembered.
    const auto key = std::make_pair(&current->Interface(), name);
    auto found = ids.find(key);
    if (found == ids.end()) {
      DispId id = DISPID_UNKNOWN;
      if (Failed(current->GetIDsOfNames(name, id))) return Variant::Error(DISP_E_UNKNOWNNAME);
      found = ids.emplace(key, id).first;
    }
    CallArguments none;
    InvokeResult got = current->Invoke(found->second, InvokeKind::PropertyGet, none);
    if (Failed(got.hr)) return Variant::Error(got.hr);
    if (dot == std::string_view::npos) return got.value;
    // Only the last name may give a plain value; anything before a dot has to be a non-null
    // object.
    if (got.value.Type() != VT_DISPATCH || !got.value.ObjectValue()) return Variant::Error(DISP_E_TYPEMISMATCH);
    current = got.value.ObjectRef();
    path.remove_prefix(dot + 1);
  }
}

}  // namespace

AutomationServer::AutomationServer(Creator create) : create_(std::move(create)) {}

// Closing unadvises the remote sinks while the server still exists, which matters because each
// holds a plain reference to it.
AutomationServer::~AutomationServer() { CloseAll(); }

void AutomationServer::AddConnection(FileDescriptor connection) {
  if (!connection.IsOpen()) return;
  timeval timeout{static_cast<time_t>(kSendTimeout.count()), 0};
  ::setsockopt(connection.Get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  auto entry = std::make_shared<ServerConnection>();
  // Read before the move, since the number is the connection's key in the table and Close erases
  // by it.
  const int fd = connection.Get();
  entry->fd = std::move(connection);
  connections_[fd] = entry;
  if (clientsChanged_) clientsChanged_();
}

std::vector<int> AutomationServer::Descriptors() const {
  std::vector<int> fds;
  for (const auto& [fd, connection] : connections_) fds.push_back(fd);
  return fds;
}

// Counts connections that hold at least one handle; one that has only greeted the server is not
// yet a client.
std::size_t AutomationServer::ClientCount() const {
  return static_cast<std::size_t>(std::count_if(connections_.begin(), connections_.end(),
                                                [](const auto& item) { return !item.second->handles.empty(); }));
}

// An object handed to two connections counts twice, but one sent repeatedly over a single
// connection counts once.
std::size_t AutomationServer::HandleCount() const {
  std::size_t count = 0;
  for (const auto& [fd, connection] : connections_) count += connection->handles.size();
  return count;
}

// Takes in what has arrived without waiting. A descriptor no longer in the table is ignored, so a
// list from Descriptors may be slightly out of date.
void AutomationServer::ServeReadable(int fd) {
  const auto found = connections_.find(fd);
  if (found == connections_.end()) return;
  // A copy, because Close erases the table's own pointer while the connection is still in use
  // here.
  const ConnectionPtr connection = found->second;
  if (ReadAvailable(fd, connection->input, std::chrono::milliseconds(0)) == ReadOutcome::Closed) {
    Close(connection, "closed by the client");
    return;
  }
  if (!connection->greeted) {
    // The magic may arrive in pieces; the bytes stay buffered until there are enough to compare.
    if (connection->input.size() < kAutomationMagic.size()) return;
    if (connection->input.compare(0, kAutomationMagic.size(), kAutomationMagic) != 0) {
      Close(connection, "opened without the automation magic");
      return;
    }
    // Only the magic is removed, so frames that came in the same read are served right away.
    connection->input.erase(0, kAutomationMagic.size());
    connection->greeted = true;
  }
  ServeBuffered(connection);
}

// Runs re-entrantly: a call served here may fire an event whose wait calls this again for the same
// connection. Each frame leaves the buffer before it is handled, so none is served twice, and
// `closed` is tested on each turn because a handler may have closed the connection.
void AutomationServer::ServeBuffered(const ConnectionPtr& connection) {
  while (!connection->closed && connection->greeted) {
    bool damaged = false;
    std::optional<Frame> frame = TakeFrame(connection->input, damaged);
    if (damaged) {
      Close(connection, "sent a damaged frame");
      return;
    }
    if (!frame) return;
    if (!Handle(connection, static_cast<std::uint8_t>(frame->kind), frame->payload)) {
      Close(connection, "sent a damaged message");
      return;
    }
    NoteClients();
  }
}

// A failed write closes the connection, so callers may ignore the result: the serving loop stops
// at `closed`.
bool AutomationServer::Send(const ConnectionPtr& connection, const std::string& frame) {
  if (connection->closed) return false;
  if (SendAll(connection->fd.Get(), frame)) return true;
  Close(connection, "could not be written to");
  return false;
}

// Returns false only for a message that cannot be decoded, which makes the caller close the
// connection. A call that merely fails is answered with its error and returns true.
bool AutomationServer::Handle(const ConnectionPtr& connection, std::uint8_t kind, const std::string& payload) {
  ServerConnection& c = *connection;
  WireReader reader = c.Reader(payload);
  WireWriter writer = c.Writer();
  std::uint32_t callId = 0;
  // Captures `callId` by reference, so a case must read the call number before it replies.
  const auto reply = [&](const InvokeResult& result, const std::vector<std::pair<std::uint32_t, Variant>>& out = {}) {
    WriteReply(writer, callId, result, out);
    Send(connection, writer.Frame(MessageKind::Reply));
    return true;
  };
  // Reads the handle that follows the call number. On failure the cases answer RPC_E_DISCONNECTED
  // and keep the connection open, as a stale handle does not mean a damaged stream.
  const auto target = [&](Ref<Dispatch>& object) {
    std::uint64_t handle = 0;
    return reader.U64(handle) && c.FindHandle(handle, object);
  };
  // The kinds refused at the nesting limit. EventReply must not be among them, since the waiting
  // events can only unwind through their replies.
  const auto runsCode = [](MessageKind k) {
    return k == MessageKind::CreateObject || k == MessageKind::Invoke || k == MessageKind::EnumNext ||
           k == MessageKind::ReadProperties || k == MessageKind::RunCommand;
  };
  // With 16 events waiting, the next such call is refused. Each of these kinds starts with its
  // call number, so the refusal can be addressed without decoding the rest.
  if (eventNesting_ >= kMaxEventNesting && runsCode(static_cast<MessageKind>(kind))) {
    if (!reader.U32(callId)) return false;
    return reply(NestedTooDeeply());
  }
  switch (static_cast<MessageKind>(kind)) {
    // Carries no call number, so the answer is a Hello frame instead of a Reply.
    case MessageKind::Hello: {
      std::uint32_t version = 0, pid = 0;
      if (!reader.U32(version) || !reader.U32(pid)) return false;
      writer.U32(kAutomationProtocolVersion);
      writer.U32(static_cast<std::uint32_t>(::getpid()));
      Send(connection, writer.Frame(MessageKind::Hello));
      return true;
    }
    case MessageKind::CreateObject: {
      std::string progId;
      if (!reader.U32(callId) || !reader.Text(progId)) return false;
      InvokeResult result;
      Ref<Dispatch> object;
      // The new object gets its handle when the reply is written; from then on the handle table
      // keeps it alive.
      result.hr = create_ ? create_(progId, object) : REGDB_E_CLASSNOTREG;
      result.value = Variant::Object(object);
      return reply(result);
    }
    case MessageKind::GetIDsOfNames: {
      Ref<Dispatch> object;
      if (!reader.U32(callId)) return false;
      if (!target(object)) return reply(Refused(RPC_E_DISCONNECTED));
      std::string name;
      if (!reader.Text(name)) return false;
      InvokeResult result;
      DispId id = DISPID_UNKNOWN;
      result.hr = object->GetIDsOfNames(name, id);
      result.value = Variant::I4(id);
      return reply(result);
    }
    case MessageKind::GetTypeInfo: {
      Ref<Dispatch> object;
      if (!reader.U32(callId)) return false;
      if (!target(object)) return reply(Refused(RPC_E_DISCONNECTED));
      ConnectionPoint* events = object->Events();
      InvokeResult result;
      result.value = Variant::Text(FormatTypeInfo(object->Interface(), events ? &events->EventInterface() : nullptr));
      return reply(result);
    }
    case MessageKind::Invoke: {
      Ref<Dispatch> object;
      if (!reader.U32(callId)) return false;
      if (!target(object)) return reply(Refused(RPC_E_DISCONNECTED));
      std::int32_t id = 0;
      std::uint8_t invokeKind = 0;
      std::uint32_t count = 0;
      // An argument takes at least one byte, so a count above the payload's size cannot be true.
      // This is tested before the count sizes the vectors below.
      if (!reader.I32(id) || !reader.U8(invokeKind) || !reader.U32(count) || count > payload.size()) return false;
      // Exactly one kind must be given: a combination such as 3 is treated as damage.
      if (invokeKind != 1 && invokeKind != 2 && invokeKind != 4 && invokeKind != 8) return false;
      // By-reference arguments point into these cells, so the vector is given its full size at
      // once and must not grow afterwards. The callee's new values are read from here after the
      // call.
      std::vector<Variant> cells(count);
      std::vector<bool> byRef(count, false);
      CallArguments args;
      for (std::uint32_t i = 0; i < count; ++i) {
        bool isRef = false;
        // An unknown handle among the arguments fails only this call; any other decoding error
        // condemns the connection.
        if (!reader.Value(cells[i], &isRef)) return reader.UnknownHandle() ? reply(Refused(RPC_E_DISCONNECTED)) : false;
        byRef[i] = isRef;
      }
      for (std::uint32_t i = 0; i < count; ++i) args.positional.push_back(byRef[i] ? Variant::ByRef(cells[i]) : cells[i]);
      std::uint32_t named = 0;
      if (!reader.U32(named) || named > payload.size()) return false;
      for (std::uint32_t i = 0; i < named; ++i) {
        std::string name;
        Variant value;
        if (!reader.Text(name) || !reader.Value(value))
          return reader.UnknownHandle() ? reply(Refused(RPC_E_DISCONNECTED)) : false;
        args.named.emplace_back(std::move(name), std::move(value));
      }
      const InvokeResult result = object->Invoke(id, static_cast<InvokeKind>(invokeKind), args);
      std::vector<std::pair<std::uint32_t, Variant>> out;
      if (Succeeded(result.hr)) {
        for (std::uint32_t i = 0; i < count; ++i) {
          if (byRef[i]) out.emplace_back(i, cells[i]);
        }
      }
      // The call may have fired an event during which the connection closed. Writing the reply
      // would then put objects into handle tables that Close has already emptied.
      if (c.closed) return true;
      return reply(result, out);
    }
    case MessageKind::Release: {
      std::uint32_t count = 0;
      if (!reader.U32(count) || count > payload.size()) return false;
      // Keeps the last references until the function returns, because destroying an object may run
      // code that comes back to this connection.
      std::vector<Ref<Dispatch>> dropped;
      for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t handle = 0;
        std::uint32_t times = 0;
        if (!reader.U64(handle) || !reader.U32(times)) return false;
        const auto found = c.handles.find(handle);
        if (found == c.handles.end()) continue;
        // Counting covers a release that crosses with a reply: if the server has sent the object
        // again meanwhile, the count is 2, a release of 1 leaves 1, and the handle stays valid for
        // the client.
        if (times >= found->second.count) {
          dropped.push_back(std::move(found->second.object));
          // The entry's reference was just moved out, so the address has to come from `dropped`.
          c.byObject.erase(dropped.back().Get());
          c.handles.erase(found);
        } else {
          found->second.count -= times;
        }
      }
      return true;  // `dropped` lets the objects go here, after the tables are consistent.
    }
    case MessageKind::Advise: {
      Ref<Dispatch> object;
      if (!reader.U32(callId)) return false;
      if (!target(object)) return reply(Refused(RPC_E_DISCONNECTED));
      std::uint32_t sinkId = 0, count = 0;
      if (!reader.U32(sinkId) || !reader.U32(count) || count > payload.size()) return false;
      std::set<DispId> handled;
      for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t id = 0;
        if (!reader.I32(id)) return false;
        handled.insert(id);
      }
      ConnectionPoint* point = object->Events();
      if (!point) return reply(Refused(CONNECT_E_NOCONNECTION));
      Ref<Dispatch> sink(new RemoteSink(*this, connection, sinkId, point->EventInterface(), std::move(handled)));
      InvokeResult result;
      std::uint32_t cookie = 0;
      result.hr = point->Advise(sink, cookie);
      // Remembered only on success, so that Close, Unadvise and a sink's timeout have a valid
      // cookie to give back.
      if (Succeeded(result.hr)) c.sinks.push_back({object, cookie, sinkId});
      result.value = Variant::I4(static_cast<std::int32_t>(cookie));
      return reply(result);
    }
    case MessageKind::Unadvise: {
      Ref<Dispatch> object;
      if (!reader.U32(callId)) return false;
      if (!target(object)) return reply(Refused(RPC_E_DISCONNECTED));
      std::uint32_t sinkId = 0;
      if (!reader.U32(sinkId)) return false;
      // Both the sink number and the source must match; a sink number sent with another object's
      // handle finds nothing.
      const auto found = std::find_if(c.sinks.begin(), c.sinks.end(), [&](const AdvisedSink& sink) {
        return sink.sinkId == sinkId && sink.object == object;
      });
      if (found == c.sinks.end()) return reply(Refused(CONNECT_E_NOCONNECTION));
      const AdvisedSink sink = *found;
      c.sinks.erase(found);
      return reply(Refused(sink.object->Events() ? sink.object->Events()->Unadvise(sink.cookie) : CONNECT_E_NOCONNECTION));
    }
    case MessageKind::EnumNext: {
      Ref<Dispatch> object;
      if (!reader.U32(callId)) return false;
      if (!target(object)) return reply(Refused(RPC_E_DISCONNECTED));
      std::uint32_t count = 0;
      if (!reader.U32(count)) return false;
      CallArguments args;
      // Clamped to the signed range: a count of 3000000000 becomes 2147483647 instead of turning
      // negative.
      args.positional.push_back(Variant::I4(static_cast<std::int32_t>(std::min<std::uint32_t>(count, 0x7FFFFFFF))));
      return reply(object->Invoke(1, InvokeKind::Method, args));
    }
    // Walks the whole collection on the server and returns a list of rows: three elements and two
    // paths give three lists of two cells, in the order of the paths.
    case MessageKind::ReadProperties: {
      Ref<Dispatch> object;
      if (!reader.U32(callId)) return false;
      if (!target(object)) return reply(Refused(RPC_E_DISCONNECTED));
      std::uint32_t count = 0;
      if (!reader.U32(count) || count > payload.size()) return false;
      std::vector<std::string> paths(count);
      for (std::string& path : paths) {
        if (!reader.Text(path)) return false;
      }
      CallArguments none;
      InvokeResult enumerator = object->Invoke(DISPID_NEWENUM, InvokeKind::PropertyGet, none);
      if (Failed(enumerator.hr)) return reply(enumerator);
      if (!enumerator.value.ObjectValue()) return reply(Refused(DISP_E_TYPEMISMATCH));
      CallArguments all;
      // Asks the enumerator for everything in one call.
      all.positional.push_back(Variant::I4(0x7FFFFFFF));
      InvokeResult elements = enumerator.value.ObjectValue()->Invoke(1, InvokeKind::Method, all);
      if (Failed(elements.hr) || !elements.value.ArrayValue()) return reply(elements);
      std::map<std::pair<const InterfaceInfo*, std::string>, DispId> ids;
      std::vector<Variant> rows;
      rows.reserve(elements.value.ArrayValue()->elements.size());
      for (const Variant& element : elements.value.ArrayValue()->elements) {
        std::vector<Variant> cells;
        cells.reserve(paths.size());
        for (const std::string& path : paths) {
          // An element that is not an object still fills its cells, with errors, so each row has
          // one cell per path.
          cells.push_back(element.ObjectValue() ? ReadPath(*element.ObjectValue(), path, ids)
                                                : Variant::Error(DISP_E_TYPEMISMATCH));
        }
        rows.push_back(Variant::List(std::move(cells)));
      }
      InvokeResult result;
      result.value = Variant::List(std::move(rows));
      return reply(result);
    }
    case MessageKind::RunCommand: {
      std::int32_t command = 0;
      if (!reader.U32(callId) || !reader.I32(command)) return false;
      if (!runCommand_) return reply(Refused(E_NOTIMPL));
      // Answered when the program says the command has run, which may be
      // after this message's turn; the connection may be gone by then.
      runCommand_(command, [this, waiting = std::weak_ptr<ServerConnection>(connection), call = callId](bool ran) {
        // The callback holds the connection only weakly and returns before it uses the server when
        // the connection is gone.
        const ConnectionPtr still = waiting.lock();
        if (!still || still->closed) return;
        WireWriter answer = still->Writer();
        InvokeResult result;
        result.value = Variant::Bool(ran);
        WriteReply(answer, call, result, {});
        Send(still, answer.Frame(MessageKind::Reply));
      });
      return true;
    }
    // Gets no reply of its own. The whole payload is stored, event id included, and the
    // WaitForReply further up the stack decodes it.
    case MessageKind::EventReply: {
      std::uint32_t eventId = 0;
      if (!reader.U32(eventId)) return false;
      // A reply that comes after its sink's timeout finds no one waiting.
      if (c.waitingEvents.count(eventId)) c.eventReplies[eventId] = payload;
      return true;
    }
    default:
      return false;
  }
}

void AutomationServer::Close(const ConnectionPtr& passed, const std::string& why) {
  // The caller's pointer may be the one in connections_, which the erase
  // below destroys: hold the connection for the whole close.
  const ConnectionPtr connection = passed;
  if (connection->closed) return;
  // Set before any outside code runs: a nested Close returns at once, and a sink fired during the
  // teardown reports a disconnect instead of sending.
  connection->closed = true;
  Log("Automation connection " + std::to_string(connection->fd.Get()) + " " + why + ".");
  // Moved out first, so code run by Unadvise cannot change the list being walked. The handles
  // below are moved out for the same reason.
  std::vector<AdvisedSink> sinks = std::move(connection->sinks);
  for (const AdvisedSink& sink : sinks) {
    if (ConnectionPoint* point = sink.object->Events()) point->Unadvise(sink.cookie);
  }
  std::map<std::uint64_t, HandleEntry> handles = std::move(connection->handles);
  for (const auto& [handle, entry] : handles) entry.object->ClientConnectionLost();
  connection->byObject.clear();
  // Erased while the descriptor still knows its number. Once it is reset, the system may give that
  // number to a new socket.
  connections_.erase(connection->fd.Get());
  connection->fd.Reset();
  // The references go last, so destructors that run here find the connection already out of the
  // table.
  sinks.clear();
  handles.clear();
  NoteClients();
  if (clientsChanged_) clientsChanged_();
}

// Starts from the first entry each time, because Close erases the one it is given and may run code
// that changes the table.
void AutomationServer::CloseAll() {
  while (!connections_.empty()) Close(connections_.begin()->second, "closed at shut-down");
}

void AutomationServer::NoteClients() {
  const std::size_t clients = ClientCount();
  if (clients == lastClientCount_) return;
  // Stored before the callback, so a nested call with the same count does not notify again.
  lastClientCount_ = clients;
  if (clientsChanged_) clientsChanged_();
}

void AutomationServer::Log(const std::string& text) const {
  if (log_) log_(text);
}

}  // namespace quel
