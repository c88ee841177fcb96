# kelmora_test(NAME SOURCES ... LIBS ...): one test program registered with ctest.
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

function(kelmora_test name)
    cmake_parse_arguments(KT "" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${KT_SOURCES})
    target_link_libraries(${name} PRIVATE ${KT_LIBS})
    set(workdir ${CMAKE_BINARY_DIR}/test-work/${name})
    file(MAKE_DIRECTORY ${workdir})
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${workdir})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${KELMORA_TEST_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${KELMORA_TEST_FUNCTION_TIMEOUT};SDL_AUDIODRIVER=dummy;${KELMORA_TEST_SANITIZER_ENV};${KT_ENV}")
    if(KELMORA_TSAN)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
            "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan.supp second_deadlock_stack=1")
    endif()
endfunction()

# Gives every test of the calling folder the bound above, the tests added with add_test
# directly as well. Called at the end of each folder that adds tests without kelmora_test.
function(kelmora_bound_tests_here)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_tests_properties(${tests} PROPERTIES TIMEOUT ${KELMORA_TEST_TIMEOUT})
    endif()
endfunction()
