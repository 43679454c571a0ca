#pragma once
// The parts of an .xlsx package (a zip file) through libzip, within limits a
// hostile file cannot pass: at most 10,000 entries, none over 1 GiB
// uncompressed (counted as the bytes come, not only as the file claims).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace quel {

inline constexpr std::int64_t kMaxPackageEntries = 10000;
inline constexpr std::uint64_t kMaxPartBytes = std::uint64_t{1} << 30;

class ZipPackage {
 public:
  ZipPackage() = default;
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;
  ~ZipPackage();

  // Opens the file, or the bytes (kept by the caller while the package
  // lives); false with the reason.
  bool OpenFile(const std::filesystem::path& file, std::string& reason);
  bool OpenBytes(std::string_view bytes, std::string& reason);

  bool Has(std::string_view part) const;

 private:
  friend class ZipPartStream;
  bool CheckEntries(std::string& reason);

  zip_t* zip_ = nullptr;
};

// One part read as a stream of bytes; the read callback of the XML reader.
class ZipPartStream {
 public:
  ZipPartStream() = default;
  ZipPartStream(const ZipPartStream&) = delete;
  ZipPartStream& operator=(const ZipPartStream&) = delete;
  ~ZipPartStream();

  bool Open(const ZipPackage& package, std::string_view part, std::string& reason);
  // Bytes read into `buffer`; 0 at the end, -1 on a failure (then Failure()
  // tells it).
  int Read(char* buffer, int length);
  const std::string& Failure() const { return failure_; }

 private:
  zip_file_t* file_ = nullptr;
  std::string part_;
  std::uint64_t declared_ = 0;
  std::uint64_t read_ = 0;
  std::string failure_;
};

}  // namespace quel
