// The background music: MIDI pieces one after another, or an audio CD.
#include "audio/music_engine.h"

#include <exception>

#include "audio/file_names.h"

namespace kelmora::audio {

MusicEngine::MusicEngine(AudioOutput& output, std::string folder, std::string cd_drive,
                         QObject* parent)
    : QObject(parent),
      midi_(output, synth_),
      cd_(output, std::move(cd_drive)),
      folder_(std::move(folder)),
      Timer4(new QTimer(this)) {
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(100);
    connect(Timer4, &QTimer::timeout, this, &MusicEngine::tick);
}

MusicEngine::~MusicEngine() = default;

std::string MusicEngine::piece_file(int index) const {
    if (index < 0 || index >= pieces_.size() || folder_.empty()) return {};
    return folder_ + '/' + name_to_bytes(pieces_[index]);
}

void MusicEngine::choose(int index) {
    if (index == piece_) return;
    piece_ = index;
    emit piece_changed(index);
}

void MusicEngine::close_device() {
    midi_.close();
    cd_.close();
    emit device_changed();
}

const QStringList& MusicEngine::read_pieces() {
    pieces_ = folder_.empty() ? QStringList() : midi_files_in(folder_);
    piece_ = -1;
    return pieces_;
}

bool MusicEngine::start_midi() {
    close_device();  // music that was on, MIDI or CD, stops here
    for (int tried = 0; tried < pieces_.size(); ++tried) {
        if (play_piece(tried)) {
            Timer4->start();
            return true;
        }
    }
    close_device();
    return false;
}

bool MusicEngine::play_piece(int index) {
    midi_.close();
    cd_.close();
    choose(index);
    const std::string file = piece_file(index);
    if (!file.empty() && midi_.open(file)) midi_.play();
    emit device_changed();
    return midi_.is_open();
}

void MusicEngine::tick() {
    try {
        const Milliseconds position = midi_.position();
        emit progress(static_cast<int>(position.count() / 1000));
        // A file that could not be opened has ended at once.
        if (position != midi_.length()) return;
        // The piece has ended: on to the next entry of the list, after the last the first.
        if (piece_ + 1 == pieces_.size()) choose(-1);
        if (pieces_.isEmpty()) return;
        play_piece(piece_ + 1);  // from its beginning
        emit next_piece_opened();
    } catch (const std::exception&) {
        // The next tick tries again.
    }
}

bool MusicEngine::start_cd() {
    Timer4->stop();
    close_device();  // music that was on, MIDI or CD, stops here; an ejected drive closes
    const bool opened = cd_.open();
    emit device_changed();
    return opened;
}

void MusicEngine::stop() {
    close_device();
    Timer4->stop();
}

}  // namespace kelmora::audio
