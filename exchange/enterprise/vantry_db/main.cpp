// vantry-db: makes enterprise database installations, loads XER files into
// them and adds their users.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"

namespace {

int Usage() {
  std::cerr << "usage: vantry-db install <folder> [--configure [--profile <name>]]\n"
               "       vantry-db load <file.xer> <database> [--code-page <number>] [--configure [--profile <name>]]\n"
               "       vantry-db add-user <database> <user> [--password-file <file>]\n"
               "         (without a file the password is the first line of standard input)\n";
  return 2;
}

// The first line of a stream, without its line end.
std::string FirstLine(std::istream& in) {
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Takes "--configure [--profile <name>]" off the end of the arguments.
bool TakeConfigure(std::vector<std::string>& args, std::optional<std::string>& profile) {
  std::string name;
  if (args.size() >= 3 && args[args.size() - 2] == "--profile") {
    name = args.back();
    args.resize(args.size() - 2);
    if (args.empty() || args.back() != "--configure") return false;
  }
  if (!args.empty() && args.back() == "--configure") {
    args.pop_back();
    profile = name;
  }
  return true;
}

void Configure(const std::filesystem::path& database, const std::optional<std::string>& profile) {
  if (!profile) return;
  const auto result = quel::enterprise::ConfigureInstallation(database, *profile);
  std::cout << "Database " << result.databaseId << " offered by " << result.bootstrapFile.string()
            << "; connection settings written under " << result.settingsKey << "\n";
}

int Install(std::vector<std::string> args) {
  std::optional<std::string> profile;
  if (!TakeConfigure(args, profile) || args.size() != 1) return Usage();
  const auto database = quel::enterprise::InstallVantry(args[0]);
  std::cout << "Installed " << database.string() << "\n";
  Configure(database, profile);
  return 0;
}

int Load(std::vector<std::string> args) {
  std::optional<std::string> profile;
  if (!TakeConfigure(args, profile) || (args.size() != 2 && args.size() != 4)) return Usage();
  quel::enterprise::XerLoadOptions options;
  if (args.size() == 4) {
    const std::string& number = args[3];
    if (args[2] != "--code-page" ||
        std::from_chars(number.data(), number.data() + number.size(), options.codePage).ec != std::errc())
      return Usage();
  }
  auto connection = quel::enterprise::OpenTargetDatabase(args[1]);
  const auto report = quel::enterprise::LoadXerIntoDatabase(args[0], *connection, options);
  for (const auto& table : report.tables) {
    std::cout << table.name << ": " << table.rows << " rows";
    if (!table.skippedColumns.empty()) std::cout << " (" << table.skippedColumns.size() << " columns not kept)";
    std::cout << "\n";
  }
  connection.reset();
  Configure(args[1], profile);
  return 0;
}

int AddUser(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 4) return Usage();
  std::string password;
  if (args.size() == 4) {
    if (args[2] != "--password-file") return Usage();
    std::ifstream in(args[3], std::ios::binary);
    if (!in) {
      std::cerr << "vantry-db: cannot read " << args[3] << "\n";
      return 1;
    }
    password = FirstLine(in);
  } else {
    password = FirstLine(std::cin);
  }
  auto connection = quel::enterprise::OpenTargetDatabase(args[0]);
  quel::enterprise::AddDatabaseUser(*connection, args[1], password);
  std::fill(password.begin(), password.end(), '\0');
  std::cout << "User " << args[1] << " added\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    if (command == "install") return Install(args);
    if (command == "load") return Load(args);
    if (command == "add-user") return AddUser(args);
  } catch (const std::exception& error) {
    std::cerr << "vantry-db: " << error.what() << "\n";
    return 1;
  }
  return Usage();
}
