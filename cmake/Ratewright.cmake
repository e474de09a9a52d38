# Helpers shared by the test, benchmark and tool folders.

find_package(GTest REQUIRED)
if(RATEWRIGHT_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()

# Adds every direct subfolder of the current source folder that has a CMakeLists.txt.
function(ratewright_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# A test that skips a case has not checked it: the skip markers of QtTest and GoogleTest in a
# test's output fail it (set as the FAIL_REGULAR_EXPRESSION of every QtTest and GoogleTest run).
set(RATEWRIGHT_SKIP_FAILS "(^|\n)SKIP   :" "\\[  SKIPPED \\]")

# ratewright_gtest(NAME SOURCES... LIBS ...): a GoogleTest executable registered with CTest.
function(ratewright_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${RATEWRIGHT_SKIP_FAILS}")
endfunction()

# What every QtTest run sees (English texts, whatever languages the developer's LANGUAGE lists);
# a test adds its own entries after these (ENV), so a later entry for the same variable wins.
set(RATEWRIGHT_QTEST_ENV "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime" "LC_ALL=C.UTF-8"
    "LANGUAGE=")

# ratewright_qtest(NAME [X11] SOURCES... LIBS ... [ENV VAR=VALUE...]): a QtTest executable run on
# the offscreen platform or, with X11, on the xcb platform of a private X server of its own. Its
# fixture derives from WatchedTest (tests/support/watchdog.h). ENV adds to the environment.
function(ratewright_qtest name)
    cmake_parse_arguments(ARG "X11" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test-watchdog Qt6::Test)
    if(ARG_X11)
        ratewright_x11_test(${name} $<TARGET_FILE:${name}> ENV ${ARG_ENV})
    else()
        ratewright_qtest_run(${name} COMMAND ${name} ENV ${ARG_ENV})
    endif()
endfunction()

# ratewright_qtest_run(NAME COMMAND... [ENV VAR=VALUE...]): one more run of a QtTest executable on
# the offscreen platform, e.g. with other arguments or ENV entries.
function(ratewright_qtest_run name)
    ratewright_qt_platform_test(${name} offscreen ${ARGN})
endfunction()

# ratewright_x11_test(NAME COMMAND... [ENV VAR=VALUE...]): a test run on the xcb platform of a
# private Xvfb (tests/support/with_xvfb.sh), which picks a display number no other test has.
function(ratewright_x11_test name)
    cmake_parse_arguments(ARG "" "" "ENV" ${ARGN})
    ratewright_qt_platform_test(${name} xcb
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/with_xvfb.sh ${ARG_UNPARSED_ARGUMENTS}
        ENV ${ARG_ENV})
endfunction()

# ratewright_qt_platform_test(NAME PLATFORM COMMAND... [ENV VAR=VALUE...]): the test NAME running
# COMMAND on the Qt platform PLATFORM, in what every QtTest run sees plus ENV; a skipped test
# fails.
function(ratewright_qt_platform_test name platform)
    cmake_parse_arguments(ARG "" "" "COMMAND;ENV" ${ARGN})
    add_test(NAME ${name} COMMAND ${ARG_COMMAND})
    set(env QT_QPA_PLATFORM=${platform} ${RATEWRIGHT_QTEST_ENV} ${ARG_ENV})
    set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${RATEWRIGHT_SKIP_FAILS}"
        ENVIRONMENT "${env}")
endfunction()

# ratewright_benchmark(NAME SOURCES... LIBS ...): a Google Benchmark executable; CTest runs it
# once briefly as a smoke test (label "bench"), real measurements are run by hand.
function(ratewright_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    add_test(NAME ${name}-smoke COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(${name}-smoke PROPERTIES LABELS bench)
endfunction()
