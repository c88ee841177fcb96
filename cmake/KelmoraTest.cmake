# kelmora_test(NAME SOURCES ... LIBS ... [PARALLEL N]): one test program registered with ctest.
# With PARALLEL, a QtTest program that mostly waits runs its functions in N processes at
# once (testing/run_in_parallel.sh).
# Windows run on Qt's offscreen platform and sound on SDL's dummy driver unless a test
# chooses otherwise; every test runs in its own scratch working folder.
#
# In a sanitizer build LeakSanitizer checks every test at its exit. What the libraries keep
# until the process ends (D-Bus, fontconfig, Qt's X plugin, xkbcommon, FluidSynth) is
# named, library by library, in cmake/lsan.supp; a leak of our own code always fails.
# No test may hang: every wait inside a test has its own bound of seconds, and ctest ends a
# test program after KELMORA_TEST_TIMEOUT seconds whatever it does (QtTest's watchdog ends
# a single test function before that). Sanitizer builds run three times slower.
if(KELMORA_SANITIZE OR KELMORA_TSAN)
    set(KELMORA_TEST_TIMEOUT 180)
    set(KELMORA_TEST_FUNCTION_TIMEOUT 150000)
else()
    set(KELMORA_TEST_TIMEOUT 60)
    set(KELMORA_TEST_FUNCTION_TIMEOUT 50000)
endif()

set(KELMORA_TEST_SANITIZER_ENV
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")

# The environment of every test program: windows offscreen, sound to SDL's dummy driver,
# QtTest's bound of a test function, the sanitizers' options.
set(KELMORA_TEST_ENV
    "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${KELMORA_TEST_FUNCTION_TIMEOUT};SDL_AUDIODRIVER=dummy;${KELMORA_TEST_SANITIZER_ENV}")
if(KELMORA_TSAN)
    list(APPEND KELMORA_TEST_ENV
        "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan.supp second_deadlock_stack=1")
endif()

# kelmora_test_environment(TEST [VARIABLE=VALUE ...]): gives a test the environment above,
# with the variables given after it (a variable given again replaces the one above).
function(kelmora_test_environment test)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${KELMORA_TEST_ENV};${ARGN}")
endfunction()

function(kelmora_test name)
    cmake_parse_arguments(KT "" "PARALLEL" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${KT_SOURCES})
    target_link_libraries(${name} PRIVATE ${KT_LIBS})
    # A test's own code is built for debugging (-Og) in the developers' build: that halves
    # the time its big test files take to build after a change, and the code under test keeps
    # the optimisation of the game. Sanitizer builds keep their flags as they are.
    if(NOT KELMORA_SANITIZE AND NOT KELMORA_TSAN)
        target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
    endif()
    if("GTest::gtest_main" IN_LIST KT_LIBS)
        set_target_properties(${name} PROPERTIES AUTOMOC OFF)  # no Qt meta-objects in GoogleTest programs
    endif()
    set(workdir ${CMAKE_BINARY_DIR}/test-work/${name})
    file(MAKE_DIRECTORY ${workdir})
    if(KT_PARALLEL)
        add_test(NAME ${name} WORKING_DIRECTORY ${workdir}
                 COMMAND bash ${CMAKE_SOURCE_DIR}/testing/run_in_parallel.sh ${KT_PARALLEL}
                         $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${workdir})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${KELMORA_TEST_TIMEOUT})
    kelmora_test_environment(${name} ${KT_ENV})
endfunction()

# kelmora_window_manager_test(NAME PROGRAM FUNCTION...): test functions of a QtTest program
# run under a real window manager (openbox on a private Xvfb), where windows get their frames
# and the keyboard as on a player's desktop. The script chooses the X platform itself.
function(kelmora_window_manager_test name program)
    set(workdir ${CMAKE_BINARY_DIR}/test-work/${name})
    file(MAKE_DIRECTORY ${workdir})
    add_test(NAME ${name} WORKING_DIRECTORY ${workdir}
             COMMAND bash ${CMAKE_SOURCE_DIR}/testing/with_window_manager.sh
                     $<TARGET_FILE:${program}> ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${KELMORA_TEST_TIMEOUT})
    kelmora_test_environment(${name} "QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()

# Gives every test of the calling folder the bound above, the tests added with add_test
# directly as well. Called at the end of each folder that adds tests without kelmora_test.
function(kelmora_bound_tests_here)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_tests_properties(${tests} PROPERTIES TIMEOUT ${KELMORA_TEST_TIMEOUT})
    endif()
endfunction()
