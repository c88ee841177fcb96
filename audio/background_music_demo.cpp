// A small window with the music menu, the file list, the labels and the player control,
// to try the background music by hand: the pieces of the folder it is started in, and the
// drive or BIN/CUE image that KELMORA_CDROM names (else the default drive). With
// "--grab <prefix>" it starts MIDI and then CD mode by itself, saves a picture of each
// (<prefix>-midi.png, <prefix>-cd.png) and quits.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include "audio/audio_output.h"
#include "audio/background_music.h"
#include "audio/cd_player.h"
#include "audio/media_control.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/twips.h"

using kelmora::twips;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kelmora::install_font_substitutes();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Háttérzene"));
    auto* surface = new QWidget;
    surface->setFixedSize(twips(9030), twips(6990));
    surface->setAutoFillBackground(true);
    QPalette background = surface->palette();
    background.setColor(QPalette::Window, QColor(40, 60, 90));
    surface->setPalette(background);
    surface->setFont(kelmora::ms_sans_serif(8.25, true));
    window.setCentralWidget(surface);

    QMenu* sounds = window.menuBar()->addMenu(QStringLiteral("Han&gok"));
    QMenu* music = sounds->addMenu(QStringLiteral("&Háttérzene"));
    QAction* midi = music->addAction(QStringLiteral("&MIDI"));
    QAction* cd = music->addAction(QStringLiteral("&Audio CD"));
    midi->setCheckable(true);
    cd->setCheckable(true);

    auto* combo = new QComboBox(surface);
    combo->setEditable(false);
    combo->setGeometry(twips(7095), twips(6240), twips(1890), twips(315));
    QPalette colours = combo->palette();
    colours.setColor(QPalette::Base, QColor(192, 192, 192));
    colours.setColor(QPalette::Text, QColor(0, 0, 255));
    combo->setPalette(colours);
    combo->setToolTip(QStringLiteral("A 'munkakönyvtárban' lévő MIDI-fájlok"));
    combo->hide();
    auto label = [&](QRect place, QColor colour, Qt::Alignment align) {
        auto* l = new QLabel(surface);
        l->setGeometry(place);
        l->setAlignment(align | Qt::AlignVCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        l->hide();
        return l;
    };
    QLabel* label5 = label(QRect(twips(5640), twips(6000), twips(810), twips(210)),
                           QColor(255, 255, 0), Qt::AlignRight);
    QLabel* label4 = label(QRect(twips(6480), twips(6000), twips(735), twips(240)),
                           QColor(0, 255, 0), Qt::AlignLeft);
    kelmora::audio::AudioOutput output;
    kelmora::audio::MusicEngine engine(output, QFile::encodeName(QDir::currentPath()).toStdString(),
                                       qgetenv(kelmora::audio::kCdDriveVariable).toStdString());
    auto* player = new kelmora::audio::BackgroundMusic(engine, kelmora::real_message_boxes(),
                                                       surface, midi, cd, combo, label4, label5);
    QObject::connect(&app, &QApplication::aboutToQuit, [player] { player->close_device(); });
    window.show();

    const QStringList args = app.arguments();
    const qsizetype grab = args.indexOf(QStringLiteral("--grab"));
    if (grab >= 0 && grab + 1 < args.size()) {
        const QString prefix = args[grab + 1];
        QTimer::singleShot(100, [&, prefix] {
            midi->trigger();
            QTimer::singleShot(600, [&, prefix] {
                window.grab().save(prefix + "-midi.png");
                // "&Audio CD" is disabled while MIDI plays: stop first.
                player->player()->button(kelmora::audio::MediaControl::kStop)->click();
                cd->trigger();
                player->player()->button(kelmora::audio::MediaControl::kPlay)->click();
                QTimer::singleShot(1300, [&, prefix] {
                    window.grab().save(prefix + "-cd.png");
                    app.quit();
                });
            });
        });
    }
    return app.exec();
}
