// vantry-db: makes enterprise database installations, loads XER files into
// them and adds their users.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/enterprise/export/global_preferences.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"

namespace {

// Returns the exit status, so a command can end with `return Usage()`: 2 stands for a wrong
// command line, 1 for a failure while working.
int Usage() {
  std::cerr << "usage: vantry-db install <folder> [--api-version <version>] [--configure [--profile <name>]]\n"
               "       vantry-db load <file.xer> <database> [--code-page <number>] [--eps <EPS/path>]\n"
               "                      [--hours-per-day <hours>]\n"
               "                      [--hours-per-week <hours>] [--calendar-time-periods 0|1]\n"
               "                      [--configure [--profile <name>]]\n"
               "       vantry-db add-user <database> <user> [--password-file <file>]\n"
               "  <database> is a SQLite file or postgresql://<host>:<port>/<database>?user=<name>;\n"
               "  a server's login password comes from --login-password-file <file>, else (load) the\n"
               "  first line of standard input. A new user's password comes from --password-file,\n"
               "  else the first line of standard input. Passwords are never arguments.\n";
  return 2;
}

// The first line of a stream, without its line end.
std::string FirstLine(std::istream& in) {
  std::string line;
  std::getline(in, line);
  // Files are opened in binary mode, so a line ending in CR LF still carries its CR here; left in
  // place, it would become part of the password. An empty stream gives an empty text.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The words of a command line: the plain ones in order, the options by name
// ("--configure" without a value, the others with one).
struct Arguments {
  std::vector<std::string> plain;
  std::map<std::string, std::string> options;
  bool Has(const std::string& name) const { return options.count(name) != 0; }
};

// Gives none for an option outside `allowed`, an option lacking its value, or "--profile" without
// "--configure". The words "a.xer PMDB.sqlite --eps A/B" give two plain words and the option
// "--eps" with the value "A/B". An option given twice keeps its last value.
std::optional<Arguments> SplitArguments(const std::vector<std::string>& words,
                                        const std::vector<std::string>& allowed) {
  Arguments result;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // word with a single dash counts as plain.
    if (word.rfind("--", 0) != 0) {
      result.plain.push_back(word);
      continue;
    }
    if (std::find(allowed.begin(), allowed.end(), word) == allowed.end()) return std::nullopt;
    if (word == "--configure") {
      // Indexing alone inserts the name with an empty value, which is enough for Has.
      result.options[word];
      continue;
    }
    if (i + 1 >= words.size()) return std::nullopt;
    // Takes the next word whatever it looks like, even one beginning with "--", and moves past it
    // so that it isn't read as a plain word.
    result.options[word] = words[++i];
  }
  if (result.Has("--profile") && !result.Has("--configure")) return std::nullopt;
  return result;
}

// A password from the file the option names, else from standard input when
// `fromInput`; nothing otherwise.
std::optional<std::string> Password(const Arguments& args, const std::string& option, bool fromInput) {
  // The file wins over standard input. An unreadable file throws, while an empty one gives an
  // empty password rather than none.
  if (const auto file = args.options.find(option); file != args.options.end()) {
    std::ifstream in(file->second, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file->second);
    return FirstLine(in);
  }
  if (fromInput) return FirstLine(std::cin);
  return std::nullopt;
}

// Hours as an option gives them: a number above 0 and at most 168.
std::optional<double> Hours(const std::string& text) {
  double hours = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), hours);
  // The whole text must be used up, so "8h" is refused. The range is written as a negated
  // condition so that NaN, for which each comparison is false, is refused too. 168 is the number
  // of hours in a week.
  if (read.ec != std::errc() || read.ptr != text.data() + text.size() || !(hours > 0 && hours <= 168))
    return std::nullopt;
  return hours;
}

void Forget(std::string& secret) { std::fill(secret.begin(), secret.end(), '\0'); }

void Configure(const Arguments& args, const std::filesystem::path& database) {
  // Callers may call this unconditionally; without the option it does nothing.
  if (!args.Has("--configure")) return;
  // A server target is refused before anything is configured.
  if (quel::enterprise::PostgresTargetOf(database.string()))
    throw std::runtime_error("--configure makes a SQLite database reachable; a server's database is entered in the "
                             "installation's bootstrap file");
  const auto profile = args.options.find("--profile");
  // Without "--profile" an empty name is passed on.
  const auto result = quel::enterprise::ConfigureInstallation(
      database, profile == args.options.end() ? std::string() : profile->second);
  std::cout << "Database " << result.databaseId << " offered by " << result.bootstrapFile.string()
            << "; connection settings written under " << result.settingsKey << "\n";
}

int Install(const std::vector<std::string>& words) {
  const auto args = SplitArguments(words, {"--configure", "--profile", "--api-version"});
  if (!args || args->plain.size() != 1) return Usage();
  // The installation comes first because the later steps build on it: the version is set in the
  // same folder, and Configure needs the database path returned here.
  const auto database = quel::enterprise::InstallVantry(args->plain[0]);
  std::cout << "Installed " << database.string() << "\n";
  if (const auto version = args->options.find("--api-version"); version != args->options.end()) {
    quel::enterprise::SetInterfaceVersion(args->plain[0], version->second);
    std::cout << "Enterprise interface version " << version->second << "\n";
  }
  Configure(*args, database);
  return 0;
}

// Checks the options before it opens the database, so a call ending in Usage has changed nothing.
// Then it loads the file, writes the preferences, prints the report, closes the connection and
// configures.
int Load(const std::vector<std::string>& words) {
  const auto args = SplitArguments(words, {"--code-page", "--eps", "--configure", "--profile", "--login-password-file",
                                           "--hours-per-day", "--hours-per-week", "--calendar-time-periods"});
  if (!args || args->plain.size() != 2) return Usage();
  quel::enterprise::XerLoadOptions options;
  if (const auto page = args->options.find("--code-page"); page != args->options.end()) {
    const std::string& number = page->second;
    if (std::from_chars(number.data(), number.data() + number.size(), options.codePage).ec != std::errc())
      return Usage();
  }
  if (const auto eps = args->options.find("--eps"); eps != args->options.end()) options.epsPath = eps->second;
  quel::enterprise::GlobalPreferenceChanges preferences;
  // Pairs each option with the member it fills, so both share one parse and one range check. An
  // option not given leaves its member unset.
  for (const auto& [option, value] :
       {std::pair{"--hours-per-day", &preferences.hoursPerDay}, std::pair{"--hours-per-week", &preferences.hoursPerWeek}}) {
    const auto found = args->options.find(option);
    if (found == args->options.end()) continue;
    const std::optional<double> hours = Hours(found->second);
    if (!hours) return Usage();
    *value = hours;
  }
  if (const auto flag = args->options.find("--calendar-time-periods"); flag != args->options.end()) {
    if (flag->second != "0" && flag->second != "1") return Usage();
    preferences.useCalendarTimePeriods = flag->second == "1";
  }
  const std::string& target = args->plain[1];
  std::string login;
  // Only a server target asks for a password; for a SQLite file standard input is not read.
  if (quel::enterprise::PostgresTargetOf(target)) login = Password(*args, "--login-password-file", true).value_or("");
  auto connection = quel::enterprise::OpenTargetDatabase(target, login);
  Forget(login);
  const auto report = quel::enterprise::LoadXerIntoDatabase(args->plain[0], *connection, options);
  // Written over the load's connection and after it, and only if at least one preference was set.
  if (preferences.hoursPerDay || preferences.hoursPerWeek || preferences.useCalendarTimePeriods)
    quel::enterprise::WriteGlobalPreferences(*connection, preferences);
  for (const auto& table : report.tables) {
    std::cout << table.name << ": " << table.rows << " rows";
    if (!table.skippedColumns.empty()) std::cout << " (" << table.skippedColumns.size() << " columns not kept)";
    std::cout << "\n";
  }
  // Closes the database before Configure works on the same target, so this connection is not still
  // open beside it.
  connection.reset();
  Configure(*args, target);
  return 0;
}

// Up to two passwords are in play: the login's, needed only for a server, and the new user's. An
// error in getting either ends the command before the database is opened.
int AddUser(const std::vector<std::string>& words) {
  const auto args = SplitArguments(words, {"--password-file", "--login-password-file"});
  if (!args || args->plain.size() != 2) return Usage();
  const std::string& target = args->plain[0];
  std::string login;
  if (quel::enterprise::PostgresTargetOf(target)) {
    // Standard input holds the new user's password: the login's needs a file.
    const auto password = Password(*args, "--login-password-file", false);
    // Only a missing option gives none here; an unreadable file has already thrown inside
    // Password.
    if (!password) throw std::runtime_error("a server's database needs --login-password-file");
    login = *password;
  }
  // With standard input allowed Password always returns a text, so the fallback is just a
  // formality.
  std::string password = Password(*args, "--password-file", true).value_or("");
  auto connection = quel::enterprise::OpenTargetDatabase(target, login);
  Forget(login);
  quel::enterprise::AddDatabaseUser(*connection, args->plain[1], password);
  Forget(password);
  std::cout << "User " << args->plain[1] << " added\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  // Needs the argument count test above: with fewer than two arguments the start of this range
  // would lie past its end.
  const std::vector<std::string> args(argv + 2, argv + argc);
  // The commands report trouble by throwing; here it becomes one line on the error stream and
  // status 1. An unknown command falls through to the usage text.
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
