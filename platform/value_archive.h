#pragma once
// The value archive: how the serialisers of native files exchange values with
// a byte stream, in either direction through the same code. Every value is
// stored as one archive text: integers in decimal, reals with six decimals
// after a point (never the user's decimal symbol), texts as themselves.
//
// Tagged sections let a stored group of settings grow between program
// versions: a section is one list of texts (its name, then the values in the
// order they are exchanged). A reader that asks for more values than a file
// holds keeps its own defaults; values it does not ask for are ignored. A
// loaded section's extra values (written by a newer program) are written back
// unchanged when the same archive saves the file again.
//
// Check markers ("abcdef") between parts of a file tell a loader that it has
// lost its place. A wrong marker is reported once per stream, through the
// prompt of the stream's application context, and loading goes on.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"
#include "platform/log_font.h"

namespace quel {

class CValueArchive {
 public:
  CValueArchive() = default;
  CValueArchive(const CValueArchive&) = delete;
  CValueArchive& operator=(const CValueArchive&) = delete;

  // Binds the stream for one file and takes its direction. Sections held
  // from an earlier file (a plan loaded before it is saved) stay.
  void Attach(CArchive& archive);
  CArchive* GetArchive() const { return archive_; }
  bool IsStoring() const;
  bool IsLoading() const;

  // Plain exchanges: one archive text each, written or read at once. A
  // stream that ends early throws CArchiveException out of these.
  void SerializeInt(int& value);
  // The same as SerializeInt, for the program's other 32-bit integer type.
  void SerializeLong(std::int32_t& value);
  // A 16-bit value; loading keeps the low 16 bits of the number read.
  void SerializeWord(std::uint16_t& value);
  void SerializeString(std::string& value);
  void SerializeDouble(double& value);

  // Storing writes the marker; loading reads a text and, when it is not the
  // marker, reports "Check failed whilst loading in file <moduleName>, line
  // <number>" (the first failure of the stream only) and goes on.
  void Checkpoint(std::string_view moduleName, int number);
  // Reports a section found unusable while loading as a failed check at
  // that place (the first failure of the stream only).
  void ReportCheckFailure(std::string_view moduleName, int number);

  // Opens a tagged section. Storing: the n-th section of a name opened since
  // Attach takes the n-th section of that name this archive holds (read from
  // the file being re-saved), or a new one. Loading: reads the next section
  // of the stream, whatever its name; a stream that ends inside it leaves the
  // values read so far. Returns true.
  bool BeginSection(std::string_view name);
  // Storing writes the section; both directions close it.
  void EndSection();

  // The next element of the open section. Storing sets it and returns true;
  // loading returns false and leaves the variable unchanged when the section
  // holds no such element. A text that holds no number reads as 0.
  bool SectionString(std::string& value);
  bool SectionInt(int& value);
  bool SectionLong(std::int32_t& value);
  // "%d" of the value's 32 bits; the program's unsigned 32-bit flag words.
  bool SectionDWord(std::uint32_t& value);
  // Loading keeps the low 8 bits: "300" reads as 44.
  bool SectionByte(std::uint8_t& value);
  bool SectionWord(std::uint16_t& value);
  // "%u" of the value.
  bool SectionUInt(std::uint32_t& value);
  bool SectionInt64(std::int64_t& value);
  bool SectionDouble(double& value);

  // Loading: true when the stream ended inside the section opened last, so
  // that readers which must not go on with defaults can refuse the stream.
  bool LastSectionCut() const { return lastSectionCut_; }

 private:
  using Section = std::vector<std::string>;

  // The element text of a section exchange: storing sets it from `text`,
  // loading gives it back in `text`. False when loading finds no element.
  bool ExchangeElement(std::string& text);
  void RequireArchive() const;

  CArchive* archive_ = nullptr;
  std::vector<Section> held_;
  // Held sections by name, in the order they were made.
  std::map<std::string, std::vector<std::size_t>, std::less<>> heldByName_;
  // How many sections of each name this storing pass has opened.
  std::map<std::string, std::size_t, std::less<>> openedSinceAttach_;
  static constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
  std::size_t current_ = kNoSection;
  std::size_t nextElement_ = 1;
  bool lastSectionCut_ = false;
};

// The view classes of a stored view block.
enum class StoredViewKind { Barchart = 0, ResourceGraph = 1, ResourceSheet = 2, Pert = 3 };

// Reads the record at the head of a stored view block: the view kind and the
// byte length of the block, as two integer texts. A known kind gives true.
// Any other kind shows "A view is being retrieved that is unknown. It will be
// ignored." through the stream's application context, passes over the block
// and gives false. A negative or overlong block length throws
// CArchiveException.
bool ReadViewClassRecord(CArchive& archive, StoredViewKind& kind);
// The same, giving the byte length of the block too; a length that is
// negative or runs past the stream throws CArchiveException for every kind.
bool ReadViewClassRecord(CArchive& archive, StoredViewKind& kind, int& length);

// A font as text: 14 fields, each followed by '|', then '#', in this order:
// character set, clip precision, escapement, face name, height, italic,
// orientation, output precision, pitch and family, quality, strike-out,
// underline, weight, width.
std::string LogFontToText(const LOGFONT& font);
// The font of such a text: fields taken by position (missing ones 0 or
// empty), numbers by decimal conversion, anything after field 13 ignored.
LOGFONT TextToLogFont(std::string_view text);

}  // namespace quel
