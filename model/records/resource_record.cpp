/*
 * Converts sub-resource entries to and from a fixed 24-byte form and deletes entries from a
 * resource's list. The writer and the fixed-size reader use the same offsets, so a layout change
 * must be made in both; the reader for spans of any length checks the size and then delegates.
 */
#include "model/records/resource_record.h"

#include "model/records/record_bytes.h"

namespace quel {

using record_bytes::GetDouble;
using record_bytes::GetInt32;
using record_bytes::PutDouble;
using record_bytes::PutInt32;

SubResourceEntryBytes WriteSubResourceEntry(const CSubResourceEntry& entry) {
  SubResourceEntryBytes out{};
  PutInt32(out, 0, entry.Resource);
  PutInt32(out, 4, entry.Reserved4);
  PutDouble(out, 8, entry.Amount);
  PutInt32(out, 16, entry.Code);
  PutInt32(out, 20, entry.Reserved20);
  return out;
}

CSubResourceEntry ReadSubResourceEntry(std::span<const std::uint8_t, kSubResourceEntrySize> in) {
  CSubResourceEntry entry;
  entry.Resource = GetInt32(in, 0);
  entry.Reserved4 = GetInt32(in, 4);
  entry.Amount = GetDouble(in, 8);
  entry.Code = GetInt32(in, 16);
  entry.Reserved20 = GetInt32(in, 20);
  return entry;
}

// Bytes after the first 24 are ignored, so a longer buffer is accepted.
bool ReadSubResourceEntry(std::span<const std::uint8_t> bytes, CSubResourceEntry& entry) {
  if (bytes.size() < kSubResourceEntrySize) return false;
  entry = ReadSubResourceEntry(bytes.first<kSubResourceEntrySize>());
  return true;
}

bool CResource::RemoveSubResource(int i) {
  if (i < 0 || i >= SubResourceCount()) return false;
  SubResources.erase(SubResources.begin() + i);
  // erase keeps the vector's capacity; swapping with a temporary lets the old buffer go.
  if (SubResources.empty()) std::vector<CSubResourceEntry>().swap(SubResources);
  return true;
}

}  // namespace quel
