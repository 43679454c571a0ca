#pragma once
// An HTTPS server for tests: `openssl s_server -WWW` on 127.0.0.1, serving
// the files of a test's folder (GET only) with a key and a self-signed
// certificate made in that folder for the host name asked. It accepts a
// bounded number of connections and is ended with the object (and by
// `timeout` after 60 s whatever happens).
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class OpensslTestServer {
 public:
  // `certificateHost`: an IP address ("127.0.0.1") or a DNS name the
  // certificate is made for.
  OpensslTestServer(std::filesystem::path folder, std::string certificateHost, int maxConnections);
  ~OpensslTestServer();
  OpensslTestServer(const OpensslTestServer&) = delete;
  OpensslTestServer& operator=(const OpensslTestServer&) = delete;

  // Writes a file the server gives for "GET /<name>".
  void ServeFile(std::string_view name, std::string_view content) const;
  // Makes the certificate and starts the server; false with the reason.
  bool Start(std::string& error);

  int Port() const { return port_; }
  // "https://127.0.0.1:<port>/<name>".
  std::string Url(std::string_view name) const;
  std::filesystem::path CertificateFile() const { return folder_ / "server-cert.pem"; }

 private:
  std::filesystem::path folder_;
  std::string host_;
  int maxConnections_;
  pid_t pid_ = -1;
  int port_ = -1;
  int outputFd_ = -1;
};

}  // namespace quel
