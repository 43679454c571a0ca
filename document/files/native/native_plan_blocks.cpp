/*
 * Moves a plan file's archive past two blocks, returning the offsets of the first and discarding
 * the contents of the second.
 */
#include "document/files/native/native_plan_blocks.h"

#include <cstddef>
#include <cstdint>

#include "core/text_format.h"

namespace quel {

namespace {

// Each width's highest value announces the next wider one: the bytes FF 2C 01 give 300. FFFE marks
// wide text, and the length then starts again from a single byte.
std::uint64_t ReadLengthPrefix(CArchive& archive) {
  std::uint8_t byteLength = archive.ReadUInt8();
  if (byteLength < 0xFF) return byteLength;
  std::uint16_t wordLength = archive.ReadUInt16();
  if (wordLength == 0xFFFE) {
    byteLength = archive.ReadUInt8();
    if (byteLength < 0xFF) return byteLength;
    wordLength = archive.ReadUInt16();
  }
  if (wordLength < 0xFFFF) return wordLength;
  const std::uint32_t dwordLength = archive.ReadUInt32();
  if (dwordLength < 0xFFFFFFFFu) return dwordLength;
  return archive.ReadUInt64();
}

}  // namespace

PlanOffsetsTable ReadPlanOffsetsTable(CArchive& archive) {
  PlanOffsetsTable offsets{};
  for (std::int32_t& offset : offsets) offset = archive.ReadInt32();
  return offsets;
}

void SkipMacroBlock(CArchive& archive) {
  const std::uint64_t length = ReadLengthPrefix(archive);
  // Compared in 64 bits before the cast below, which could cut a huge length down to a plausible
  // one.
  if (length > archive.Remaining())
    throw CArchiveException(CArchiveException::endOfFile, archive.GetFileName(),
                            Format("Unexpected end of \"%s\": a macro block of %u bytes", archive.GetFileName(),
                                   length));
  archive.Skip(static_cast<std::size_t>(length));
}

}  // namespace quel
