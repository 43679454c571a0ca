#pragma once
// What a merged task needs beside itself, copied from the plan it comes
// from into the plan it goes to: calendars by name, resources by ID (their
// calendars found by name), each only when the receiving plan lacks it.
#include <cstdint>
#include <set>
#include <string>

namespace quel {

class CBrenmoDoc;

// `only`: the names (IDs) to copy when present; null for all.
void CopyMissingCalendars(CBrenmoDoc& target, const CBrenmoDoc& source, const std::set<std::string>* only);
void CopyMissingResources(CBrenmoDoc& target, const CBrenmoDoc& source, const std::set<std::string>* only);

// The file's modification, in seconds since 1970; 0 when it has none.
std::int64_t MergeFileSeconds(const std::string& file);

}  // namespace quel
