#pragma once
// The logon to the enterprise database ("Logon to Varendel"): the databases
// the bridge offers, the login name, the password and "Remember Password",
// with what the profile keeps of them. The dialog shows and edits this
// model; the caller connects with its results.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/enterprise/bridge/bridge_client.h"

namespace quel {
class Profile;
}

namespace quel::enterprise {

// The stored form of a remembered password: the scrambled text's 16-bit
// units as little-endian bytes in upper-case hexadecimal. It hides the
// password from a casual look and protects nothing.
std::string StoredPasswordText(const std::string& password);
// An odd-length text is handed on unchanged; a block that does not
// unscramble gives an empty password.
std::string ReadStoredPassword(const std::string& stored);

class VantryLoginModel {
 public:
  // `handedOverPassword`: the password of a start from outside, in memory only.
  VantryLoginModel(Profile& profile, std::string url, std::optional<std::string> handedOverPassword = std::nullopt);

  // Lists the databases; false (with the message to show and the
  // listing-failed flag set) when the bridge cannot list them.
  bool Start(const std::function<std::vector<BridgeClient::Database>(const std::string& url)>& listDatabases);
  // "Direct" with exactly one database: OK at once, without the user.
  bool ConfirmsAtOnce() const { return direct_ && databases_.size() == 1; }

  // OK: none when accepted (the profile written), else the message to show.
  std::optional<std::string> Confirm(int databaseIndex, const std::string& user, const std::string& password,
                                     bool remember);

  const std::vector<BridgeClient::Database>& Databases() const { return databases_; }
  // Shown when the dialog opens.
  const std::string& InitialUser() const { return initialUser_; }
  const std::string& InitialPassword() const { return initialPassword_; }
  int InitialSelection() const { return databases_.size() == 1 ? 0 : -1; }
  bool RememberPassword() const { return remember_; }
  const std::string& ErrorMessage() const { return errorMessage_; }
  bool ListingFailed() const { return listingFailed_; }

  // Results after OK.
  const std::string& UserName() const { return user_; }
  const std::string& Password() const { return password_; }
  const std::string& DatabaseName() const { return databaseName_; }
  const std::string& DatabaseId() const { return databaseId_; }

 private:
  Profile& profile_;
  std::string url_;
  std::optional<std::string> handedOverPassword_;
  bool direct_ = false;
  bool remember_ = false;
  bool listingFailed_ = false;
  std::string errorMessage_;
  std::vector<BridgeClient::Database> databases_;
  std::string initialUser_;
  std::string initialPassword_;
  std::string user_;
  std::string password_;
  std::string databaseName_;
  std::string databaseId_;
};

}  // namespace quel::enterprise
