#pragma once
// Result codes of automation calls, with the platform's values so that
// clients written against them compare the same numbers. A failure has the
// top bit set; an object's own errors use the interface facility
// (0x80040000 | number).
#include <cstdint>

namespace quel {

using HRESULT = std::int32_t;

constexpr HRESULT ResultFromBits(std::uint32_t bits) { return static_cast<HRESULT>(bits); }
constexpr bool Succeeded(HRESULT result) { return result >= 0; }
constexpr bool Failed(HRESULT result) { return result < 0; }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = ResultFromBits(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = ResultFromBits(0x80004002u);
inline constexpr HRESULT E_POINTER = ResultFromBits(0x80004003u);
inline constexpr HRESULT E_FAIL = ResultFromBits(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = ResultFromBits(0x8000FFFFu);
inline constexpr HRESULT E_ACCESSDENIED = ResultFromBits(0x80070005u);
inline constexpr HRESULT E_INVALIDARG = ResultFromBits(0x80070057u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = ResultFromBits(0x80020003u);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = ResultFromBits(0x80020004u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = ResultFromBits(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = ResultFromBits(0x80020006u);
inline constexpr HRESULT DISP_E_BADVARTYPE = ResultFromBits(0x80020008u);
inline constexpr HRESULT DISP_E_EXCEPTION = ResultFromBits(0x80020009u);
inline constexpr HRESULT DISP_E_OVERFLOW = ResultFromBits(0x8002000Au);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = ResultFromBits(0x8002000Eu);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = ResultFromBits(0x8002000Fu);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = ResultFromBits(0x80040200u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = ResultFromBits(0x80040154u);
inline constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = ResultFromBits(0x80080005u);
inline constexpr HRESULT RPC_E_CALL_REJECTED = ResultFromBits(0x80010001u);
inline constexpr HRESULT RPC_E_CALL_CANCELED = ResultFromBits(0x80010002u);
inline constexpr HRESULT RPC_E_DISCONNECTED = ResultFromBits(0x80010108u);
inline constexpr HRESULT RPC_E_TIMEOUT = ResultFromBits(0x8001011Fu);

// An object's own error number as a result code; number 0 has no code of its
// own and becomes the code for an exception raised in a dispatch call.
constexpr HRESULT MakeInterfaceError(int number) {
  return number == 0 ? DISP_E_EXCEPTION : ResultFromBits(0x80040000u | static_cast<std::uint32_t>(number & 0xFFFF));
}

}  // namespace quel
