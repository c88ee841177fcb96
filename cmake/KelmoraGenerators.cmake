# The programs that make the built-in data run during the build. In a sanitizer build they
# carry the sanitizers too, but their leak check is off: LeakSanitizer needs ptrace, which
# some containers forbid, and a build must not fail on that. The tests keep every check.
if(KELMORA_SANITIZE)
    foreach(generator kelmora_make_pictures kelmora_make_sounds make_midi make_wordbank)
        if(TARGET ${generator})
            target_sources(${generator} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/no_leak_check.c)
        endif()
    endforeach()
endif()

# LeakSanitizer cannot work under ptrace: running each generator under strace shows that a
# build does not depend on it (with the leak check on, every one of them would fail).
find_program(STRACE strace)
if(KELMORA_SANITIZE AND STRACE)
    set(generator_runs
        "kelmora_make_pictures|$<TARGET_FILE:kelmora_make_pictures> out"
        "kelmora_make_sounds|$<TARGET_FILE:kelmora_make_sounds> out"
        "make_midi|$<TARGET_FILE:make_midi> out"
        "make_wordbank|$<TARGET_FILE:make_wordbank> ${CMAKE_SOURCE_DIR}/data/wordbank.tsv out.cpp")
    foreach(run IN LISTS generator_runs)
        string(REPLACE "|" ";" run "${run}")
        list(GET run 0 generator)
        list(GET run 1 command)
        if(NOT TARGET ${generator})
            continue()
        endif()
        set(workdir ${CMAKE_BINARY_DIR}/test-work/${generator}_under_ptrace)
        file(MAKE_DIRECTORY ${workdir})
        add_test(NAME ${generator}_under_ptrace
            COMMAND sh -c "rm -rf out out.cpp && mkdir out && env -u ASAN_OPTIONS -u LSAN_OPTIONS QT_QPA_PLATFORM=offscreen ${STRACE} -f -o /dev/null ${command}"
            WORKING_DIRECTORY ${workdir})
    endforeach()
endif()
