/*
 * Failure lines gather in memory while an exchange runs and reach the disk once, when the
 * collector is destroyed. Report turns an automation error into a line, taking the message from
 * ResultCodeMessage, and AddLine takes finished text. The lines keep the order in which the calls
 * failed.
 */
#include "exchange/msproject/automation/msp_exception.h"

#include <cstdio>
#include <fstream>

namespace quel {

// A code outside the list still gives readable text: 0x80070005 becomes "Unknown error
// 0x80070005".
std::string ResultCodeMessage(HRESULT code) {
  switch (code) {
    case DISP_E_EXCEPTION: return "Exception occurred.";
    case DISP_E_MEMBERNOTFOUND: return "Member not found.";
    case DISP_E_TYPEMISMATCH: return "Type mismatch.";
    case DISP_E_PARAMNOTFOUND: return "Parameter not found.";
    case DISP_E_BADPARAMCOUNT: return "Invalid number of parameters.";
    case DISP_E_PARAMNOTOPTIONAL: return "Parameter not optional.";
    case DISP_E_OVERFLOW: return "Out of present range.";
    case DISP_E_UNKNOWNNAME: return "Unknown name.";
    case E_FAIL: return "Unspecified error";
    case E_NOTIMPL: return "Not implemented";
    case E_INVALIDARG: return "The parameter is incorrect.";
    case RPC_E_DISCONNECTED: return "The object invoked has disconnected from its clients.";
    case RPC_E_CALL_REJECTED: return "Call was rejected by callee.";
    default: break;
  }
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "Unknown error 0x%08X", static_cast<unsigned int>(code));
  return buffer;
}

CMSP_Exception::CMSP_Exception(std::filesystem::path logFolder) : logFolder_(std::move(logFolder)) {}

CMSP_Exception::~CMSP_Exception() {
  if (logFolder_.empty()) return;
  // Created or emptied; when it cannot be opened nothing is written and
  // nothing is shown.
  std::ofstream log(logFolder_ / kMspErrorLogName, std::ios::binary | std::ios::trunc);
  if (!log) return;
  // The stream is binary so that the explicit "\r\n" is written as it stands; text mode on Windows
  // would turn it into "\r\r\n".
  for (const std::string& line : lines) log << line << "\r\n";
}

void CMSP_Exception::Report(const MspAutomationError& error, std::string_view method, int add) {
  if (add == 0) return;
  char code[16];
  // HRESULT is signed and failures are negative, hence the cast: E_FAIL prints as 80004005.
  std::snprintf(code, sizeof code, "%08x", static_cast<unsigned int>(error.code));
  std::string line = "Method Name - '";
  line += method;
  line += "', Run-time error - '";
  line += code;
  line += "', Error Message - '";
  line += ResultCodeMessage(error.code);
  line += "', Description - '";
  line += error.description;
  line += "', Source - '";
  line += error.source;
  line += "'";
  lines.push_back(std::move(line));
}

void CMSP_Exception::AddLine(const std::string& text) {
  if (!text.empty()) lines.push_back(text);
}

}  // namespace quel
