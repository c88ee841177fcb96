# The flags of the 159 countries. Each picture (data/flags/flags.tsv names it) is rasterized
# at build time into generated/flags/<id>.png and built in as the Qt resource :/bitmap/<id>.
set(flags_source ${CMAKE_SOURCE_DIR}/data/flags)
set(flags_output ${CMAKE_BINARY_DIR}/generated/flags)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${flags_source}/flags.tsv)
file(STRINGS ${flags_source}/flags.tsv flag_rows REGEX "^[0-9]+\t")
set(flag_pictures)
set(flag_drawings)
foreach(row IN LISTS flag_rows)
    if(NOT row MATCHES "^([0-9]+)\t([a-z-]+)\t")
        message(FATAL_ERROR "data/flags/flags.tsv: cannot read the row \"${row}\"")
    endif()
    set(picture ${flags_output}/${CMAKE_MATCH_1}.png)
    list(APPEND flag_pictures ${picture})
    set_source_files_properties(${picture} PROPERTIES QT_RESOURCE_ALIAS ${CMAKE_MATCH_1})
    if(EXISTS ${flags_source}/${CMAKE_MATCH_2}.svg)
        list(APPEND flag_drawings ${flags_source}/${CMAKE_MATCH_2}.svg)
    endif()
endforeach()

# The package's pictures are pinned by the lock file: a new lock file means new pictures.
# The script stops with a clear message when the package is not installed.
add_custom_command(
    OUTPUT ${flag_pictures}
    COMMAND bash ${flags_source}/rasterize.sh ${flags_source} ${flags_output}
    DEPENDS ${flags_source}/rasterize.sh ${flags_source}/flags.tsv
            ${flags_source}/package-lock.json ${flag_drawings}
    COMMENT "Rasterizing the flags"
    VERBATIM)

add_library(kelmora_flags STATIC)
qt_add_resources(kelmora_flags kelmora_flags
    PREFIX /bitmap
    FILES ${flag_pictures})

add_library(kelmora_wordbank STATIC flags.cpp)
target_link_libraries(kelmora_wordbank PUBLIC kelmora_wordbank_core kelmora_flags kelmora_platform)

kelmora_test(word_bank_test SOURCES word_bank_test.cpp LIBS kelmora_wordbank_core kelmora_platform_core
             GTest::gtest_main)
kelmora_test(flags_test SOURCES flags_test.cpp LIBS kelmora_wordbank Qt6::Test)
