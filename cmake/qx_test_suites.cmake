# Read by CTest for one test program: registers a test for every suite of
# the program (one process a suite), and one of its own for each long test,
# so that those start first and run beside the rest. With QX_TEST_EACH=1 in
# the environment every test is registered on its own, as a process each.
#
# Set by the program's include file: QX_SUITE_PROGRAM (path), QX_SUITE_NAME,
# QX_SUITE_DIR (working folder), QX_SUITE_ENV (the test environment) and
# QX_SUITE_LONG (the long tests, Suite.Test).

if(NOT EXISTS "${QX_SUITE_PROGRAM}")
  add_test(${QX_SUITE_NAME}_NOT_BUILT ${QX_SUITE_NAME}_NOT_BUILT)
  return()
endif()

if("$ENV{QX_TEST_EACH}" STREQUAL "1")
  set(qx_mode each)
else()
  set(qx_mode suites)
endif()
set(qx_list "${QX_SUITE_DIR}/${QX_SUITE_NAME}_${qx_mode}.cmake")

if(NOT EXISTS "${qx_list}" OR
   NOT "${qx_list}" IS_NEWER_THAN "${QX_SUITE_PROGRAM}" OR
   NOT "${qx_list}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}" OR
   NOT "${qx_list}" IS_NEWER_THAN "${QX_SUITE_INCLUDE}")
  execute_process(COMMAND "${QX_SUITE_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${QX_SUITE_DIR}"
    TIMEOUT 120
    OUTPUT_VARIABLE qx_out
    ERROR_VARIABLE qx_err
    RESULT_VARIABLE qx_rc)
  if(NOT qx_rc EQUAL 0)
    message(FATAL_ERROR "${QX_SUITE_PROGRAM} --gtest_list_tests failed (${qx_rc}):\n${qx_err}")
  endif()

  # The listing: "Suite." lines (a parameterised one may carry a comment),
  # each followed by its tests indented by two blanks.
  string(REPLACE ";" "," qx_out "${qx_out}")
  string(REPLACE "\n" ";" qx_lines "${qx_out}")
  set(qx_suites "")
  set(qx_suite "")
  foreach(qx_line IN LISTS qx_lines)
    if(qx_line MATCHES "^([^ #]+)\\.( .*)?$")
      set(qx_suite "${CMAKE_MATCH_1}")
      list(APPEND qx_suites "${qx_suite}")
      set(qx_tests_${qx_suite} "")
    elseif(qx_line MATCHES "^  ([^ #]+)" AND NOT qx_suite STREQUAL "")
      list(APPEND qx_tests_${qx_suite} "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  set(qx_text "")
  set(qx_props "WORKING_DIRECTORY [==[${QX_SUITE_DIR}]==] ENVIRONMENT [==[${QX_SUITE_ENV}]==]")
  macro(qx_add name filter timeout cost)
    string(APPEND qx_text
      "add_test([==[${name}]==] [==[${QX_SUITE_PROGRAM}]==] [==[--gtest_filter=${filter}]==] --gtest_also_run_disabled_tests)\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ${qx_props} TIMEOUT ${timeout} ${cost})\n")
  endmacro()
  foreach(qx_suite IN LISTS qx_suites)
    set(qx_rest "")
    set(qx_kept 0)
    foreach(qx_test IN LISTS qx_tests_${qx_suite})
      set(qx_full "${qx_suite}.${qx_test}")
      list(FIND QX_SUITE_LONG "${qx_full}" qx_long)
      if(qx_long GREATER -1)
        # The long tests start in the order they are listed: the earlier,
        # the higher the cost.
        math(EXPR qx_cost "2000 - ${qx_long}")
        qx_add("${qx_full}" "${qx_full}" 3600 "COST ${qx_cost}")
        list(APPEND qx_rest "${qx_full}")
      elseif(qx_mode STREQUAL "each")
        qx_add("${qx_full}" "${qx_full}" 600 "")
      else()
        set(qx_kept 1)
      endif()
    endforeach()
    if(qx_kept)
      set(qx_filter "${qx_suite}.*")
      if(qx_rest)
        list(JOIN qx_rest ":" qx_minus)
        set(qx_filter "${qx_filter}-${qx_minus}")
      endif()
      qx_add("${qx_suite}" "${qx_filter}" 1200 "")
    endif()
  endforeach()
  file(WRITE "${qx_list}" "${qx_text}")
endif()
include("${qx_list}")
