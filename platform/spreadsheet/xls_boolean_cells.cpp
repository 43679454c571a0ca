/*
 * Finds the BOOLERR records of a 97-2003 workbook by walking the compound file directly.
 * CompoundFile::Open must succeed first: it gathers the sector table and the directory, from which
 * Stream joins a named stream out of its sectors. ReadXlsBoolErrCells then steps through that
 * stream record by record and counts worksheet substreams to give each cell its sheet number.
 */
#include "platform/spreadsheet/xls_boolean_cells.h"

#include <optional>
#include <string>

namespace quel {

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderFatSlots = 109;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::uint16_t kBofRecord = 0x0809;
constexpr std::uint16_t kBoolErrRecord = 0x0205;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;

// Reads `width` bytes, at most 4, lowest first: 09 08 gives 0x0809. There is no bounds check here,
// so the caller makes sure that at + width lies within `bytes`.
std::uint32_t Le(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) {
    value |= std::uint32_t{static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])} << (8 * i);
  }
  return value;
}

class CompoundFile {
 public:
  explicit CompoundFile(std::string_view file) : file_(file) {}

  bool Open() {
    if (file_.size() < kHeaderSize) return false;
    const std::uint32_t shift = Le(file_, 0x1E, 2);
    if (shift != 9 && shift != 12) return false;
    // Shift 9 gives sectors of 512 bytes, 12 gives 4096. Sector and SectorCount divide the file by
    // this, so it is set before the first call to them.
    sectorSize_ = std::size_t{1} << shift;
    miniCutoff_ = Le(file_, 0x38, 4);
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < kHeaderFatSlots; ++i) fatSectors.push_back(Le(file_, 0x4C + 4 * i, 4));
    // Further FAT sector numbers in the chain of DIFAT sectors.
    std::uint32_t difat = Le(file_, 0x44, 4);
    for (std::size_t steps = 0; difat != kEndOfChain && difat != kFreeSector; ++steps) {
      const std::optional<std::string_view> sector = Sector(difat);
      // A chain cannot have more links than the file has sectors, so the step count ends one that
      // loops.
      if (!sector || steps > SectorCount()) return false;
      // The last four bytes of the sector link to the next one, so a 512-byte sector gives 127
      // numbers, not 128.
      for (std::size_t i = 0; i + 4 < sectorSize_; i += 4) fatSectors.push_back(Le(*sector, i, 4));
      difat = Le(*sector, sectorSize_ - 4, 4);
    }
    for (std::uint32_t id : fatSectors) {
      if (id == kFreeSector || id == kEndOfChain) continue;
      const std::optional<std::string_view> sector = Sector(id);
      if (!sector) return false;
      for (std::size_t i = 0; i < sectorSize_; i += 4) fat_.push_back(Le(*sector, i, 4));
      // Bounds the table when a damaged file lists the same sectors over and over; entries past
      // the file's sector count lead nowhere anyway.
      if (fat_.size() > SectorCount() + sectorSize_) break;
    }
    return ReadChain(fat_, Le(file_, 0x30, 4), directory_, false);
  }

  // The stream of that name; none when absent or damaged.
  std::optional<std::string> Stream(std::u16string_view name) {
    for (std::size_t at = 0; at + kDirectoryEntrySize <= directory_.size(); at += kDirectoryEntrySize) {
      const std::string_view entry = std::string_view(directory_).substr(at, kDirectoryEntrySize);
      const std::uint32_t nameBytes = Le(entry, 0x40, 2);
      // The name length is in bytes and includes the closing zero unit: "Workbook" has 18, of
      // which the loop takes 16. Type 2 is a stream, so storages and the root entry are passed
      // over.
      if (nameBytes < 2 || nameBytes > 64 || Le(entry, 0x42, 1) != 2) continue;
      std::u16string entryName;
      for (std::size_t i = 0; i + 2 < nameBytes; i += 2) entryName += static_cast<char16_t>(Le(entry, i, 2));
      if (entryName != name) continue;
      const std::uint32_t start = Le(entry, 0x74, 4);
      const std::uint32_t size = Le(entry, 0x78, 4);
      std::string bytes;
      if (size < miniCutoff_) {
        if (!ReadMiniStream(start, bytes)) return std::nullopt;
      } else if (!ReadChain(fat_, start, bytes, false)) {
        return std::nullopt;
      }
      // A chain yields whole sectors, so the padding of the last one is cut off; fewer bytes than
      // the entry promises means damage.
      if (bytes.size() < size) return std::nullopt;
      bytes.resize(size);
      return bytes;
    }
    return std::nullopt;
  }

 private:
  std::size_t SectorCount() const { return file_.size() / sectorSize_; }

  std::optional<std::string_view> Sector(std::uint32_t id) const {
    // The header takes the place of one sector, so sector 0 starts at 512, or at 4096 with the
    // larger size.
    const std::size_t offset = (std::size_t{id} + 1) * sectorSize_;
    if (id >= kEndOfChain - 1 || offset + sectorSize_ > file_.size()) return std::nullopt;
    return file_.substr(offset, sectorSize_);
  }

  // Follows a chain of sectors (or of mini sectors in `miniStream_`); a
  // chain that loops or leaves the file is damage.
  bool ReadChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::string& out, bool mini) {
    constexpr std::size_t kMiniSectorSize = 64;
    std::size_t steps = 0;
    for (std::uint32_t id = start; id != kEndOfChain; ++steps) {
      if (id >= table.size() || steps > table.size()) return false;
      if (mini) {
        const std::size_t offset = std::size_t{id} * kMiniSectorSize;
        if (offset + kMiniSectorSize > miniStream_.size()) return false;
        out.append(miniStream_, offset, kMiniSectorSize);
      } else {
        const std::optional<std::string_view> sector = Sector(id);
        if (!sector) return false;
        out.append(*sector);
      }
      id = table[id];
    }
    return true;
  }

  bool ReadMiniStream(std::uint32_t start, std::string& out) {
    // Loaded on the first small stream. The first directory entry is the root, whose start sector
    // leads to the mini stream; that stream itself lies in ordinary sectors.
    if (miniFat_.empty()) {
      std::string table;
      if (!ReadChain(fat_, Le(file_, 0x3C, 4), table, false)) return false;
      for (std::size_t i = 0; i + 4 <= table.size(); i += 4) miniFat_.push_back(Le(table, i, 4));
      if (directory_.size() < kDirectoryEntrySize || !ReadChain(fat_, Le(directory_, 0x74, 4), miniStream_, false)) {
        return false;
      }
    }
    return ReadChain(miniFat_, start, out, true);
  }

  std::string_view file_;
  std::size_t sectorSize_ = 512;
  std::uint32_t miniCutoff_ = 4096;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> miniFat_;
  std::string directory_;
  std::string miniStream_;
};

}  // namespace

std::vector<XlsBoolErrCell> ReadXlsBoolErrCells(std::string_view file) {
  std::vector<XlsBoolErrCell> cells;
  CompoundFile compound(file);
  if (!compound.Open()) return cells;
  std::optional<std::string> stream = compound.Stream(u"Workbook");
  // Workbooks of the older BIFF5 kind name the stream "Book".
  if (!stream) stream = compound.Stream(u"Book");
  if (!stream) return cells;
  // Worksheets are numbered by their substreams, in the order FreeXL
  // numbers them.
  int sheet = -1;
  bool inWorksheet = false;
  for (std::size_t at = 0; at + 4 <= stream->size();) {
    const std::uint32_t type = Le(*stream, at, 2);
    const std::uint32_t length = Le(*stream, at + 2, 2);
    if (at + 4 + length > stream->size()) break;
    const std::string_view data = std::string_view(*stream).substr(at + 4, length);
    if (type == kBofRecord && length >= 4) {
      // The substream's type stands at offset 2. Other kinds take no number: for globals,
      // worksheet, chart sheet, worksheet, the two worksheets get 0 and 1.
      inWorksheet = Le(data, 2, 2) == kWorksheetSubstream;
      if (inWorksheet) ++sheet;
    } else if (type == kBoolErrRecord && length >= 8 && inWorksheet && sheet >= 0) {
      // The row is at 0, the column at 2, the value at 6 and the error flag at 7, hence the
      // minimum length of 8.
      cells.push_back({static_cast<std::uint32_t>(sheet), Le(data, 0, 2), Le(data, 2, 2), Le(data, 7, 1) != 0,
                       static_cast<std::uint8_t>(Le(data, 6, 1))});
    }
    at += 4 + length;
  }
  return cells;
}

std::string_view XlsErrorText(std::uint8_t code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: break;
  }
  // 0x2A, the code of #N/A itself, also ends here.
  return "#N/A";
}

}  // namespace quel
