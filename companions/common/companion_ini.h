#pragma once
// The companions' reader of initialisation-file values. A companion finds
// the program's settings through the program folder's "quellarion.ini":
// its RegPath/WorkingKey names the program's profile key. Reads take the
// user's copy of the file first, then the installed one; writes go to the
// user's copy only (the program folder is read-only once installed).
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class IPrompt;

// The most characters a value read comes back with (the rest is cut).
inline constexpr int kIniValueMaxLength = 254;

// The program folder a companion in `companionFolder` belongs to: the folder
// itself, or the folder above for a companion in "RiskRegister/".
std::filesystem::path CompanionProgramFolder(const std::filesystem::path& companionFolder);

// The user's copy of the installed file: its name in the user's
// configuration folder of the company ("Quellarion.ini" in any case is
// "quellarion.ini").
std::filesystem::path UserIniCopy(const std::filesystem::path& installedFile);

// The value, cut to 254 characters; the default when it is missing or empty.
std::string ReadIni(std::string_view section, std::string_view key, const std::filesystem::path& file,
                    std::string_view defaultValue);
// Writes the value into the user's copy of the file (creating file, section
// and key). True even when the write fails, as callers never test it; the
// failure leaves the old file whole.
bool WriteIni(std::string_view section, std::string_view key, std::string_view value,
              const std::filesystem::path& file);

// "SOFTWARE\Quellarion Software\" + the WorkingKey of the program folder's
// initialisation file; without one, the warning "No working key in
// 'Quellarion.ini' file." and "".
std::string GetRegPath(const std::filesystem::path& programFolder, IPrompt& prompt);

}  // namespace quel
