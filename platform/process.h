// The program's process: how it meets a file-size limit and the signals that end it.
#pragma once

namespace kelmora {

// First thing in main, before anything writes a file or starts SDL. A write beyond the
// file-size limit then fails with EFBIG, as on a full disk, instead of SIGXFSZ ending the
// program; and SDL installs no signal handlers of its own (they would turn SIGTERM and
// SIGINT into quit events that nobody reads).
void prepare_process();

// Once the application object exists: SIGTERM, SIGINT and SIGHUP end the program on the
// event-loop thread the way the main window's close box does. Every open main window is
// closed (its unload closes the music device), then every event loop ends with exit
// code 0. The handler of the moment, a score file step included, always finishes first.
// A signal that the program was started with ignored (nohup) stays ignored.
void end_on_signals();

}  // namespace kelmora
