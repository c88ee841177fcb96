// Tests of the flag pictures: every country has a picture that fits the flag field in its
// own proportions, and nothing else has one.
#include "wordbank/flags.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <QtTest>

using kelmora::wordbank::flag_picture;
using kelmora::wordbank::kFirstFlagId;
using kelmora::wordbank::kFlagFieldHeight;
using kelmora::wordbank::kFlagFieldWidth;
using kelmora::wordbank::kLastFlagId;

// Each slot with a _data partner runs once per row that partner adds. Every check goes through
// flag_picture, so the flags are read as the program reads them.
class FlagsTest : public QObject {
    Q_OBJECT

  private slots:
    void every_country_has_a_fitting_flag_data();
    void every_country_has_a_fitting_flag();
    void proportions_data();
    void proportions();
    void colours_of_our_drawings_data();
    void colours_of_our_drawings();
    void no_flag_outside_the_countries_data();
    void no_flag_outside_the_countries();
};

// One row per id from 101 to 259, named by the id, so a failing flag is reported by its number:
// 159 rows in all.
void FlagsTest::every_country_has_a_fitting_flag_data() {
    QTest::addColumn<int>("id");
    for (int id = kFirstFlagId; id <= kLastFlagId; ++id) {
        QTest::addRow("%d", id) << id;
    }
}

void FlagsTest::every_country_has_a_fitting_flag() {
    QFETCH(int, id);
    const auto picture = flag_picture(id);
    QVERIFY(picture.has_value());
    QVERIFY(!picture->isNull());
    // The picture must not exceed the 185 x 97 field on either side.
    QVERIFY2(picture->width() <= kFlagFieldWidth && picture->height() <= kFlagFieldHeight,
             qPrintable(QStringLiteral("%1 x %2").arg(picture->width()).arg(picture->height())));
    // It must also fill the field on one side, e.g. a 3:2 flag comes out 146 x 97, full height.
    QVERIFY2(picture->width() == kFlagFieldWidth || picture->height() == kFlagFieldHeight,
             qPrintable(QStringLiteral("%1 x %2").arg(picture->width()).arg(picture->height())));

    // A real flag: several colours, and mostly opaque (only Nepal's pennant leaves a
    // transparent corner).
    const QImage image = picture->toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255) ++opaque;
            // Only "at least two colours" is checked, so the set stops growing at two and the loop
            // just counts opaque pixels after that.
            if (colours.size() < 2) colours.insert(pixel);
        }
    }
    QVERIFY2(colours.size() >= 2, "a picture of one colour");
    // More than half of all pixels must be fully opaque: an 80 x 97 picture has 7760 pixels and
    // needs at least 3881.
    QVERIFY2(opaque * 2 > image.width() * image.height(), "a mostly transparent picture");
}

// Sizes that follow from the proportions of the flags: 2:1, 3:2, square, and upright.
void FlagsTest::proportions_data() {
    // Sizes are compared exactly, so a flag scaled one pixel off in either direction fails its
    // row.
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("110 Nagy-Britannia 1:2") << 110 << 185 << 92;
    QTest::newRow("214 Jugoszlávia 1:2") << 214 << 185 << 92;
    QTest::newRow("108 Franciaország 2:3") << 108 << 146 << 97;
    QTest::newRow("225 Zaire 2:3") << 225 << 146 << 97;
    QTest::newRow("133 Németország 3:5") << 133 << 162 << 97;
    QTest::newRow("118 Svájc 1:1") << 118 << 97 << 97;
    QTest::newRow("211 Vatikán 1:1") << 211 << 97 << 97;
    QTest::newRow("234 Katar 11:28") << 234 << 185 << 73;
    QTest::newRow("136 Nepál upright") << 136 << 80 << 97;
}

void FlagsTest::proportions() {
    QFETCH(int, id);
    QFETCH(int, width);
    QFETCH(int, height);
    const auto picture = flag_picture(id);
    QVERIFY(picture.has_value());
    QCOMPARE(picture->width(), width);
    QCOMPARE(picture->height(), height);
}

// The two historical flags are our own drawings: look at where their colours must be.
void FlagsTest::colours_of_our_drawings_data() {
    QTest::addColumn<int>("id");
    // The sampled pixel is x * width and y * height, truncated: 0.5 on a 185-wide picture reads
    // column 92.
    QTest::addColumn<double>("x");  // fractions of the width and height
    QTest::addColumn<double>("y");
    QTest::addColumn<QColor>("colour");
    const QColor blue(0x0c, 0x40, 0x76), white(Qt::white), red(0xc6, 0x36, 0x3c);
    const QColor green(0x1f, 0xa8, 0x4b), yellow(0xfc, 0xd1, 0x16);
    QTest::newRow("Jugoszlávia top band") << 214 << 0.5 << 0.15 << blue;
    QTest::newRow("Jugoszlávia middle band") << 214 << 0.5 << 0.5 << white;
    QTest::newRow("Jugoszlávia bottom band") << 214 << 0.5 << 0.85 << red;
    QTest::newRow("Zaire field, top left") << 225 << 0.05 << 0.05 << green;
    QTest::newRow("Zaire field, bottom right") << 225 << 0.95 << 0.95 << green;
    QTest::newRow("Zaire field, left of the disc") << 225 << 0.25 << 0.5 << green;
    QTest::newRow("Zaire disc, left part") << 225 << 0.37 << 0.5 << yellow;
    QTest::newRow("Zaire disc, right part") << 225 << 0.62 << 0.4 << yellow;
    QTest::newRow("Zaire flame") << 225 << 0.489 << 0.28 << QColor(0xe2, 0x1c, 0x23);
}

void FlagsTest::colours_of_our_drawings() {
    QFETCH(int, id);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QColor, colour);
    const auto picture = flag_picture(id);
    QVERIFY(picture.has_value());
    // Unlike the first test there is no format conversion; pixelColor reads the colour whatever
    // the image's format is.
    const QImage image = picture->toImage();
    const QColor found =
        image.pixelColor(static_cast<int>(x * image.width()), static_cast<int>(y * image.height()));
    // Alpha is left out; the sum of the three channel differences must stay below 24, so a pixel 8
    // off in every channel (24) already fails.
    const int distance = std::abs(found.red() - colour.red()) +
                         std::abs(found.green() - colour.green()) +
                         std::abs(found.blue() - colour.blue());
    QVERIFY2(distance < 24, qPrintable(found.name() + " instead of " + colour.name()));
}

void FlagsTest::no_flag_outside_the_countries_data() {
    QTest::addColumn<int>("id");
    // The ids just outside the country block (100, 260) and ids that hold other word-bank entries
    // (418 a capital, 419 an animal, 852 geography) must all give no picture.
    for (int id : {-1, 0, 1, 100, 260, 300, 418, 419, 852, 1000}) {
        QTest::addRow("%d", id) << id;
    }
}

void FlagsTest::no_flag_outside_the_countries() {
    QFETCH(int, id);
    // flag_picture rejects these by range alone, before any resource is looked up.
    QVERIFY(!flag_picture(id).has_value());
}

// QTEST_MAIN creates the application object that the pixmaps need and runs every private slot with
// its data rows.
QTEST_MAIN(FlagsTest)
#include "flags_test.moc"
