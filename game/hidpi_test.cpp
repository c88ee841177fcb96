// The main window on a screen of twice the density (QT_SCALE_FACTOR=2): the gallows and
// the background are shown from the @2x pictures, pixel for pixel, not enlarged.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <random>

#include "game/jatek.h"
#include "platform/message_box.h"
#include "testing/recorded_effects.h"

using namespace kelmora;
using kelmora::game::jatek;

namespace {

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// Mean difference of the colour channels of two same-sized pictures.
double difference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

QString pic(const QString& name) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Pic/") + name;
}

}  // namespace

class HidpiTest : public QObject {
    Q_OBJECT
  private slots:
    void gallowsIsShownFromTheDoubleSizePicture();
};

void HidpiTest::gallowsIsShownFromTheDoubleSizePicture() {
    kelmora::game::RecordedEffects effects;
    jatek w(effects);
    new MessageBoxAnswers(&w,
                          [](QWidget*, const QString&, int, const QString&) { return kAnswerYes; });
    QCOMPARE(w.devicePixelRatioF(), 2.0);
    auto engine = std::make_shared<std::mt19937_64>(5);
    w.set_random([engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); }, [] {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Three wrong letters in a task: the gallows shows kep3.
    w.findChild<QWidget*>(QStringLiteral("jelol3"))->setProperty("checked", true);
    w.findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
    const std::u32string word = w.state().current_word();
    for (char32_t letter = U'Q'; w.state().wrong_guesses() < 3 && letter <= U'Z'; ++letter)
        if (word.find(letter) == std::u32string::npos)
            QTest::keyClick(w.windowHandle(), Qt::Key(Qt::Key_A + (letter - U'A')));
    QCOMPARE(w.state().wrong_guesses(), 3);

    auto* image1 = w.findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(image1);
    QCOMPARE(image1->pixmap().devicePixelRatio(), 2.0);
    const QPixmap shot = w.grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    // The figure's part of the picture, below the beam and the brace of the window's frame.
    const QRect area(0, 40, 95, 222);
    const QPoint at = image1->mapTo(&w, area.topLeft()) * 2;
    const QImage shown = rgb(shot.toImage().copy(QRect(at, area.size() * 2)));
    const QImage dense =
        rgb(QImage(pic("kep3@2x.jpg")).copy(QRect(area.topLeft() * 2, area.size() * 2)));
    const QImage enlarged =
        rgb(QImage(pic("kep3.jpg"))
                .scaled(210, 524, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .copy(QRect(area.topLeft() * 2, area.size() * 2)));
    const double from_dense = difference(shown, dense);
    const double from_enlarged = difference(shown, enlarged);
    QVERIFY2(from_dense < 0.5, qPrintable(QString::number(from_dense)));
    QVERIFY2(from_enlarged > 2, qPrintable(QString::number(from_enlarged)));
}

QTEST_MAIN(HidpiTest)
#include "hidpi_test.moc"
