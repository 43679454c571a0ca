/*
 * Binds libpq at run time: the first call of Libpq opens the shared library and looks up each name
 * of QUEL_LIBPQ_FUNCTIONS, and later calls return the same filled table. A library that cannot be
 * opened, or lacks one of the names, ends in SqlError, so callers never see a partly filled table.
 */
#include "exchange/enterprise/access/libpq_functions.h"

#include <dlfcn.h>

#include <string>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {
namespace {

// The library's interface number, unchanged since PostgreSQL 8.2.
constexpr const char *kLibpqName = "libpq.so.5";

// Call this right after the failed dlopen or dlsym: dlerror reports the latest failure and forgets
// it once read.
std::string LoaderReason() {
  const char *reason = ::dlerror();
  return reason ? reason : "unknown reason";
}

LibpqFunctions LoadLibpq() {
  // Kept for the process's life: connections may be made until its end.
  void *library = ::dlopen(kLibpqName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr)
    throw SqlError(std::string("PostgreSQL: the client library ") + kLibpqName +
                   " cannot be loaded: " + LoaderReason());
  LibpqFunctions functions;
#define QUEL_LIBPQ_RESOLVE(name)                                                                         \
  functions.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));                         \
  if (functions.name == nullptr)                                                                         \
    throw SqlError(std::string("PostgreSQL: the client library ") + kLibpqName + " has no " #name ": " + \
                   LoaderReason());
  QUEL_LIBPQ_FUNCTIONS(QUEL_LIBPQ_RESOLVE)
#undef QUEL_LIBPQ_RESOLVE
  return functions;
}

}  // namespace

const LibpqFunctions &Libpq() {
  static const LibpqFunctions functions = LoadLibpq();
  return functions;
}

}  // namespace quel::enterprise
