/*
 * Converts a link between its struct and its 48-byte record, and between the struct and the same
 * record as twelve 32-bit words. One field-by-field writer and one field-by-field reader hold the
 * layout; the other functions wrap them, so a changed offset must be changed in both.
 */
#include "model/records/link_record.h"

#include "model/records/record_bytes.h"

namespace quel {

using record_bytes::BytesToWords;
using record_bytes::GetDouble;
using record_bytes::GetInt16;
using record_bytes::GetInt32;
using record_bytes::PutDouble;
using record_bytes::PutInt16;
using record_bytes::PutInt32;
using record_bytes::WordsToBytes;

// The reserved fields are written too, so a link read from a record keeps them when written back.
void WriteLinkRecord(const CLink& link, std::span<std::uint8_t, kLinkRecordSize> out) {
  PutInt32(out, 0, link.Lag);
  PutInt32(out, 4, link.Task);
  PutInt32(out, 8, link.Kind);
  PutInt32(out, 12, link.EndIgnored);
  // Eight bytes wide, filling 16 to 23, so the next field starts at 24.
  PutDouble(out, 16, link.LagPercent);
  PutInt32(out, 24, link.LagCalendar);
  PutInt32(out, 28, link.Reserved28);
  PutInt32(out, 32, link.RelativeFloat);
  out[36] = link.Category;
  out[37] = link.LagType;
  PutInt16(out, 38, link.Ignore);
  PutInt32(out, 40, link.Reserved40);
  PutInt32(out, 44, link.Reserved44);
}

LinkRecordBytes WriteLinkRecord(const CLink& link) {
  LinkRecordBytes bytes{};
  WriteLinkRecord(link, std::span<std::uint8_t, kLinkRecordSize>(bytes));
  return bytes;
}

CLink ReadLinkRecord(std::span<const std::uint8_t, kLinkRecordSize> in) {
  CLink link;
  link.Lag = GetInt32(in, 0);
  link.Task = GetInt32(in, 4);
  link.Kind = GetInt32(in, 8);
  link.EndIgnored = GetInt32(in, 12);
  link.LagPercent = GetDouble(in, 16);
  link.LagCalendar = GetInt32(in, 24);
  link.Reserved28 = GetInt32(in, 28);
  link.RelativeFloat = GetInt32(in, 32);
  link.Category = in[36];
  link.LagType = in[37];
  link.Ignore = GetInt16(in, 38);
  link.Reserved40 = GetInt32(in, 40);
  link.Reserved44 = GetInt32(in, 44);
  return link;
}

bool ReadLinkRecord(std::span<const std::uint8_t> bytes, CLink& link) {
  // Must come before first(), which requires at least 48 bytes; of a longer span, only the first
  // 48 are read.
  if (bytes.size() < kLinkRecordSize) return false;
  link = ReadLinkRecord(bytes.first<kLinkRecordSize>());
  return true;
}

// Goes through the byte form, as Category, LagType and Ignore (bytes 36 to 39) share one word.
LinkRecordWords LinkToWords(const CLink& link) {
  const LinkRecordBytes bytes = WriteLinkRecord(link);
  LinkRecordWords words{};
  BytesToWords<kLinkRecordWords>(bytes, words);
  return words;
}

CLink LinkFromWords(const LinkRecordWords& words) {
  LinkRecordBytes bytes{};
  WordsToBytes<kLinkRecordWords>(words, bytes);
  return ReadLinkRecord(std::span<const std::uint8_t, kLinkRecordSize>(bytes));
}

}  // namespace quel
