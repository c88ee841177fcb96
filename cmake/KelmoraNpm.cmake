# The flag pictures come from the npm registry, pinned by data/flags/package-lock.json.
# The configure step installs them (`npm ci`) when they are missing or the lock file is
# newer, so a build by hand needs no extra step.
set(flags_npm ${CMAKE_SOURCE_DIR}/data/flags)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${flags_npm}/package-lock.json)
set(flags_stamp ${flags_npm}/node_modules/.package-lock.json)
if(EXISTS ${flags_npm}/package-lock.json AND
   (NOT EXISTS ${flags_stamp} OR ${flags_npm}/package-lock.json IS_NEWER_THAN ${flags_stamp}))
    find_program(NPM npm)
    if(NOT NPM)
        message(FATAL_ERROR "npm is needed to fetch the flag pictures (Debian package npm).")
    endif()
    message(STATUS "Installing the flag pictures with npm ci")
    execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
                    WORKING_DIRECTORY ${flags_npm}
                    RESULT_VARIABLE npm_result)
    if(NOT npm_result EQUAL 0)
        message(FATAL_ERROR "npm ci in ${flags_npm} failed")
    endif()
endif()
