#pragma once
// Writes a business-objects document as the enterprise interface's XML
// exporter lays it out: UTF-16 (little-endian, with its byte-order mark),
// one element a line indented by one blank a level (up to 32), a value's "&", "<",
// ">", '"' and carriage return as references. The file appears complete
// under its name or not at all. Exports write hundreds of thousands of
// values, so the text goes straight into UTF-16 bytes, buffered.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quel::enterprise {

// An element's tags in the file's UTF-16, made once for the many values an
// export writes under the same name. The name is ASCII markup.
class BusinessObjectTag {
 public:
  explicit BusinessObjectTag(std::string_view name);
  std::string_view Name() const { return name_; }

 private:
  friend class BusinessObjectWriter;
  std::string name_;
  // "<name>" and "</name>" with the line's end, two bytes a unit, each
  // followed by room to copy it in blocks.
  std::string start_;
  std::string end_;
  std::size_t startBytes_ = 0;
  std::size_t endBytes_ = 0;
};

class BusinessObjectWriter {
 public:
  // Begins the document with its root "BusinessObjects"; throws
  // ExportFileError when the file cannot be begun.
  explicit BusinessObjectWriter(const std::filesystem::path& target);
  // A writer not finished leaves no file behind.
  ~BusinessObjectWriter();
  BusinessObjectWriter(const BusinessObjectWriter&) = delete;
  BusinessObjectWriter& operator=(const BusinessObjectWriter&) = delete;

  void Start(std::string_view name);
  void End();
  // An element holding the value; throws ExportError for a value that is
  // no UTF-8 text.
  void Field(std::string_view name, std::string_view value);
  void Field(const BusinessObjectTag& tag, std::string_view value);
  // Ends the root, writes the rest and puts the file under its name.
  void Finish();

 private:
  [[noreturn]] void Fail() const;
  void CloseStartTag();
  void Indent();
  std::size_t IndentBytes() const;
  // The indent into `out`; the end of it.
  char* PutIndent(char* out) const;
  // ASCII text as it stands (names, tags, references).
  void Markup(std::string_view text);
  void Text(std::string_view text);
  // A value between its tags: its plain ASCII part as one piece, the rest
  // (references, other characters) unit by unit.
  void Value(std::string_view value);
  void Unit(char16_t unit);
  // So many bytes of the buffer to write into, after writing out what is
  // in it when they would not fit.
  char* Room(std::size_t bytes) {
    if (used_ + bytes > capacity_) return RoomAfterWriteOut(bytes);
    char* room = buffer_.get() + used_;
    used_ += bytes;
    return room;
  }
  char* RoomAfterWriteOut(std::size_t bytes);
  // The same for a piece written in blocks that may reach past its end.
  char* RoomOver(std::size_t bytes);
  void WriteOut();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  // The first used_ bytes are the document's, not yet written out.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::vector<std::string> open_;
  bool startTagOpen_ = false;
};

}  // namespace quel::enterprise
