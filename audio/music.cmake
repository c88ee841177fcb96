# Background music: MIDI files through FluidSynth, audio CDs through libcdio, the media
# player control MMControl1 and the program's music menu logic. Included from audio/.
set(music_dir ${CMAKE_CURRENT_LIST_DIR})

# The music's engine: devices, pieces, the cycle. It knows no widget.
add_library(kelmora_music_engine STATIC
    ${music_dir}/file_names.cpp
    ${music_dir}/midi_file.cpp
    ${music_dir}/midi_source.cpp
    ${music_dir}/cd_player.cpp
    ${music_dir}/music_device.cpp
    ${music_dir}/music_engine.cpp
    ${music_dir}/music_engine.h
)
target_include_directories(kelmora_music_engine PUBLIC ${music_dir}/..)
target_link_libraries(kelmora_music_engine PUBLIC kelmora_audio_output kelmora_platform_core Qt6::Core
    PRIVATE PkgConfig::FLUIDSYNTH PkgConfig::CDIO)

# The controls that show it on the main window.
add_library(kelmora_music STATIC
    ${music_dir}/media_control.cpp
    ${music_dir}/media_control.h
    ${music_dir}/background_music.cpp
    ${music_dir}/background_music.h
)
target_include_directories(kelmora_music PUBLIC ${music_dir}/..)
target_link_libraries(kelmora_music PUBLIC kelmora_music_engine kelmora_audio kelmora_platform
    Qt6::Widgets)

# Sound tests capture the real output with SDL's disk driver, as fast as it renders; sound
# that no test captures goes to /dev/null.
set(music_capture_env "SDL_AUDIODRIVER=disk;SDL_DISKAUDIODELAY=0;SDL_DISKAUDIOFILE=/dev/null")

kelmora_test(midi_source_test
    SOURCES ${music_dir}/midi_source_test.cpp
    LIBS kelmora_music_engine kelmora_music_test_support kelmora_midi_writer PkgConfig::FLUIDSYNTH
         GTest::gtest_main
    ENV "${music_capture_env}")

# The engine without a window: the test links no widget library.
kelmora_test(music_engine_test
    SOURCES ${music_dir}/music_engine_test.cpp
    LIBS kelmora_music_engine kelmora_music_test_support kelmora_midi_writer Qt6::Test
    ENV "${music_capture_env}")

kelmora_test(cd_player_test
    SOURCES ${music_dir}/cd_player_test.cpp
    LIBS kelmora_music_engine kelmora_music_test_support kelmora_midi_writer GTest::gtest_main
    ENV "${music_capture_env}")

kelmora_test(background_music_test
    SOURCES ${music_dir}/background_music_test.cpp
    LIBS kelmora_music kelmora_music_test_support kelmora_midi_writer Qt6::Test
    ENV "SDL_AUDIODRIVER=disk;SDL_DISKAUDIODELAY=20;SDL_DISKAUDIOFILE=/dev/null")
# The window's tests hear the music paced (20 ms a period, several times faster than real
# time): rendered with no pause at all, the synthesizer holds the music's lock nearly all the
# time and the window's timer, which restarts a piece at its end, waits behind it. The
# tests that render as fast as they can run alone.
set_tests_properties(midi_source_test cd_player_test background_music_test music_engine_test
    PROPERTIES RUN_SERIAL TRUE)

# A window for trying the music by hand (see the file's first lines).
add_executable(background_music_demo ${music_dir}/background_music_demo.cpp)
target_link_libraries(background_music_demo PRIVATE kelmora_music kelmora_platform)

# The sound output through a private PulseAudio server (pulseaudio and parec): effects and
# music at the sink, a server that starts after the game, one that is killed and restarted,
# one that is stopped and goes on.
# Its four groups run as four tests, each well inside the time a test may take, one at a
# time, since each starts and stops real servers and listens to what arrives when.
kelmora_test(pulse_output_test
    SOURCES ${music_dir}/pulse_output_test.cpp
    LIBS kelmora_music kelmora_pulse_server kelmora_music_test_support kelmora_midi_writer
         GTest::gtest_main
    ENV "GTEST_FILTER=PulseOutput.*")
set_tests_properties(pulse_output_test PROPERTIES RESOURCE_LOCK sound_server)
foreach(group ServerAfterTheGame ServerRestarts StuckServer)
    add_test(NAME pulse_output_test_${group} COMMAND pulse_output_test
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/test-work/pulse_output_test)
    set_tests_properties(pulse_output_test_${group} PROPERTIES
        TIMEOUT ${KELMORA_TEST_TIMEOUT} RESOURCE_LOCK sound_server)
    kelmora_test_environment(pulse_output_test_${group} "GTEST_FILTER=*/${group}.*")
endforeach()
