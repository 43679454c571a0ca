#pragma once
// The one way to a user-visible text: the string table, by number.
#include <cstdint>
#include <filesystem>
#include <string>

namespace quel {

// The text of a string-table number; empty when the number has no text.
std::string LoadResString(unsigned int number);

// A language overlay replaces texts of the built-in table. Its file has the
// table's own form (number TAB text, with \n \r \t \\ escapes). A text whose
// placeholders differ in kind or order from the built-in text is refused, so a
// translation can never make a format read the wrong argument.
// Returns false with a message naming the file and line when the file cannot
// be used; the previous overlay then stays in force.
bool LoadStringOverlay(const std::filesystem::path& file, std::string& error);
void ClearStringOverlay();
// Moves on whenever the overlay is replaced or cleared: readers that keep
// texts they use at every call (unit letters, say) load them again then.
std::uint64_t StringTableRevision();

}  // namespace quel
