#pragma once
// The server end of the automation protocol (PROTOCOL.md). It serves any
// number of connections on the thread that owns the objects: the program's
// event loop (or a headless loop) calls ServeReadable when a connection has
// bytes, also from inside nested loops. Each connection has its own handles:
// an object keeps one handle per connection for as long as the client holds
// a reference to it, and a closing connection releases all of them and drops
// its sinks. A damaged message closes its connection alone.
//
// An event for a client's sink is sent and its reply awaited; while it waits,
// the server serves only that client (a sink may call back) and leaves the
// others' messages queued in their sockets. A sink silent for the timeout is
// unadvised and the event goes on with its arguments unchanged.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/files/file_descriptor.h"

namespace quel {

struct ServerConnection;

class AutomationServer {
 public:
  // Makes a new object of the class a ProgID names.
  using Creator = std::function<HRESULT(const std::string& progId, Ref<Dispatch>& object)>;
  // Runs a main-window command a client asked for and calls `answer` once:
  // true when the command ran, false when the program did not take it. It
  // may answer later, from the server's thread; a connection that closed
  // meanwhile gets no answer.
  using CommandRunner = std::function<void(std::int32_t command, std::function<void(bool ran)> answer)>;

  explicit AutomationServer(Creator create);
  ~AutomationServer();
  AutomationServer(const AutomationServer&) = delete;
  AutomationServer& operator=(const AutomationServer&) = delete;

  void SetSinkTimeout(std::chrono::milliseconds timeout) { sinkTimeout_ = timeout; }
  void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
  // Called after a connection came or went, and whenever the number of
  // connections that hold objects changed.
  void SetClientsChanged(std::function<void()> changed) { clientsChanged_ = std::move(changed); }
  // Without a runner RunCommand is answered with E_NOTIMPL.
  void SetCommandRunner(CommandRunner run) { runCommand_ = std::move(run); }

  // Takes a connection whose peer is this user; it must open with the magic.
  void AddConnection(FileDescriptor connection);
  std::vector<int> Descriptors() const;
  // Reads what the connection sent and serves its complete messages.
  void ServeReadable(int fd);
  // Closes every connection (at shut-down).
  void CloseAll();

  std::size_t ConnectionCount() const { return connections_.size(); }
  // Connections that hold at least one object: the program's clients.
  std::size_t ClientCount() const;
  std::size_t HandleCount() const;

 private:
  friend class RemoteSink;
  using ConnectionPtr = std::shared_ptr<ServerConnection>;

  void ServeBuffered(const ConnectionPtr& connection);
  // False when the message was damaged (the connection is then closed).
  bool Handle(const ConnectionPtr& connection, std::uint8_t kind, const std::string& payload);
  void Close(const ConnectionPtr& connection, const std::string& why);
  bool Send(const ConnectionPtr& connection, const std::string& frame);
  void NoteClients();
  void Log(const std::string& text) const;

  Creator create_;
  std::chrono::milliseconds sinkTimeout_{30000};
  std::function<void(const std::string&)> log_;
  std::function<void()> clientsChanged_;
  CommandRunner runCommand_;
  std::map<int, ConnectionPtr> connections_;
  std::size_t lastClientCount_ = 0;
  // Events sent to sinks whose replies are awaited, one inside the other.
  int eventNesting_ = 0;
};

}  // namespace quel
