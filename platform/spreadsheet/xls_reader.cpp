/*
 * Reads a 97-2003 workbook through FreeXL in a forked child and rebuilds it in the calling
 * process. In the child, ReadXlsInThisProcess fills a workbook sheet by sheet and then lays the
 * boolean and error cells over it. The result goes through a pipe, as "K" and the serialised
 * workbook or as "F" and the reason. The parent collects the answer within a time limit, reaps the
 * child and rebuilds the workbook. SerialiseWorkbook and DeserialiseWorkbook must agree byte for
 * byte, so a change to one needs its match in the other.
 */
#include "platform/spreadsheet/xls_reader.h"

#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>

#include <cstdio>
#include <optional>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "core/text_format.h"
#include "platform/files/atomic_file.h"
#include "platform/spreadsheet/number_formats.h"
#include "platform/spreadsheet/temporary_workbook_file.h"
#include "platform/spreadsheet/xls_boolean_cells.h"
#include "platform/spreadsheet/workbook.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// The largest sheet of the 97-2003 format.
constexpr unsigned int kXlsRowCount = 65536;
constexpr unsigned short kXlsColumnCount = 256;

std::string FreeXlReason(int code) {
  switch (code) {
    case FREEXL_FILE_NOT_FOUND: return "the file cannot be opened";
    case FREEXL_INSUFFICIENT_MEMORY: return "there is not enough memory";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE: return "the compound file header is damaged";
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR: return "the file is truncated or damaged";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "the file holds no workbook stream";
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX: return "the shared strings are damaged";
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return "a text is in a character set that cannot be read";
    default: break;
  }
  return Format("the 97-2003 workbook is damaged (error %d)", code);
}

// Closes the handle on every return from ReadXlsInThisProcess, unless it was never set. It must
// not be copied, as both copies would close the same handle.
class FreeXlHandle {
 public:
  ~FreeXlHandle() {
    if (handle_ != nullptr) freexl_close(handle_);
  }
  const void** Address() { return &handle_; }
  const void* Get() const { return handle_; }

 private:
  const void* handle_ = nullptr;
};

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" as a serial.
std::optional<double> FreeXlDateSerial(unsigned char type, const char* text) {
  // The defaults are day zero of OLE dates, so a time alone becomes a fraction of a day:
  // "06:00:00" gives 0.25.
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  int fields = 0;
  if (type == FREEXL_CELL_DATE) {
    fields = std::sscanf(text, "%d-%d-%d", &year, &month, &day) == 3 ? 1 : 0;
  } else if (type == FREEXL_CELL_DATETIME) {
    fields = std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) == 6 ? 1 : 0;
  } else {
    fields = std::sscanf(text, "%d:%d:%d", &hour, &minute, &second) == 3 ? 1 : 0;
  }
  if (fields == 0) return std::nullopt;
  const OleDateTime date(year, month, day, hour, minute, second);
  if (!date.IsValid()) return std::nullopt;
  return date.GetValue();
}

// Reads whichever worksheet FreeXL has active, so the caller must select it first. A cell that
// fails ends the read with false, and the rows already adopted stay in the sheet.
bool ReadSheetCells(const void* handle, Sheet& sheet, std::uint32_t dateStyle, std::string& reason) {
  unsigned int rows = 0;
  unsigned short columns = 0;
  int code = freexl_worksheet_dimensions(handle, &rows, &columns);
  if (code != FREEXL_OK) {
    reason = FreeXlReason(code);
    return false;
  }
  // The size comes from the file; this limit keeps a false claim from sending the loops below over
  // billions of cells.
  if (rows > kXlsRowCount || columns > kXlsColumnCount) {
    reason = Format("sheet \"%s\" claims %u rows and %u columns, more than the format holds", sheet.Name(), rows,
                    static_cast<unsigned>(columns));
    return false;
  }
  std::vector<StoredCell> rowCells;
  for (unsigned int row = 0; row < rows; ++row) {
    for (unsigned short column = 0; column < columns; ++column) {
      FreeXL_CellValue value;
      code = freexl_get_cell_value(handle, row, column, &value);
      if (code != FREEXL_OK) {
        reason = Format("sheet \"%s\": ", sheet.Name()) + FreeXlReason(code);
        return false;
      }
      StoredCell cell;
      cell.column = column;
      switch (value.type) {
        case FREEXL_CELL_INT:
          cell.type = CellType::Number;
          cell.number = value.value.int_value;
          break;
        case FREEXL_CELL_DOUBLE:
          cell.type = CellType::Number;
          cell.number = value.value.double_value;
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          cell.type = CellType::Text;
          cell.id = sheet.Strings().Intern(value.value.text_value != nullptr ? value.value.text_value : "");
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: {
          const std::optional<double> serial =
              FreeXlDateSerial(value.type, value.value.text_value != nullptr ? value.value.text_value : "");
          // One date that cannot be converted fails the whole workbook, so no wrong value or gap
          // goes unnoticed.
          if (!serial) {
            reason = Format("sheet \"%s\" cell %s holds a date that is not one", sheet.Name(),
                            CellReferenceText({row, column}));
            return false;
          }
          cell.type = CellType::Date;
          cell.number = *serial;
          cell.style = dateStyle;
          break;
        }
        // Empty cells, and types with no case above, are not stored.
        default:
          continue;
      }
      rowCells.push_back(cell);
    }
    sheet.AdoptRow(row, rowCells);
  }
  return true;
}

// Runs in the child. `workbook` must be empty on entry: sheets are added in FreeXL's order, and
// the boolean and error cells find theirs by index, so a sheet already there would shift them.
bool ReadXlsInThisProcess(const fs::path& file, Workbook& workbook, std::string& reason) {
  FreeXlHandle handle;
  int code = freexl_open(file.c_str(), handle.Address());
  if (code != FREEXL_OK) {
    reason = FreeXlReason(code);
    return false;
  }
  unsigned int info = 0;
  if (freexl_get_info(handle.Get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
    reason = "the workbook is protected by a password";
    return false;
  }
  unsigned int sheets = 0;
  code = freexl_get_info(handle.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets);
  if (code != FREEXL_OK) {
    reason = FreeXlReason(code);
    return false;
  }
  // One style serves the date, date-time and time cells of all sheets, so its id is fetched once
  // here.
  CellStyle dateFormat;
  dateFormat.numberFormat = std::string(BuiltInNumberFormatCode(14));
  const std::uint32_t dateStyle = workbook.StyleId(dateFormat);
  for (unsigned int index = 0; index < sheets; ++index) {
    const char* name = nullptr;
    const auto sheetIndex = static_cast<unsigned short>(index);
    code = freexl_get_worksheet_name(handle.Get(), sheetIndex, &name);
    if (code == FREEXL_OK) code = freexl_select_active_worksheet(handle.Get(), sheetIndex);
    if (code != FREEXL_OK) {
      reason = FreeXlReason(code);
      return false;
    }
    Sheet& sheet = workbook.AddSheet(name != nullptr ? name : "");
    if (!ReadSheetCells(handle.Get(), sheet, dateStyle, reason)) return false;
  }
  // FreeXL gives booleans as numbers and errors not at all: they come from
  // the file's own records.
  std::string bytes, ignored;
  // If the file cannot be read again, the workbook stands as FreeXL gave it and the call still
  // succeeds.
  if (!ReadWholeFile(file, bytes, ignored)) return true;
  for (const XlsBoolErrCell& cell : ReadXlsBoolErrCells(bytes)) {
    // The indices come straight from the records: a 16-bit row fits, but a column can be as high
    // as 65535, so those from 256 on are skipped, as are sheets that FreeXL did not list.
    if (cell.sheet >= workbook.SheetCount() || cell.row >= kXlsRowCount || cell.column >= kXlsColumnCount) continue;
    workbook.SheetAt(cell.sheet).SetValue(cell.row, cell.column, cell.isError ? CellValue::OfError(XlsErrorText(cell.value))
                                                                              : CellValue::OfBoolean(cell.value != 0));
  }
  return true;
}

// The workbook as the child hands it to the parent: per sheet "S" and its
// name, per cell "C", row, column, type and its number or text.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
  // Lowest byte first, as SerialCursor::Number reads it: 258 in four bytes is 02 01 00 00.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, std::string_view text) {
  PutNumber(out, text.size(), 4);
  out += text;
}

// A sheet's cells follow its "S" directly, since they carry no sheet number. A number cell takes
// 18 bytes (1 + 4 + 4 + 1 + 8), a text cell 14 and its text. Styles are not sent;
// DeserialiseWorkbook gives date cells theirs again.
std::string SerialiseWorkbook(const Workbook& workbook) {
  std::string out;
  for (std::size_t s = 0; s < workbook.SheetCount(); ++s) {
    const Sheet& sheet = workbook.SheetAt(s);
    out += 'S';
    PutText(out, sheet.Name());
    for (const SheetRow& row : sheet.Rows()) {
      for (const StoredCell& cell : row.cells) {
        out += 'C';
        PutNumber(out, row.row, 4);
        PutNumber(out, cell.column, 4);
        out += static_cast<char>(cell.type);
        if (cell.type == CellType::Text || cell.type == CellType::Error) {
          // Ids made through sheet.Strings() are looked up here in the workbook's table, so both
          // must be the same one.
          PutText(out, workbook.Strings().Text(cell.id));
        } else {
          PutNumber(out, std::bit_cast<std::uint64_t>(cell.number), 8);
        }
      }
    }
  }
  return out;
}

// Reads the serial form without running past its end. A failure sticks: the data is emptied, so
// later reads give 0 or an empty text and AtEnd turns true. The caller can thus read several
// fields and test Ok once. Text returns a view into the data, which must outlive it.
class SerialCursor {
 public:
  explicit SerialCursor(std::string_view data) : data_(data) {}
  bool AtEnd() const { return data_.empty(); }
  bool Ok() const { return ok_; }
  std::uint64_t Number(int bytes) {
    if (data_.size() < static_cast<std::size_t>(bytes)) return Fail();
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{static_cast<unsigned char>(data_[static_cast<std::size_t>(i)])} << (8 * i);
    data_.remove_prefix(static_cast<std::size_t>(bytes));
    return value;
  }
  std::string_view Text() {
    const std::uint64_t size = Number(4);
    if (!ok_ || size > data_.size()) return Fail(), std::string_view();
    const std::string_view text = data_.substr(0, size);
    data_.remove_prefix(size);
    return text;
  }

 private:
  std::uint64_t Fail() {
    ok_ = false;
    data_ = {};
    return 0;
  }
  std::string_view data_;
  bool ok_ = true;
};

// Fills `workbook` as it goes, so on false it may hold some of the sheets; ReadCompound passes one
// that it can throw away.
bool DeserialiseWorkbook(std::string_view data, Workbook& workbook) {
  SerialCursor cursor(data);
  CellStyle dateFormat;
  dateFormat.numberFormat = std::string(BuiltInNumberFormatCode(14));
  const std::uint32_t dateStyle = workbook.StyleId(dateFormat);
  Sheet* sheet = nullptr;
  while (!cursor.AtEnd() && cursor.Ok()) {
    const auto kind = static_cast<char>(cursor.Number(1));
    if (kind == 'S') {
      sheet = &workbook.AddSheet(std::string(cursor.Text()));
      continue;
    }
    const auto row = static_cast<std::uint32_t>(cursor.Number(4));
    const auto column = static_cast<std::uint32_t>(cursor.Number(4));
    const auto type = static_cast<CellType>(cursor.Number(1));
    // Refuses a cell that comes before any sheet or lies outside the grid. Fields cut off at the
    // end read as 0 and may pass here; the final Ok catches them.
    if (kind != 'C' || sheet == nullptr || row >= kXlsRowCount || column >= kXlsColumnCount) return false;
    if (type == CellType::Text || type == CellType::Error) {
      const std::string_view text = cursor.Text();
      sheet->SetValue(row, column, type == CellType::Text ? CellValue::OfText(text) : CellValue::OfError(text));
      continue;
    }
    const double number = std::bit_cast<double>(cursor.Number(8));
    if (type == CellType::Boolean) {
      sheet->SetValue(row, column, CellValue::OfBoolean(number != 0.0));
    } else if (type == CellType::Date) {
      sheet->SetValue(row, column, CellValue::OfDate(number));
      sheet->SetCellStyle(row, column, dateStyle);
    } else {
      sheet->SetValue(row, column, CellValue::OfNumber(number));
    }
  }
  return cursor.Ok();
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take fewer bytes than asked, so the rest goes in further rounds.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

// FreeXL runs in a child process: a damaged file that breaks it (it has
// faults on crafted files) ends the child, never the program.
bool ReadXlsFile(const fs::path& file, Workbook& workbook, std::string& reason) {
  int fds[2];
  if (::pipe(fds) != 0) {
    reason = "cannot start the reader: " + ErrnoText(errno);
    return false;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // The child works on its own copy of memory, so filling the caller's `workbook` here would not
    // reach the parent.
    Workbook read;
    std::string failure;
    const bool done = ReadXlsInThisProcess(file, read, failure);
    // The first byte tells the parent what follows. The child then leaves by _exit, which neither
    // runs exit handlers nor flushes the stdio buffers copied from the parent.
    WriteAll(fds[1], done ? "K" + SerialiseWorkbook(read) : "F" + failure);
    ::close(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  if (child < 0) {
    ::close(fds[0]);
    reason = "cannot start the reader: " + ErrnoText(errno);
    return false;
  }
  // A reader that hangs on a file is stopped after a while.
  constexpr int kReaderSeconds = 120;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kReaderSeconds);
  std::string answer;
  char buffer[65536];
  bool timedOut = false;
  // Reads until the child closes its end; the parent has closed its own copy of the write end, or
  // end of file would never come. The pipe is drained before waitpid because a child with more to
  // write than the pipe holds would block, and both would wait for each other.
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{fds[0], POLLIN, 0};
    // The deadline covers the whole answer, so a round waits only for what is left. A negative
    // timeout would make poll wait without limit, so once time is up it is not called, and the 0
    // counts as a timeout.
    const int ready = left.count() > 0 ? ::poll(&waiting, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      timedOut = true;
      ::kill(child, SIGKILL);
      break;
    }
    const ssize_t n = ready > 0 ? ::read(fds[0], buffer, sizeof buffer) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  // A killed child is waited for as well, or it would stay behind as a zombie.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Tested before the exit status, as a child ended by SIGKILL would otherwise be reported as a
  // damaged workbook.
  if (timedOut) {
    reason = Format("the 97-2003 workbook could not be read within %d seconds", kReaderSeconds);
    return false;
  }
  // A crash inside FreeXL ends the child by a signal, so WIFEXITED is false, whatever part of an
  // answer has arrived.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty()) {
    reason = "the 97-2003 workbook is damaged (its reader stopped on it)";
    return false;
  }
  if (answer.front() == 'F') {
    reason = answer.substr(1);
    return false;
  }
  if (!DeserialiseWorkbook(std::string_view(answer).substr(1), workbook)) {
    reason = "the 97-2003 workbook is damaged";
    return false;
  }
  return true;
}

bool ReadXlsBytes(std::string_view bytes, Workbook& workbook, std::string& reason) {
  TemporaryWorkbookFile file;
  // FreeXL opens files by path, so the bytes go to a file that stays in scope until the read is
  // over. If creating it fails, the read is skipped.
  return file.CreateWith(".xls", bytes, reason) && ReadXlsFile(file.Path(), workbook, reason);
}

}  // namespace quel
