#pragma once
// One running program per user and version, and the channel through which a
// second start hands its request to it: a lock file held by the running
// instance and a Unix-domain socket beside it, both in a private folder of
// the user (mode 0700). Each request travels whole over its own connection,
// so requests started together never overwrite each other; connections from
// another user are refused.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_descriptor.h"

namespace quel {

// A command for the running instance with the values it reads.
struct HandOverRequest {
  int command = 0;
  std::vector<std::pair<std::string, std::string>> values;

  // The value of the key; empty when absent.
  std::string Value(std::string_view key) const;
};

// The request as bytes and back; nullopt for bytes that are no request.
std::string EncodeHandOverRequest(const HandOverRequest& request);
std::optional<HandOverRequest> DecodeHandOverRequest(std::string_view bytes);

class HandOverChannel {
 public:
  enum class Role { First, Second, Failed };

  // `name` names the lock and the socket ("QUELLARION8.7.0012"); `folder`
  // is the user's private folder for them.
  HandOverChannel(std::filesystem::path folder, std::string name);

  // Takes the lock: the first instance then listens on the socket. A dead
  // instance's lock is free again and its socket is replaced.
  Role Claim();
  Role GetRole() const { return role_; }
  // The listening socket for an event loop to watch; -1 unless first.
  int ListenDescriptor() const { return listen_.Get(); }

  // First instance: takes one waiting connection and reads its request;
  // nullopt when none waits, the peer is another user or sent no request.
  std::optional<HandOverRequest> AcceptRequest();
  // First instance: takes one waiting connection of this user; closed when
  // none waits or the peer is another user. The caller tells a hand-over
  // (ReadRequest) from an automation connection by its first byte.
  FileDescriptor AcceptConnection();
  static std::optional<HandOverRequest> ReadRequest(int connection);
  // Second instance: sends the request to the running one, trying for up to
  // `patience` while it is still starting; false when none answered.
  bool Send(const HandOverRequest& request, std::chrono::milliseconds patience) const;

  // Sends the request marked as awaiting an answer, and waits up to
  // `answerLimit` for the running instance's answer; nullopt when none
  // answered in time (a hung or dead program ends the wait).
  std::optional<std::string> SendAndAwaitAnswer(HandOverRequest request, std::chrono::milliseconds patience,
                                                 std::chrono::milliseconds answerLimit) const;
  // First instance: whether a request awaits an answer, and the answer on
  // its connection.
  static bool AwaitsAnswer(const HandOverRequest& request);
  static bool Answer(int connection, std::string_view answer);

  std::filesystem::path SocketPath() const;

 private:
  std::filesystem::path folder_;
  std::string name_;
  FileDescriptor lock_;
  FileDescriptor listen_;
  Role role_ = Role::Failed;
};

// The default folder: the user's runtime folder (private_folder.h).
std::filesystem::path HandOverFolder();

}  // namespace quel
