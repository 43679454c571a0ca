#pragma once
// Failures of the record sources: an error with its result code, source and
// description, as the import reports automation errors.
#include <stdexcept>
#include <string>

#include "platform/automation/result_codes.h"

namespace quel {

// "Either BOF or EOF is True, or the current record has been deleted": a
// field read without a current row.
inline constexpr HRESULT kRecordNoCurrentRow = ResultFromBits(0x800A0BCDu);
// "Item cannot be found in the collection": a column the table lacks.
inline constexpr HRESULT kRecordItemNotFound = ResultFromBits(0x800A0CC1u);

inline constexpr const char* kRecordSourceName = "Quellarion record source";

class RecordSourceError : public std::runtime_error {
 public:
  RecordSourceError(HRESULT code, const std::string& description)
      : std::runtime_error(description), code_(code) {}
  HRESULT Code() const { return code_; }
  std::string Source() const { return kRecordSourceName; }
  std::string Description() const { return what(); }

 private:
  HRESULT code_;
};

}  // namespace quel
