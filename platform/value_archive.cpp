/*
 * Exchanges typed values with a stream as texts, the stream's direction deciding whether a call
 * writes or reads. Plain values go through SerializeString straight to the stream; section values
 * go through ExchangeElement to a list in memory, which BeginSection fills when loading and
 * EndSection writes when storing. Attach must come first, and section exchanges belong between
 * BeginSection and EndSection. The held lists outlive Attach, which lets a later save carry over
 * what an earlier load found. Stored view records and font texts are handled here as well.
 */
#include "platform/value_archive.h"

#include <stdexcept>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr std::string_view kCheckMarker = "abcdef";

// Without an application context the message is dropped silently, so callers cannot count on the
// user having seen it.
void ShowMessage(const CArchive& archive, std::string text) {
  ApplicationContext* context = archive.GetContext();
  if (context == nullptr) return;
  PromptRequest request;
  request.text = std::move(text);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  request.defaultResult = PromptResult::Ok;
  context->Prompt().Ask(request);
}

// Taking long long keeps unsigned 16-bit values positive: 65535 is written as "65535", not "-1".
std::string IntegerText(long long value) { return Format("%d", value); }

}  // namespace

void CValueArchive::Attach(CArchive& archive) {
  archive_ = &archive;
  current_ = kNoSection;
  nextElement_ = 1;
  // Only the per-pass counts restart. held_ and heldByName_ are kept, so the next storing pass
  // matches its sections from the first of each name again.
  openedSinceAttach_.clear();
}

bool CValueArchive::IsStoring() const { return archive_ != nullptr && archive_->IsStoring(); }
bool CValueArchive::IsLoading() const { return archive_ != nullptr && archive_->IsLoading(); }

void CValueArchive::RequireArchive() const {
  if (archive_ == nullptr) throw std::logic_error("CValueArchive used before Attach");
}

void CValueArchive::SerializeString(std::string& value) {
  RequireArchive();
  if (archive_->IsStoring())
    archive_->WriteString(value);
  else
    value = archive_->ReadString();
}

void CValueArchive::SerializeInt(int& value) {
  // Before Attach both direction tests are false, and SerializeString then throws
  // std::logic_error.
  std::string text = IsStoring() ? IntegerText(value) : std::string();
  SerializeString(text);
  if (IsLoading()) value = ParseIntPrefix(text);
}

void CValueArchive::SerializeLong(std::int32_t& value) { SerializeInt(value); }

void CValueArchive::SerializeWord(std::uint16_t& value) {
  std::string text = IsStoring() ? IntegerText(value) : std::string();
  SerializeString(text);
  // The mask wraps numbers that are too large: "65537" loads as 1.
  if (IsLoading()) value = static_cast<std::uint16_t>(ParseIntegerPrefix(text) & 0xFFFF);
}

void CValueArchive::SerializeDouble(double& value) {
  std::string text = IsStoring() ? FormatDouble(value) : std::string();
  SerializeString(text);
  if (IsLoading()) value = ParseDoublePrefix(text);
}

void CValueArchive::Checkpoint(std::string_view moduleName, int number) {
  RequireArchive();
  if (archive_->IsStoring()) {
    archive_->WriteString(kCheckMarker);
    return;
  }
  // The text is consumed whether it matches or not, so loading goes on with the one after it.
  if (archive_->ReadString() == kCheckMarker) return;
  ReportCheckFailure(moduleName, number);
}

void CValueArchive::ReportCheckFailure(std::string_view moduleName, int number) {
  RequireArchive();
  // The stream does the counting, so several CValueArchive objects on one stream still show a
  // single message.
  if (archive_->NoteCheckFailure() == 1)
    ShowMessage(*archive_, Format(LoadResString(kStrCheckFailed), moduleName, number));
}

bool CValueArchive::BeginSection(std::string_view name) {
  RequireArchive();
  // Element 0 is the section's name, so values start at 1.
  nextElement_ = 1;
  if (archive_->IsStoring()) {
    // The count before the increment is the index among sections of this name: the second opening
    // in a pass gets 1 and takes found->second[1] if two are held, else a new section is made.
    const std::size_t occurrence = openedSinceAttach_[std::string(name)]++;
    const auto found = heldByName_.find(name);
    if (found != heldByName_.end() && occurrence < found->second.size()) {
      current_ = found->second[occurrence];
      return true;
    }
    held_.push_back(Section{std::string(name)});
    // An index, not a pointer, because held_ may reallocate as it grows.
    current_ = held_.size() - 1;
    heldByName_[std::string(name)].push_back(current_);
    return true;
  }

  // Sections are read by position; the name in the file is not compared.
  Section section;
  lastSectionCut_ = false;
  try {
    const std::uint32_t count = archive_->ReadCount();
    // Texts are added one at a time, so those read before an exception survive it.
    for (std::uint32_t i = 0; i < count; ++i) section.push_back(archive_->ReadString());
  } catch (const CArchiveException&) {
    // A short section keeps what it holds; its missing values keep their defaults.
    lastSectionCut_ = true;
  }
  held_.push_back(std::move(section));
  current_ = held_.size() - 1;
  // Filed under the name found in the stream, as a later save looks it up by that. A section cut
  // before its first text has no name and is not filed.
  if (!held_[current_].empty()) heldByName_[held_[current_].front()].push_back(current_);
  return true;
}

void CValueArchive::EndSection() {
  RequireArchive();
  // Nothing of a section reaches the stream before this point, so a storing pass that leaves it
  // out loses the section.
  if (current_ != kNoSection && archive_->IsStoring()) archive_->WriteStringArray(held_[current_]);
  current_ = kNoSection;
}

bool CValueArchive::ExchangeElement(std::string& text) {
  RequireArchive();
  if (current_ == kNoSection) throw std::logic_error("CValueArchive section exchange outside a section");
  Section& section = held_[current_];
  // The position advances even when loading finds no element, so later calls stay aligned with
  // their own places.
  const std::size_t index = nextElement_++;
  if (archive_->IsStoring()) {
    // Overwriting in place keeps the tail: if the name and values 1, 2, 3 are held and two values
    // are stored, the 3 is still written.
    if (index < section.size())
      section[index] = text;
    else
      section.push_back(text);
    return true;
  }
  if (index >= section.size()) return false;
  text = section[index];
  return true;
}

bool CValueArchive::SectionString(std::string& value) { return ExchangeElement(value); }

bool CValueArchive::SectionInt(int& value) {
  std::string text = IsStoring() ? IntegerText(value) : std::string();
  if (!ExchangeElement(text)) return false;
  if (IsLoading()) value = ParseIntPrefix(text);
  return true;
}

bool CValueArchive::SectionLong(std::int32_t& value) { return SectionInt(value); }

bool CValueArchive::SectionDWord(std::uint32_t& value) {
  // Goes through the signed type: 0xFFFFFFFF is stored as "-1", and the mask on loading turns that
  // back into 0xFFFFFFFF.
  std::string text = IsStoring() ? IntegerText(static_cast<std::int32_t>(value)) : std::string();
  if (!ExchangeElement(text)) return false;
  if (IsLoading()) value = static_cast<std::uint32_t>(ParseIntegerPrefix(text) & 0xFFFFFFFF);
  return true;
}

bool CValueArchive::SectionByte(std::uint8_t& value) {
  std::string text = IsStoring() ? IntegerText(value) : std::string();
  if (!ExchangeElement(text)) return false;
  if (IsLoading()) value = static_cast<std::uint8_t>(ParseIntegerPrefix(text) & 0xFF);
  return true;
}

bool CValueArchive::SectionWord(std::uint16_t& value) {
  std::string text = IsStoring() ? IntegerText(value) : std::string();
  if (!ExchangeElement(text)) return false;
  if (IsLoading()) value = static_cast<std::uint16_t>(ParseIntegerPrefix(text) & 0xFFFF);
  return true;
}

bool CValueArchive::SectionUInt(std::uint32_t& value) {
  std::string text = IsStoring() ? Format("%u", value) : std::string();
  if (!ExchangeElement(text)) return false;
  if (IsLoading()) value = static_cast<std::uint32_t>(ParseIntegerPrefix(text) & 0xFFFFFFFF);
  return true;
}

bool CValueArchive::SectionInt64(std::int64_t& value) {
  std::string text = IsStoring() ? IntegerText(value) : std::string();
  if (!ExchangeElement(text)) return false;
  if (IsLoading()) value = ParseIntegerPrefix(text);
  return true;
}

bool CValueArchive::SectionDouble(double& value) {
  std::string text = IsStoring() ? FormatDouble(value) : std::string();
  if (!ExchangeElement(text)) return false;
  if (IsLoading()) value = ParseDoublePrefix(text);
  return true;
}

bool ReadViewClassRecord(CArchive& archive, StoredViewKind& kind) {
  int length = 0;
  return ReadViewClassRecord(archive, kind, length);
}

bool ReadViewClassRecord(CArchive& archive, StoredViewKind& kind, int& length) {
  CValueArchive values;
  values.Attach(archive);
  int code = 0;
  length = 0;
  values.SerializeInt(code);
  values.SerializeInt(length);
  // The sign is tested first, since the cast would turn -1 into a huge size. Checking before the
  // kind is judged also keeps the Skip below within the stream.
  if (length < 0 || static_cast<std::size_t>(length) > archive.Remaining())
    throw CArchiveException(length < 0 ? CArchiveException::badIndex : CArchiveException::endOfFile,
                            archive.GetFileName(),
                            Format("A stored view block at byte %u of \"%s\" claims %d bytes, but %u remain",
                                   archive.GetPosition(), archive.GetFileName(), length, archive.Remaining()));
  if (code >= 0 && code <= 3) {
    // The stream now stands at the first byte of the block, which is left for the caller to read.
    kind = static_cast<StoredViewKind>(code);
    return true;
  }
  ShowMessage(archive, LoadResString(kStrUnknownView));
  archive.Skip(static_cast<std::size_t>(length));
  return false;
}

std::string LogFontToText(const LOGFONT& font) {
  return Format("%d|%d|%d|%s|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|#", int{font.lfCharSet}, int{font.lfClipPrecision},
                font.lfEscapement, font.lfFaceName, font.lfHeight, int{font.lfItalic}, font.lfOrientation,
                int{font.lfOutPrecision}, int{font.lfPitchAndFamily}, int{font.lfQuality}, int{font.lfStrikeOut},
                int{font.lfUnderline}, font.lfWeight, font.lfWidth);
}

LOGFONT TextToLogFont(std::string_view text) {
  std::vector<std::string_view> fields;
  // Stops after 14 fields, so the closing '#' is never taken. "1|2" yields two fields, and the
  // resize below adds twelve empty ones, which read as 0 or an empty name.
  for (std::size_t start = 0; fields.size() < 14;) {
    const std::size_t bar = text.find('|', start);
    fields.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  fields.resize(14);
  // Keeps the low 8 bits, so "-1" becomes 255.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(ParseIntegerPrefix(fields[i]) & 0xFF); };
  const auto integer = [&](std::size_t i) { return static_cast<std::int32_t>(ParseIntPrefix(fields[i])); };
  LOGFONT font;
  font.lfCharSet = byte(0);
  font.lfClipPrecision = byte(1);
  font.lfEscapement = integer(2);
  font.lfFaceName = Utf16Left(fields[3], LOGFONT::kFaceNameMaxLength);
  font.lfHeight = integer(4);
  font.lfItalic = byte(5);
  font.lfOrientation = integer(6);
  font.lfOutPrecision = byte(7);
  font.lfPitchAndFamily = byte(8);
  font.lfQuality = byte(9);
  font.lfStrikeOut = byte(10);
  font.lfUnderline = byte(11);
  font.lfWeight = integer(12);
  font.lfWidth = integer(13);
  return font;
}

}  // namespace quel
