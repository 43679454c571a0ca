#pragma once
// The functions of libpq this program calls, taken from the library when the
// first PostgreSQL connection is made: a program that only ever opens
// database files (the bridge on a local database, most runs of vantry-db)
// then never loads libpq and the dozens of libraries it pulls in (TLS,
// Kerberos, LDAP) at its start.
#include <libpq-fe.h>

namespace quel::enterprise {

#define QUEL_LIBPQ_FUNCTIONS(X) \
  X(PQclear) X(PQcmdTuples) X(PQconnectdbParams) X(PQencryptPasswordConn) X(PQerrorMessage) \
  X(PQescapeIdentifier) X(PQescapeLiteral) X(PQexec) X(PQexecParams) X(PQexecPrepared) \
  X(PQfinish) X(PQfreemem) X(PQgetisnull) X(PQgetlength) X(PQgetvalue) \
  X(PQnfields) X(PQntuples) X(PQprepare) X(PQresultErrorMessage) X(PQresultStatus) \
  X(PQstatus)

struct LibpqFunctions {
#define QUEL_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
  QUEL_LIBPQ_FUNCTIONS(QUEL_LIBPQ_MEMBER)
#undef QUEL_LIBPQ_MEMBER
};

// Loaded once per process; throws SqlError naming the library and the
// loader's reason when it cannot be loaded (tried again on the next call).
const LibpqFunctions &Libpq();

}  // namespace quel::enterprise
