// Tests of the toolkit-facing platform services: window places, pictures at the screen's
// density, picture strip, message box.
#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/centred_frame.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_strip.h"
#include "platform/pictures.h"
#include "platform/window_place.h"
#include "testing/modal_driver.h"

using namespace kelmora;

class PlatformQtTest : public QObject {
    Q_OBJECT
  private slots:
    void windowPlaces_data();
    void windowPlaces();
    void centredWindows_data();
    void centredWindows();
    void plausibleFrames_data();
    void plausibleFrames();
    void centredAgainOnceFramed_data();
    void centredAgainOnceFramed();
    void stripCells();
    void picturesAtDensity_data();
    void picturesAtDensity();
    void doubleSizeNames();
    void denseStripCellsAndParts();
    void programFile();
    void messageBoxAnswersOfAWindow();
    void modalDriverGivesUpOnAWindowThatNeverOpens();
};

// A window's frame (title bar 20, borders 1) centred across a rectangle, its top edge at a
// given height, inside the screen's available area.
void PlatformQtTest::windowPlaces_data() {
    QTest::addColumn<QRect>("across");
    QTest::addColumn<int>("top");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 1024);
    const QRect scaled(0, 0, 640, 512);  // the same screen at scale factor 2
    // The title bar stands at `top`, the client area 20 below it.
    QTest::newRow("over the game window")
        << screen << 200 << QSize(300, 433) << screen << QRect(490, 220, 300, 433);
    QTest::newRow("game window above the screen")
        << scaled << -12 << QSize(300, 433) << scaled << QRect(170, 20, 300, 433);
    QTest::newRow("bottom kept on the screen")
        << scaled << 100 << QSize(300, 433) << scaled << QRect(170, 78, 300, 433);
    QTest::newRow("taller than the screen: title bar at its top")
        << scaled << 100 << QSize(300, 600) << scaled << QRect(170, 20, 300, 600);
    // The game window centred on a 1024 x 768 screen at scale factor 2: too large either
    // way, it keeps its title bar and menu on the screen.
    const QRect small(0, 0, 512, 384);
    QTest::newRow("larger than the screen")
        << small << (384 - 505) / 2 << QSize(602, 484) << small << QRect(1, 20, 602, 484);
    QTest::newRow("right edge") << QRect(1100, 0, 600, 400) << 10 << QSize(300, 100) << screen
                                << QRect(979, 30, 300, 100);
    QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << 0 << QSize(300, 100)
                                   << QRect(1280, 0, 1024, 768) << QRect(1642, 20, 300, 100);
}

void PlatformQtTest::windowPlaces() {
    QFETCH(QRect, across);
    QFETCH(int, top);
    QFETCH(QSize, client);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QCOMPARE(client_area_at(across, top, client, QMargins(1, 20, 1, 1), area), expected);
}

// Windows centred with their frame, not their client area: the frame's middle stands at the
// middle of the screen, so the client area sits half the title bar lower than its own
// middle would.
void PlatformQtTest::centredWindows_data() {
    QTest::addColumn<QRect>("across");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 1024);
    const QMargins openbox(1, 20, 1, 1);
    const QSize help(436, 296);  // 6540 x 4440 twips
    QTest::newRow("help window") << screen << help << openbox << screen
                                 << QRect(422, 373, 436, 296);
    QTest::newRow("not framed yet")
        << screen << help << QMargins() << screen << QRect(422, 364, 436, 296);
    QTest::newRow("score table") << screen << QSize(404, 259) << openbox << screen
                                 << QRect(438, 392, 404, 259);
    QTest::newRow("thick frame") << screen << help << QMargins(8, 40, 8, 8) << screen
                                 << QRect(422, 380, 436, 296);
    QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << help << openbox
                                   << QRect(1280, 0, 1024, 768) << QRect(1574, 245, 436, 296);
    QTest::newRow("available area below a panel")
        << QRect(0, 30, 1280, 994) << help << openbox << QRect(0, 30, 1280, 994)
        << QRect(422, 388, 436, 296);
    // The game window at scale factor 2 on a 1024 x 768 screen: its title bar stays on it.
    const QRect small(0, 0, 512, 384);
    QTest::newRow("larger than the screen")
        << small << QSize(602, 484) << openbox << small << QRect(1, 20, 602, 484);
}

void PlatformQtTest::centredWindows() {
    QFETCH(QRect, across);
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QCOMPARE(centred_client_area(across, client, frame, area), expected);
    QWidget window;
    window.resize(client);
    centre_window(window, across, frame, area);
    QCOMPARE(window.geometry(), expected);
}

// Frames as X11 reports them around a 300 x 433 client area. Before the window manager has
// announced its frames, Qt measures the frame against the size it last asked for: a window
// just grown or shrunk gets a frame with a side below zero or as large as the window, which
// would make the end-of-game dialog hundreds of pixels too tall and push it off the screen.
void PlatformQtTest::plausibleFrames_data() {
    QTest::addColumn<QMargins>("reported");
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("openbox") << QMargins(1, 20, 1, 1) << QMargins(1, 20, 1, 1);
    QTest::newRow("none yet") << QMargins() << QMargins();
    QTest::newRow("no title bar") << QMargins(0, 0, 0, 0) << QMargins();
    QTest::newRow("grown, scale 2") << QMargins(0, 0, -602, -484) << QMargins();
    QTest::newRow("grown in height") << QMargins(1, 20, 1, -300) << QMargins();
    QTest::newRow("shrunk by its height") << QMargins(0, 0, 0, 433) << QMargins();
    QTest::newRow("shrunk in width") << QMargins(0, 0, 300, 0) << QMargins();
    QTest::newRow("thick frame") << QMargins(8, 40, 8, 8) << QMargins(8, 40, 8, 8);
}

void PlatformQtTest::plausibleFrames() {
    QFETCH(QMargins, reported);
    QFETCH(QMargins, frame);
    QCOMPARE(plausible_frame(reported, QSize(300, 433)), frame);
}

// A window centred with a guessed frame centres itself again at its first Expose, and only
// then, when the frame it has then is not the one it was centred with.
void PlatformQtTest::centredAgainOnceFramed_data() {
    QTest::addColumn<bool>("guessed_right");
    QTest::newRow("guessed the frame") << true;
    QTest::newRow("guessed another frame") << false;
}

void PlatformQtTest::centredAgainOnceFramed() {
    QFETCH(bool, guessed_right);
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QMargins real = frame_margins(window, nullptr);
    CentredFrame centred;
    centred.centred_with(guessed_right ? real : real + QMargins(1, 20, 1, 1));
    const QRegion all(QRect(QPoint(), window.size()));
    QEvent show(QEvent::Show);
    QVERIFY(!centred.framed_otherwise(window, show));  // not a sight of the window
    QExposeEvent first(all);
    QCOMPARE(centred.framed_otherwise(window, first), !guessed_right);
    QExposeEvent later(all);
    QVERIFY(!centred.framed_otherwise(window, later));  // once only
}

void PlatformQtTest::stripCells() {
    QPixmap picture(300, 75);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.fillRect(75, 0, 75, 75, Qt::red);  // cell 1
    }
    PictureStrip strip;
    strip.set_picture(picture);
    strip.set_columns(4);
    strip.set_rows(1);
    QCOMPARE(strip.cell(1).size(), QSize(75, 75));
    QCOMPARE(strip.cell(1).toImage().pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(strip.cell(0).toImage().pixelColor(10, 10), QColor(Qt::white));
    QVERIFY(strip.cell(4).isNull());
    QVERIFY(strip.cell(-1).isNull());
}

// The pictures lying in the folder: "1x" a red 10 x 6 picture, "2x" a blue 20 x 12 one
// beside it, "odd2x" a green @2x picture of the wrong size.
void PlatformQtTest::picturesAtDensity_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("pictureRatio");
    const QColor red(Qt::red), blue(Qt::blue);
    QTest::newRow("ratio 1 keeps the ordinary picture")
        << QStringList{"1x", "2x"} << 1.0 << true << red << 1.0;
    QTest::newRow("ratio 2 takes @2x") << QStringList{"1x", "2x"} << 2.0 << true << blue << 2.0;
    QTest::newRow("ratio 1.5 takes @2x") << QStringList{"1x", "2x"} << 1.5 << true << blue << 2.0;
    QTest::newRow("ratio 2 without @2x") << QStringList{"1x"} << 2.0 << true << red << 1.0;
    QTest::newRow("ratio 2, @2x of the wrong size")
        << QStringList{"1x", "odd2x"} << 2.0 << true << red << 1.0;
    QTest::newRow("ratio 2, only @2x: missing") << QStringList{"2x"} << 2.0 << false << red << 1.0;
    QTest::newRow("ratio 1, only @2x: missing") << QStringList{"2x"} << 1.0 << false << red << 1.0;
}

void PlatformQtTest::picturesAtDensity() {
    QFETCH(QStringList, files);
    QFETCH(double, ratio);
    QFETCH(bool, loads);
    QFETCH(QColor, colour);
    QFETCH(double, pictureRatio);
    QTemporaryDir dir;
    auto lay = [&](const char* name, QSize size, Qt::GlobalColor fill) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(fill);
        QVERIFY(image.save(dir.filePath(QLatin1String(name)), "BMP"));
    };
    if (files.contains("1x")) lay("hbe.BMP", {10, 6}, Qt::red);
    if (files.contains("2x")) lay("hbe@2x.BMP", {20, 12}, Qt::blue);
    if (files.contains("odd2x")) lay("hbe@2x.BMP", {22, 12}, Qt::green);
    const auto picture = load_picture(dir.filePath("hbe.BMP"), ratio);
    QCOMPARE(picture.has_value(), loads);
    if (!loads) return;
    QCOMPARE(picture->devicePixelRatio(), pictureRatio);
    QCOMPARE(picture->deviceIndependentSize(), QSizeF(10, 6));
    QCOMPARE(picture->toImage().pixelColor(1, 1), colour);
}

void PlatformQtTest::doubleSizeNames() {
    QCOMPARE(double_size_name("/x/Pic/kep3.jpg"), QStringLiteral("/x/Pic/kep3@2x.jpg"));
    QCOMPARE(double_size_name("/x/Pic/hki.BMP"), QStringLiteral("/x/Pic/hki@2x.BMP"));
    QCOMPARE(double_size_name(":/icon/101"), QStringLiteral(":/icon/101@2x"));
    QCOMPARE(double_size_name("/a.b/picture"), QStringLiteral("/a.b/picture@2x"));
}

// A strip of twice the density is cut into cells of twice the size; the part of a picture
// under an area is taken in the picture's own pixels.
void PlatformQtTest::denseStripCellsAndParts() {
    QPixmap picture(600, 150);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.fillRect(150, 0, 150, 150, Qt::red);   // cell 1
        p.fillRect(450, 0, 150, 150, Qt::blue);  // cell 3
    }
    picture.setDevicePixelRatio(2);
    PictureStrip strip;
    strip.set_picture(picture);
    strip.set_columns(4);
    const QPixmap cell = strip.cell(1);
    QCOMPARE(cell.size(), QSize(150, 150));
    QCOMPARE(cell.devicePixelRatio(), 2.0);
    QCOMPARE(cell.deviceIndependentSize(), QSizeF(75, 75));
    QCOMPARE(cell.toImage().pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(cell.toImage().pixelColor(148, 148), QColor(Qt::red));
    const QPixmap part = picture_part(picture, QRect(225, 0, 75, 75));
    QCOMPARE(part.size(), QSize(150, 150));
    QCOMPARE(part.devicePixelRatio(), 2.0);
    QCOMPARE(part.toImage().pixelColor(1, 1), QColor(Qt::blue));
    picture.setDevicePixelRatio(1);
    QCOMPARE(picture_part(picture, QRect(150, 0, 75, 75)).toImage().pixelColor(74, 74),
             QColor(Qt::red));
}

void PlatformQtTest::programFile() {
    QCOMPARE(program_file(QStringLiteral("\\Pic\\kep.jpg")), program_folder() + "/Pic/kep.jpg");
    QCOMPARE(program_file(QStringLiteral("\\Pic\\hbe.BMP")), program_folder() + "/Pic/hbe.BMP");
}

// Presses Esc in the real message box once it is up (at most 5 s of looking).
void escape_the_real_box() {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(500);
    QObject::connect(timer, &QTimer::timeout, [timer, tries] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QTest::keyClick(box, Qt::Key_Escape);
            timer->deleteLater();
        } else if (--*tries == 0) {
            timer->deleteLater();
        }
    });
    timer->start(10);
}

void PlatformQtTest::messageBoxAnswersOfAWindow() {
    QWidget window;
    auto* inner = new QWidget(&window);
    QWidget other;
    QString seen;
    auto* answers = new MessageBoxAnswers(&window, [&](QWidget* parent, const QString& prompt,
                                                       int style, const QString& title) {
        seen = QStringLiteral("%1|%2|%3|%4").arg(parent == inner).arg(prompt).arg(style).arg(title);
        return kAnswerNo;
    });
    MessageBoxes& by_window = message_boxes_answered_by_window();
    // A box over a window inside the one that carries the answers.
    QCOMPARE(by_window.show(inner, "x", kQuestionYesNo, "! Figyelem !"), kAnswerNo);
    QCOMPARE(seen, QStringLiteral("1|x|36|! Figyelem !"));
    // Another window, and a box without a window, show the real box (Esc answers No).
    for (QWidget* parent : {&other, static_cast<QWidget*>(nullptr)}) {
        seen.clear();
        escape_the_real_box();
        QCOMPARE(by_window.show(parent, "y", kCriticalYesNo, " Hiba !"), kAnswerNo);
        QVERIFY(seen.isEmpty());
    }
    // The real boxes, which the program gives its windows, never look for answers.
    escape_the_real_box();
    QCOMPARE(real_message_boxes().show(inner, "w", kQuestionYesNo, "! Figyelem !"), kAnswerNo);
    QVERIFY(seen.isEmpty());
    // Without its answers the window shows the real box again.
    delete answers;
    escape_the_real_box();
    QCOMPARE(by_window.show(inner, "z", kCriticalOk, " Hiba !"), kAnswerOk);
    QVERIFY(seen.isEmpty());
}

// A modal window other than the awaited one: the driver names the window that did not
// open, and ends the one that stood, so that exec() returns within the patience.
void PlatformQtTest::modalDriverGivesUpOnAWindowThatNeverOpens() {
    bool ran = false;
    kelmora::testing::ModalDriver driver({{"awaited", [&](QWidget*) { ran = true; }}},
                                         std::chrono::milliseconds(200));
    QDialog other;
    other.setObjectName(QStringLiteral("other"));
    QTest::ignoreMessage(QtWarningMsg,
                         "ModalDriver: the modal window \"awaited\" did not open within 200 ms "
                         "(\"other\" stood)");
    QCOMPARE(other.exec(), int(QDialog::Rejected));
    QVERIFY(!ran);
    QVERIFY(!driver.finished());
    QVERIFY(driver.failure().contains(QStringLiteral("\"awaited\" did not open")));
}

QTEST_MAIN(PlatformQtTest)
#include "platform_qt_test.moc"
