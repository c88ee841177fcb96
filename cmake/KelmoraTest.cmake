# kelmora_test(NAME SOURCES ... LIBS ...): one test program registered with ctest.
# Windows run on Qt's offscreen platform and sound on SDL's dummy driver unless a test
# chooses otherwise; every test runs in its own scratch working folder.
function(kelmora_test name)
    cmake_parse_arguments(KT "" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${KT_SOURCES})
    target_link_libraries(${name} PRIVATE ${KT_LIBS})
    set(workdir ${CMAKE_BINARY_DIR}/test-work/${name})
    file(MAKE_DIRECTORY ${workdir})
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${workdir})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=120000;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0;${KT_ENV}")
    if(KELMORA_TSAN)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
            "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan.supp second_deadlock_stack=1")
    endif()
endfunction()
