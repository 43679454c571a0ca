#include "exchange/enterprise/dialogs/vantry_login.h"

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/hex_text.h"
#include "core/text_format.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "platform/automation/result_text.h"
#include "platform/profile/profile.h"
#include "platform/text/scrambled_text.h"

namespace quel::enterprise {

std::string StoredPasswordText(const std::string& password) {
  const std::u16string units = ToUtf16(ScrambleText(password));
  std::vector<std::uint8_t> bytes;
  for (char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return BytesToHexText(bytes.data(), bytes.size());
}

std::string ReadStoredPassword(const std::string& stored) {
  std::vector<std::uint8_t> bytes;
  int count = 0;
  if (!HexTextToBytes(stored, bytes, count)) return stored;
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  std::string password;
  if (!UnscrambleText(ToUtf8(units), password)) return {};
  return password;
}

VantryLoginModel::VantryLoginModel(Profile& profile, std::string url, std::optional<std::string> handedOverPassword)
    : profile_(profile), url_(std::move(url)), handedOverPassword_(std::move(handedOverPassword)) {
  remember_ = profile_.GetProfileInt(kVantrySection, "RememberVantryPassword", 0) != 0;
}

bool VantryLoginModel::Start(
    const std::function<std::vector<BridgeClient::Database>(const std::string& url)>& listDatabases) {
  direct_ = profile_.GetProfileInt(kVantrySection, "Direct", 0) != 0;
  initialUser_ = profile_.GetProfileString(kVantrySection, "LastVantryUser", "admin");
  const std::string stored = ReadStoredPassword(profile_.GetProfileString(kVantrySection, "LastVantryPassword", ""));
  // A start from outside brings its own password; the remembered one only
  // stands in when it brought none.
  if (direct_ && handedOverPassword_)
    initialPassword_ = *handedOverPassword_;
  else if (remember_ || direct_)
    initialPassword_ = stored;
  try {
    databases_ = listDatabases(url_);
  } catch (const BridgeError& error) {
    errorMessage_ = Format(LoadResString(kStrVantryDatabaseListFailed), url_, static_cast<unsigned long>(static_cast<std::uint32_t>(error.hresult)),
                           ResultCodeMeaning(error.hresult), error.source, error.description);
    listingFailed_ = true;
    return false;
  }
  return true;
}

std::optional<std::string> VantryLoginModel::Confirm(int databaseIndex, const std::string& user,
                                                     const std::string& password, bool remember) {
  if (databaseIndex < 0 || databaseIndex >= static_cast<int>(databases_.size()))
    return LoadResString(kStrVantrySelectDatabase);
  const BridgeClient::Database& database = databases_[static_cast<std::size_t>(databaseIndex)];
  user_ = user;
  password_ = password;
  databaseName_ = MakeUpper(database.name);
  databaseId_ = database.id;
  const bool direct = profile_.GetProfileInt(kVantrySection, "Direct", 0) != 0;
  const std::string last = MakeUpper(profile_.GetProfileString(kVantrySection, "LastVantryDB", ""));
  ProfileWriteBatch batch(&profile_);
  if (last != databaseName_) {
    if (!direct) profile_.WriteProfileString(kVantrySection, "LastProj", "");
    profile_.WriteProfileString(kVantrySection, "LastPortfolioProj", "");
    profile_.WriteProfileString(kVantrySection, "LastPortfolioId", "");
  }
  profile_.WriteProfileInt(kVantrySection, "RememberVantryPassword", remember ? 1 : 0);
  profile_.WriteProfileString(kVantrySection, "LastVantryUser", user_);
  // A password handed over from outside is never stored.
  const bool handedOver = direct && handedOverPassword_ && password_ == *handedOverPassword_;
  if (remember && !handedOver) {
    const std::string stored = StoredPasswordText(password_);
    profile_.WriteProfileString(kVantrySection, "LastVantryPassword", stored);
    if (profile_.GetProfileInt(kVantrySection, "AlwaysSavePassword", 0) != 0)
      profile_.WriteProfileString(kVantrySection, "LastVantryPassword2", stored);
  } else if (!remember) {
    // Unticking forgets the password (it stayed stored before).
    profile_.DeleteValue(kVantrySection, "LastVantryPassword");
    profile_.DeleteValue(kVantrySection, "LastVantryPassword2");
  }
  profile_.WriteProfileString(kVantrySection, "LastVantryDB", databaseName_);
  return std::nullopt;
}

}  // namespace quel::enterprise
