// Automation messages through the real server over a socket pair: any bytes
// after the magic are served or close the connection, never more.
#include <sys/socket.h>

#include "fuzz/fuzz_targets.h"
#include "platform/automation/enum_variant.h"
#include "platform/automation/ipc/automation_server.h"
#include "platform/automation/ipc/socket_io.h"
#include "platform/automation/ipc/wire.h"

namespace quel {

// Plays an automation client against an AutomationServer over a local socket pair. The input is
// sent whole and the sending side shut before the server is served, so the server meets the end of
// input after the last byte. Serving and draining then alternate until the connection is dropped;
// one still held after 64 rounds is a failure. The seeds leave out the magic, because it is put
// before every input.
void FuzzAutomationMessage(std::span<const std::uint8_t> input) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  FileDescriptor client(ends[0]);
  // The requested name is ignored, so the seeds' "Any" gets a new enumerator of two values like
  // every other name.
  AutomationServer server([](const std::string&, Ref<Dispatch>& object) {
    object = MakeRef<EnumVariant>(std::vector<Variant>{Variant::I4(1), Variant::Text("a")});
    return S_OK;
  });
  server.AddConnection(FileDescriptor(ends[1]));
  const std::string bytes = std::string(kAutomationMagic) + std::string(input.begin(), input.end());
  // Small enough that every answer fits the socket pair's buffer unread.
  SendAll(client.Get(), bytes.substr(0, 16000));
  ::shutdown(client.Get(), SHUT_WR);
  std::string answers;
  for (int round = 0; round < 64 && server.ConnectionCount() > 0; ++round) {
    // The server has owned this descriptor since AddConnection; the count checked before each
    // round keeps its number from being used after the connection is gone.
    server.ServeReadable(ends[1]);
    ReadAvailable(client.Get(), answers, std::chrono::milliseconds(0));
    answers.clear();
  }
  if (server.ConnectionCount() != 0) FuzzFailure("a finished connection stayed open");
}

std::vector<std::string> AutomationMessageSeeds() {
  WireWriter hello;
  hello.U32(kAutomationProtocolVersion);
  hello.U32(1);
  WireWriter create;
  create.U32(1);
  create.Text("Any");
  WireWriter next;
  next.U32(2);
  next.U64(1);
  next.U32(5);
  WireWriter invoke;
  invoke.U32(3);
  invoke.U64(1);
  invoke.I32(1);
  invoke.U8(1);
  invoke.U32(1);
  invoke.Value(Variant::I4(2));
  invoke.U32(0);
  WireWriter release;
  release.U32(1);
  release.U64(1);
  release.U32(1);
  const std::string start = hello.Frame(MessageKind::Hello) + create.Frame(MessageKind::CreateObject);
  return {start, start + next.Frame(MessageKind::EnumNext) + invoke.Frame(MessageKind::Invoke),
          start + release.Frame(MessageKind::Release)};
}

}  // namespace quel
