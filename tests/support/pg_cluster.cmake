# The throwaway PostgreSQL cluster of the enterprise tests, as a CTest
# fixture: one cluster for the whole run (started before the first test that
# needs it, stopped after the last), each test making databases of its own.
# The tests find it through the info file that QUEL_PG_CLUSTER_INFO names.
include_guard(GLOBAL)

set(QUEL_PG_CLUSTER_INFO "${CMAKE_BINARY_DIR}/tests/pg_cluster/cluster.info" CACHE INTERNAL "the test cluster's info file")
set(QUEL_PG_CLUSTER_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/pg_cluster" CACHE INTERNAL "the test cluster's script")

add_test(NAME pg_cluster_start COMMAND python3 "${QUEL_PG_CLUSTER_SCRIPT}" start "${QUEL_PG_CLUSTER_INFO}")
add_test(NAME pg_cluster_stop COMMAND python3 "${QUEL_PG_CLUSTER_SCRIPT}" stop "${QUEL_PG_CLUSTER_INFO}")
set_tests_properties(pg_cluster_start PROPERTIES FIXTURES_SETUP pg_cluster TIMEOUT 120 LABELS engine)
set_tests_properties(pg_cluster_stop PROPERTIES FIXTURES_CLEANUP pg_cluster TIMEOUT 120 LABELS engine)

# The discovered tests of a GoogleTest suite need the cluster (set after the
# discovery, as the discovery's own properties would replace these).
function(quel_suite_uses_pg_cluster suite)
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${suite}_pg_cluster.cmake")
  file(WRITE "${file}"
    "foreach(test IN LISTS ${suite}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES FIXTURES_REQUIRED pg_cluster\n"
    "    ENVIRONMENT_MODIFICATION \"QUEL_PG_CLUSTER_INFO=set:${QUEL_PG_CLUSTER_INFO}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# A test added with add_test that needs the cluster.
function(quel_test_uses_pg_cluster test)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED pg_cluster)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "QUEL_PG_CLUSTER_INFO=set:${QUEL_PG_CLUSTER_INFO}")
endfunction()
