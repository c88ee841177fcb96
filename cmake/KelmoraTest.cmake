# kelmora_test(NAME SOURCES ... LIBS ...): one test program registered with ctest.
# Windows run on Qt's offscreen platform and sound on SDL's dummy driver unless a test
# chooses otherwise; every test runs in its own scratch working folder.
#
# In a sanitizer build LeakSanitizer checks every test at its exit. What the libraries keep
# until the process ends (D-Bus, fontconfig, Qt's X plugin, xkbcommon, FluidSynth) is
# named, library by library, in cmake/lsan.supp; a leak of our own code always fails.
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
        TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=120000;SDL_AUDIODRIVER=dummy;${KELMORA_TEST_SANITIZER_ENV};${KT_ENV}")
    if(KELMORA_TSAN)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
            "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan.supp second_deadlock_stack=1")
    endif()
endfunction()
