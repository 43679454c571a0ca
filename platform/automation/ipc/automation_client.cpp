#include "platform/automation/ipc/automation_client.h"

#include <unistd.h>

#include <algorithm>

#include "platform/automation/change_type.h"
#include "platform/automation/ipc/socket_io.h"
#include "platform/automation/ipc/type_info_text.h"

namespace quel {

namespace {

constexpr auto kHelloPatience = std::chrono::seconds(10);

// What an object whose type information could not be read answers.
const std::pair<InterfaceInfo, InterfaceInfo>& NoTypeInfo() {
  static const std::pair<InterfaceInfo, InterfaceInfo> none;
  return none;
}

struct ParsedReply {
  InvokeResult result;
  std::vector<std::pair<std::uint32_t, Variant>> byRefOut;
};

}  // namespace

std::shared_ptr<AutomationConnection> AutomationConnection::Connect(const std::filesystem::path& socket) {
  FileDescriptor fd = ConnectToSocket(socket);
  if (!fd.IsOpen()) return nullptr;
  std::shared_ptr<AutomationConnection> connection(new AutomationConnection());
  connection->fd_ = std::move(fd);
  WireWriter hello;
  hello.U32(kAutomationProtocolVersion);
  hello.U32(static_cast<std::uint32_t>(::getpid()));
  if (!SendAll(connection->fd_.Get(), std::string(kAutomationMagic) + hello.Frame(MessageKind::Hello))) return nullptr;
  const auto deadline = std::chrono::steady_clock::now() + kHelloPatience;
  while (true) {
    bool damaged = false;
    if (std::optional<Frame> frame = TakeFrame(connection->input_, damaged)) {
      WireReader reader(frame->payload);
      std::uint32_t version = 0;
      if (frame->kind != MessageKind::Hello || !reader.U32(version) || !reader.U32(connection->serverProcess_))
        return nullptr;
      return connection;
    }
    if (damaged) return nullptr;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return nullptr;
    if (ReadAvailable(connection->fd_.Get(), connection->input_, left) == ReadOutcome::Closed) return nullptr;
  }
}

AutomationConnection::~AutomationConnection() { FlushReleases(); }

void AutomationConnection::Disconnect() {
  fd_.Reset();
  sinks_.clear();
}

bool AutomationConnection::SendFrame(const std::string& frame) {
  if (!fd_.IsOpen()) return false;
  // The server's replies to calls already sent are taken in meanwhile, so
  // neither end waits on a full socket while the other does.
  if (SendAllWhileReading(fd_.Get(), frame, input_)) return true;
  Disconnect();
  return false;
}

void AutomationConnection::FlushReleases() {
  if (pendingReleases_.empty() || !fd_.IsOpen()) {
    pendingReleases_.clear();
    return;
  }
  WireWriter writer;
  writer.U32(static_cast<std::uint32_t>(pendingReleases_.size()));
  for (const auto& [handle, count] : pendingReleases_) {
    writer.U64(handle);
    writer.U32(count);
  }
  pendingReleases_.clear();
  SendFrame(writer.Frame(MessageKind::Release));
}

void AutomationConnection::ReleaseHandle(std::uint64_t handle, std::uint32_t count) {
  proxies_.erase(handle);
  pendingReleases_.emplace_back(handle, count);
  // Inside a call the release rides on the next message.
  if (depth_ == 0) FlushReleases();
}

Ref<Dispatch> AutomationConnection::ObjectFor(std::uint64_t handle) {
  if (const auto found = proxies_.find(handle); found != proxies_.end()) {
    ++found->second.object->received_;
    return Ref<Dispatch>(found->second.object);
  }
  auto* object = new RemoteObject(shared_from_this(), handle);
  proxies_[handle] = {object};
  return Ref<Dispatch>(object);
}

WireWriter AutomationConnection::Writer() {
  return WireWriter([this](const Ref<Dispatch>& object) -> std::uint64_t {
    // Only this server's own objects can travel back to it.
    const auto* remote = dynamic_cast<const RemoteObject*>(object.Get());
    return remote && &remote->Connection() == this ? remote->Handle() : 0;
  });
}

bool AutomationConnection::SendRequest(const std::string& frame) {
  FlushReleases();
  ++requests_;
  return SendFrame(frame);
}

bool AutomationConnection::Request(const std::string& frame, std::uint32_t callId, std::string& reply) {
  timedOut_ = false;
  return SendRequest(frame) && AwaitReply(callId, reply);
}

bool AutomationConnection::AwaitReply(std::uint32_t callId, std::string& reply) {
  timedOut_ = false;
  cancelled_ = false;
  ++depth_;
  bool answered = false;
  const bool limited = callTimeLimit_.count() > 0;
  const auto deadline = std::chrono::steady_clock::now() + callTimeLimit_;
  const bool watched = pendingWatch_.patience.count() > 0 && pendingWatch_.ask;
  auto askAt = std::chrono::steady_clock::now() + pendingWatch_.patience;
  while (fd_.IsOpen()) {
    bool damaged = false;
    std::optional<Frame> next = TakeFrame(input_, damaged);
    if (damaged) {
      Disconnect();
      break;
    }
    if (!next) {
      const auto now = std::chrono::steady_clock::now();
      if (watched && now >= askAt) {
        if (pendingWatch_.ask() == PendingCallChoice::Cancel) {
          cancelled_ = true;
          Disconnect();
          break;
        }
        askAt = std::chrono::steady_clock::now() + pendingWatch_.patience;
        continue;
      }
      std::chrono::milliseconds wait = std::chrono::hours(24);
      if (limited) {
        wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (wait.count() <= 0) {
          timedOut_ = true;
          break;
        }
      }
      // Woken for the question when it comes before the reply or the limit.
      if (watched) wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(askAt - now));
      if (ReadAvailable(fd_.Get(), input_, wait) == ReadOutcome::Closed) Disconnect();
      continue;
    }
    if (next->kind == MessageKind::Event) {
      ServeEvent(next->payload);
      continue;
    }
    WireReader head(next->payload);
    std::uint32_t id = 0;
    if (next->kind != MessageKind::Reply || !head.U32(id)) continue;
    if (id == callId) {
      reply = std::move(next->payload);
      answered = true;
      break;
    }
    // A pipelined call's reply waits for its taker; any other is late.
    if (const auto sent = sentCalls_.find(id); sent != sentCalls_.end()) sent->second = std::move(next->payload);
  }
  --depth_;
  if (depth_ == 0) FlushReleases();
  return answered;
}

bool AutomationConnection::ParseReply(const std::string& payload, InvokeResult& result,
                                      std::vector<std::pair<std::uint32_t, Variant>>* byRefOut) {
  WireReader reader(payload, [this](std::uint64_t handle, Ref<Dispatch>& object) {
    object = ObjectFor(handle);
    return true;
  });
  std::uint32_t callId = 0, count = 0;
  std::int32_t hr = 0;
  if (!reader.U32(callId) || !reader.I32(hr) || !reader.Value(result.value) || !reader.U32(count)) return false;
  result.hr = hr;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t index = 0;
    Variant value;
    if (!reader.U32(index) || !reader.Value(value)) return false;
    if (byRefOut) byRefOut->emplace_back(index, std::move(value));
  }
  std::uint8_t hasError = 0;
  if (!reader.U8(hasError)) return false;
  if (hasError) {
    ErrorRecord record;
    if (!reader.Text(record.iid) || !reader.Text(record.source) || !reader.Text(record.description)) return false;
    result.error = std::move(record);
  }
  std::int32_t argumentIndex = -1;
  if (!reader.I32(argumentIndex)) return false;
  result.argumentIndex = argumentIndex;
  return true;
}

InvokeResult AutomationConnection::SimpleRequest(WireWriter& writer, MessageKind kind, std::uint32_t callId) {
  InvokeResult result;
  std::string reply;
  if (!Request(writer.Frame(kind), callId, reply) || !ParseReply(reply, result, nullptr)) {
    result = InvokeResult();
    result.hr = NoReplyResult();
  }
  return result;
}

HRESULT AutomationConnection::CreateObject(const std::string& progId, Ref<Dispatch>& object) {
  const std::uint32_t callId = NextCall();
  WireWriter writer = Writer();
  writer.U32(callId);
  writer.Text(progId);
  InvokeResult result = SimpleRequest(writer, MessageKind::CreateObject, callId);
  object = result.value.ObjectRef();
  if (Succeeded(result.hr) && !object) result.hr = E_FAIL;
  return result.hr;
}

std::string AutomationConnection::InvokeFrame(std::uint32_t callId, std::uint64_t handle, DispId id, InvokeKind kind,
                                              const CallArguments& args) {
  WireWriter writer = Writer();
  writer.U32(callId);
  writer.U64(handle);
  writer.I32(id);
  writer.U8(static_cast<std::uint8_t>(kind));
  writer.U32(static_cast<std::uint32_t>(args.positional.size()));
  for (const Variant& arg : args.positional) writer.Value(arg);
  writer.U32(static_cast<std::uint32_t>(args.named.size()));
  for (const auto& [name, value] : args.named) {
    writer.Text(name);
    writer.Value(value);
  }
  return writer.Frame(MessageKind::Invoke);
}

InvokeResult AutomationConnection::Invoke(std::uint64_t handle, DispId id, InvokeKind kind, CallArguments& args) {
  const std::uint32_t callId = NextCall();
  InvokeResult result;
  std::string reply;
  std::vector<std::pair<std::uint32_t, Variant>> byRefOut;
  if (!Request(InvokeFrame(callId, handle, id, kind, args), callId, reply) || !ParseReply(reply, result, &byRefOut)) {
    result = InvokeResult();
    result.hr = NoReplyResult();
    return result;
  }
  for (auto& [index, value] : byRefOut) {
    if (index >= args.positional.size() || !args.positional[index].IsByRef()) continue;
    Variant& target = args.positional[index].Deref();
    Variant converted;
    if (Succeeded(ChangeType(converted, value, target.Type()))) target = std::move(converted);
  }
  return result;
}

std::uint32_t AutomationConnection::SendInvoke(std::uint64_t handle, DispId id, InvokeKind kind,
                                               const CallArguments& args) {
  const std::uint32_t callId = NextCall();
  if (!SendRequest(InvokeFrame(callId, handle, id, kind, args))) return 0;
  sentCalls_.emplace(callId, std::nullopt);
  return callId;
}

InvokeResult AutomationConnection::TakeReply(std::uint32_t callId) {
  InvokeResult result;
  const auto sent = sentCalls_.find(callId);
  if (sent == sentCalls_.end()) {
    result.hr = E_INVALIDARG;
    return result;
  }
  std::string reply;
  bool answered = sent->second.has_value();
  if (answered) {
    reply = std::move(*sent->second);
    timedOut_ = false;
    cancelled_ = false;
  }
  sentCalls_.erase(sent);
  if (!answered) answered = AwaitReply(callId, reply);
  if (!answered || !ParseReply(reply, result, nullptr)) {
    result = InvokeResult();
    result.hr = NoReplyResult();
  }
  return result;
}

void AutomationConnection::ForgetReply(std::uint32_t callId) { sentCalls_.erase(callId); }

HRESULT AutomationConnection::GetIDsOfNames(std::uint64_t handle, const std::string& name, DispId& id) {
  const std::uint32_t callId = NextCall();
  WireWriter writer = Writer();
  writer.U32(callId);
  writer.U64(handle);
  writer.Text(name);
  const InvokeResult result = SimpleRequest(writer, MessageKind::GetIDsOfNames, callId);
  id = static_cast<DispId>(result.value.IntValue());
  return result.hr;
}

HRESULT AutomationConnection::GetTypeInfo(std::uint64_t handle, std::string& text) {
  const std::uint32_t callId = NextCall();
  WireWriter writer = Writer();
  writer.U32(callId);
  writer.U64(handle);
  const InvokeResult result = SimpleRequest(writer, MessageKind::GetTypeInfo, callId);
  text = result.value.TextValue();
  return result.hr;
}

HRESULT AutomationConnection::Advise(std::uint64_t handle, Ref<Dispatch> sink, std::vector<DispId> handled,
                                     std::uint32_t& sinkId) {
  if (!sink) return E_POINTER;
  if (handled.empty()) {
    for (const MemberInfo& member : sink->Interface().members) handled.push_back(member.id);
  }
  sinkId = nextSink_++;
  const std::uint32_t callId = NextCall();
  WireWriter writer = Writer();
  writer.U32(callId);
  writer.U64(handle);
  writer.U32(sinkId);
  writer.U32(static_cast<std::uint32_t>(handled.size()));
  for (DispId id : handled) writer.I32(id);
  sinks_[sinkId] = std::move(sink);
  const InvokeResult result = SimpleRequest(writer, MessageKind::Advise, callId);
  if (Failed(result.hr)) sinks_.erase(sinkId);
  return result.hr;
}

HRESULT AutomationConnection::Unadvise(std::uint64_t handle, std::uint32_t sinkId) {
  const std::uint32_t callId = NextCall();
  WireWriter writer = Writer();
  writer.U32(callId);
  writer.U64(handle);
  writer.U32(sinkId);
  const InvokeResult result = SimpleRequest(writer, MessageKind::Unadvise, callId);
  sinks_.erase(sinkId);
  return result.hr;
}

HRESULT AutomationConnection::EnumNext(std::uint64_t handle, std::uint32_t count, std::vector<Variant>& elements) {
  const std::uint32_t callId = NextCall();
  WireWriter writer = Writer();
  writer.U32(callId);
  writer.U64(handle);
  writer.U32(count);
  const InvokeResult result = SimpleRequest(writer, MessageKind::EnumNext, callId);
  elements.clear();
  if (const SafeArray* array = result.value.ArrayValue()) elements = array->elements;
  return result.hr;
}

HRESULT AutomationConnection::ReadProperties(std::uint64_t handle, const std::vector<std::string>& paths,
                                             std::vector<std::vector<Variant>>& rows) {
  const std::uint32_t callId = NextCall();
  WireWriter writer = Writer();
  writer.U32(callId);
  writer.U64(handle);
  writer.U32(static_cast<std::uint32_t>(paths.size()));
  for (const std::string& path : paths) writer.Text(path);
  const InvokeResult result = SimpleRequest(writer, MessageKind::ReadProperties, callId);
  rows.clear();
  if (const SafeArray* array = result.value.ArrayValue()) {
    rows.reserve(array->elements.size());
    for (const Variant& row : array->elements) {
      const SafeArray* cells = row.ArrayValue();
      rows.push_back(cells ? cells->elements : std::vector<Variant>{});
    }
  }
  return result.hr;
}

HRESULT AutomationConnection::RunCommand(std::int32_t command) {
  const std::uint32_t callId = NextCall();
  WireWriter writer = Writer();
  writer.U32(callId);
  writer.I32(command);
  const InvokeResult result = SimpleRequest(writer, MessageKind::RunCommand, callId);
  if (Failed(result.hr)) return result.hr;
  return result.value.BoolValue() ? S_OK : S_FALSE;
}

HRESULT RunMainWindowCommand(const Dispatch& object, std::int32_t command) {
  const auto* remote = dynamic_cast<const RemoteObject*>(&object);
  return remote ? remote->Connection().RunCommand(command) : E_NOTIMPL;
}

void AutomationConnection::ServeEvent(const std::string& payload) {
  WireReader reader(payload, [this](std::uint64_t handle, Ref<Dispatch>& object) {
    object = ObjectFor(handle);
    return true;
  });
  std::uint32_t eventId = 0, sinkId = 0, count = 0;
  std::int32_t id = 0;
  if (!reader.U32(eventId) || !reader.U32(sinkId) || !reader.I32(id) || !reader.U32(count) || count > payload.size())
    return;
  std::vector<Variant> cells(count);
  std::vector<bool> byRef(count, false);
  for (std::uint32_t i = 0; i < count; ++i) {
    bool isRef = false;
    if (!reader.Value(cells[i], &isRef)) return;
    byRef[i] = isRef;
  }
  CallArguments args;
  for (std::uint32_t i = 0; i < count; ++i) args.positional.push_back(byRef[i] ? Variant::ByRef(cells[i]) : cells[i]);
  if (const auto sink = sinks_.find(sinkId); sink != sinks_.end()) {
    Ref<Dispatch> keep = sink->second;
    ++depth_;
    keep->Invoke(id, InvokeKind::Method, args);
    --depth_;
  }
  WireWriter writer = Writer();
  writer.U32(eventId);
  std::uint32_t outputs = 0;
  for (std::uint32_t i = 0; i < count; ++i) outputs += byRef[i] ? 1u : 0u;
  writer.U32(outputs);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!byRef[i]) continue;
    writer.U32(i);
    writer.Value(cells[i]);
  }
  args = CallArguments();
  cells.clear();
  SendFrame(writer.Frame(MessageKind::EventReply));
}

void AutomationConnection::Pump(std::chrono::milliseconds timeout) {
  FlushReleases();
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (fd_.IsOpen()) {
    bool damaged = false;
    std::optional<Frame> next = TakeFrame(input_, damaged);
    if (damaged) {
      Disconnect();
      return;
    }
    if (next) {
      if (next->kind == MessageKind::Event) ServeEvent(next->payload);
      continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    if (ReadAvailable(fd_.Get(), input_, left) == ReadOutcome::Closed) Disconnect();
  }
}

RemoteObject::~RemoteObject() { connection_->ReleaseHandle(handle_, received_); }

void RemoteObject::LoadTypeInfo() const {
  if (typeInfoLoaded_) return;
  typeInfoLoaded_ = true;
  const std::uint64_t number = HandleTypeNumber(handle_);
  auto& known = connection_->typeInfos_;
  if (const auto found = known.find(number); number != 0 && found != known.end()) {
    typeInfo_ = found->second;
    return;
  }
  std::string text;
  if (Failed(connection_->GetTypeInfo(handle_, text))) return;
  if (std::optional<std::vector<InterfaceInfo>> parsed = ParseTypeInfo(text)) {
    auto read = std::make_shared<std::pair<InterfaceInfo, InterfaceInfo>>();
    if (!parsed->empty()) read->first = std::move((*parsed)[0]);
    if (parsed->size() > 1) read->second = std::move((*parsed)[1]);
    typeInfo_ = read;
    if (number != 0) known[number] = typeInfo_;
  }
}

const InterfaceInfo& RemoteObject::Interface() const {
  LoadTypeInfo();
  return typeInfo_ ? typeInfo_->first : NoTypeInfo().first;
}

HRESULT RemoteObject::GetIDsOfNames(std::string_view name, DispId& id) const {
  LoadTypeInfo();
  if (!typeInfo_ && !connection_->IsConnected()) {
    typeInfoLoaded_ = false;
    id = DISPID_UNKNOWN;
    return RPC_E_DISCONNECTED;
  }
  return Dispatch::GetIDsOfNames(name, id);
}

const InterfaceInfo& RemoteObject::EventInterface() const {
  LoadTypeInfo();
  return typeInfo_ ? typeInfo_->second : NoTypeInfo().second;
}

InvokeResult RemoteObject::Invoke(DispId id, InvokeKind kind, CallArguments& args) {
  return connection_->Invoke(handle_, id, kind, args);
}

}  // namespace quel
