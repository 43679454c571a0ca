/*
 * Converts an assignment to and from its 96-byte record one field at a time, so the stored layout
 * rests on the offsets written here and not on the struct in memory. The writer and the reader
 * list the same offsets and must be changed together. The word forms go through the byte form, so
 * they follow that pair without offsets of their own.
 */
#include "model/records/assignment_record.h"

#include "model/records/record_bytes.h"

namespace quel {

using record_bytes::BytesToWords;
using record_bytes::GetDouble;
using record_bytes::GetInt32;
using record_bytes::PutDouble;
using record_bytes::PutInt32;
using record_bytes::WordsToBytes;

void WriteAssignmentRecord(const CAssignment& a, std::span<std::uint8_t, kAssignmentRecordSize> out) {
  PutInt32(out, 0, a.Resource);
  PutInt32(out, 4, a.Risk);
  PutDouble(out, 8, a.Amount);
  PutDouble(out, 16, a.Budget);
  PutDouble(out, 24, a.Remaining);
  PutDouble(out, 32, a.Earned);
  PutDouble(out, 40, a.Actual);
  PutInt32(out, 48, a.Loading);
  // Reserved fields are carried like the others, so a record that is read and written again keeps
  // them.
  PutInt32(out, 52, a.Reserved52);
  PutDouble(out, 56, a.Reserved56);
  PutDouble(out, 64, a.BudgetCost);
  PutDouble(out, 72, a.RemainingCost);
  PutDouble(out, 80, a.EarnedCost);
  PutDouble(out, 88, a.ActualCost);
}

AssignmentRecordBytes WriteAssignmentRecord(const CAssignment& assignment) {
  AssignmentRecordBytes bytes{};
  WriteAssignmentRecord(assignment, std::span<std::uint8_t, kAssignmentRecordSize>(bytes));
  return bytes;
}

// Values are taken as stored, with no range check on Resource, Risk or Loading.
CAssignment ReadAssignmentRecord(std::span<const std::uint8_t, kAssignmentRecordSize> in) {
  CAssignment a;
  a.Resource = GetInt32(in, 0);
  a.Risk = GetInt32(in, 4);
  a.Amount = GetDouble(in, 8);
  a.Budget = GetDouble(in, 16);
  a.Remaining = GetDouble(in, 24);
  a.Earned = GetDouble(in, 32);
  a.Actual = GetDouble(in, 40);
  a.Loading = GetInt32(in, 48);
  a.Reserved52 = GetInt32(in, 52);
  a.Reserved56 = GetDouble(in, 56);
  a.BudgetCost = GetDouble(in, 64);
  a.RemainingCost = GetDouble(in, 72);
  a.EarnedCost = GetDouble(in, 80);
  a.ActualCost = GetDouble(in, 88);
  return a;
}

bool ReadAssignmentRecord(std::span<const std::uint8_t> bytes, CAssignment& assignment) {
  // Longer input is accepted and only its first 96 bytes are read; first<kAssignmentRecordSize>
  // below needs at least that many.
  if (bytes.size() < kAssignmentRecordSize) return false;
  assignment = ReadAssignmentRecord(bytes.first<kAssignmentRecordSize>());
  return true;
}

AssignmentRecordWords AssignmentToWords(const CAssignment& assignment) {
  // The 96 bytes become 24 words of 4 bytes each.
  const AssignmentRecordBytes bytes = WriteAssignmentRecord(assignment);
  AssignmentRecordWords words{};
  BytesToWords<kAssignmentRecordWords>(bytes, words);
  return words;
}

CAssignment AssignmentFromWords(const AssignmentRecordWords& words) {
  AssignmentRecordBytes bytes{};
  WordsToBytes<kAssignmentRecordWords>(words, bytes);
  return ReadAssignmentRecord(std::span<const std::uint8_t, kAssignmentRecordSize>(bytes));
}

}  // namespace quel
