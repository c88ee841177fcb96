# What `cmake --install` puts where (GNU folders; the program in games/ by default):
#   <bindir>/kelmora                     the program
#   share/kelmora/Pic/                   the gallows and speaker pictures
#   share/kelmora/*.mid                  the shipped music pieces
#   share/applications, share/metainfo   the menu entry and the software centre's data
#   share/man/man6, share/man/hu/man6    the manual pages, English and Hungarian
#   share/doc/kelmora                    the licence notice and the change log
# The icons are installed with the pictures that make them (tools/pictures).
# The software centre wants a reverse-domain id; the program has no domain of its own,
# so its first part is its own name (the icon keeps the plain name "kelmora").
set(KELMORA_ID kelmora.game.kelmora)
set(kelmora_data ${CMAKE_INSTALL_DATADIR}/kelmora)

# The version that the manual pages and the software centre's data show is the project's.
set(kelmora_generated ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/man/kelmora.6.in ${kelmora_generated}/man/kelmora.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/man/hu/kelmora.6.in ${kelmora_generated}/man/hu/kelmora.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${KELMORA_ID}.metainfo.xml.in
               ${kelmora_generated}/packaging/${KELMORA_ID}.metainfo.xml @ONLY)
# The change log is the history of the releases: its newest entry is this version's.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^kelmora \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()

install(TARGETS kelmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Pic DESTINATION ${kelmora_data})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KELMORA_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kelmora_generated}/packaging/${KELMORA_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the change log are installed compressed, as Debian wants them.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(item "${kelmora_generated}/man/kelmora.6|man/man6"
             "${kelmora_generated}/man/hu/kelmora.6|man/hu/man6"
             "${CMAKE_SOURCE_DIR}/packaging/changelog|doc/kelmora")
    string(REPLACE "|" ";" item "${item}")
    list(GET item 0 source)
    list(GET item 1 destination)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_BINARY_DIR}/compressed/${destination}/${name}.gz)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed/${destination}
        COMMAND ${GZIP} -9nc ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${source}")
    list(APPEND compressed ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_DATADIR}/${destination})
endforeach()
add_custom_target(kelmora_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(cmake/KelmoraPackage.cmake)
