/*
 * Runs the openssl command line tool in child processes: one short run that makes the key and
 * certificate, then a lasting one that serves over TLS. Start does both in that order and learns
 * the port by reading the server's output from a pipe, so Port and Url mean something only once it
 * has returned true. The child's id and the pipe's read end stay in the object until the
 * destructor ends the child, waits for it and closes the pipe.
 */
#include "tests/support/web/openssl_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace quel {
namespace {

// Runs the program with the arguments in `folder`, its output going to
// `outputFd` (or nowhere when -1); the child's id, or -1.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::filesystem::path& folder, int outputFd) {
  // The pointers borrow from `arguments`. All that allocates is done before the fork, so the child
  // has only system calls left to make.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string where = folder.string();
  const pid_t pid = ::fork();
  // The parent leaves here, with the child's id or with -1 when fork failed; only the child (0)
  // goes on, and it ends in exec or _exit, never back in the test's code.
  if (pid != 0) return pid;
  if (::chdir(where.c_str()) != 0) ::_exit(126);
  const int nowhere = ::open("/dev/null", O_WRONLY);
  ::dup2(outputFd >= 0 ? outputFd : nowhere, STDOUT_FILENO);
  ::dup2(nowhere, STDERR_FILENO);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

int WaitForExit(pid_t pid) {
  int status = 0;
  // The guard matters: waitpid given -1 or 0 would wait for some other child of the test process.
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsIpAddress(const std::string& host) {
  in_addr address{};
  return ::inet_pton(AF_INET, host.c_str(), &address) == 1;
}

}  // namespace

OpensslTestServer::OpensslTestServer(std::filesystem::path folder, std::string certificateHost, int maxConnections)
    : folder_(std::move(folder)), host_(std::move(certificateHost)), maxConnections_(maxConnections) {}

OpensslTestServer::~OpensslTestServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    WaitForExit(pid_);
  }
  if (outputFd_ >= 0) ::close(outputFd_);
}

void OpensslTestServer::ServeFile(std::string_view name, std::string_view content) const {
  std::ofstream out(folder_ / std::string(name), std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

bool OpensslTestServer::Start(std::string& error) {
  const std::string alternative = (IsIpAddress(host_) ? "subjectAltName=IP:" : "subjectAltName=DNS:") + host_;
  const int made = WaitForExit(StartProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                             "server-key.pem", "-out", "server-cert.pem", "-days", "2", "-subj",
                                             "/CN=" + host_, "-addext", alternative},
                                            folder_, -1));
  if (made != 0) {
    error = "openssl req could not make the certificate";
    return false;
  }
  int output[2];
  if (::pipe(output) != 0) {
    error = "no pipe";
    return false;
  }
  pid_ = StartProgram({"timeout", "60", "openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", "server-cert.pem",
                       "-key", "server-key.pem", "-WWW", "-naccept", std::to_string(maxConnections_)},
                      folder_, output[1]);
  ::close(output[1]);
  // s_server names its address once it listens: "ACCEPT 127.0.0.1:<port>".
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (port_ < 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd waiting{output[0], POLLIN, 0};
    // Waits at most 100 ms at a time, so that the deadline is looked at even while the server is
    // silent.
    if (::poll(&waiting, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t got = ::read(output[0], buffer, sizeof buffer);
    // End of file: the server has gone, so waiting for the deadline would be of no use.
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    const std::size_t accept = text.find("ACCEPT 127.0.0.1:");
    const std::size_t end = accept == std::string::npos ? accept : text.find('\n', accept);
    if (end != std::string::npos) port_ = std::stoi(text.substr(accept + 17, end - accept - 17));
  }
  // Kept open while the server runs: a closed pipe would end it at its
  // next line of output.
  outputFd_ = output[0];
  if (port_ < 0) error = "openssl s_server did not start: " + text;
  return port_ > 0;
}

std::string OpensslTestServer::Url(std::string_view name) const {
  return "https://127.0.0.1:" + std::to_string(port_) + "/" + std::string(name);
}

}  // namespace quel
