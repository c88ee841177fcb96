// The built-in pictures as resources and the Pic folder beside the program: each picture
// is where the game looks for it, with the size and the format it must have.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QtTest>

class PicturesTest : public QObject {
    Q_OBJECT

  private:
    static QString pic(const QString& name) {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/Pic/") + name;
    }
    static QString stage_file(int stage) {
        return stage == 0 ? QStringLiteral("kep.jpg") : QStringLiteral("kep%1.jpg").arg(stage);
    }
    static QImage load(const QString& path) {
        QImage image(path);
        return image.convertToFormat(QImage::Format_RGB32);
    }
    // Mean difference of the colour channels over a rectangle of two same-sized pictures.
    static double difference(const QImage& a, const QImage& b, const QRect& area) {
        double sum = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                       std::abs(qBlue(p) - qBlue(q));
            }
        return sum / (3.0 * area.width() * area.height());
    }
    static quint32 le32(const QByteArray& bytes, int at) {
        return quint32(uchar(bytes[at])) | quint32(uchar(bytes[at + 1])) << 8 |
               quint32(uchar(bytes[at + 2])) << 16 | quint32(uchar(bytes[at + 3])) << 24;
    }
    static quint16 le16(const QByteArray& bytes, int at) {
        return quint16(uchar(bytes[at])) | quint16(uchar(bytes[at + 1])) << 8;
    }

  private slots:
    void pictures_load_with_their_sizes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << ":/pictures/background.jpg" << QSize(602, 466);
        QTest::newRow("start-up strip") << ":/pictures/nev_strip.bmp" << QSize(300, 75);
        QTest::newRow("swing strip") << ":/pictures/swing_strip.png" << QSize(300, 75);
        QTest::newRow("speaker") << ":/pictures/speaker.bmp" << QSize(40, 40);
        for (int id = 101; id <= 107; ++id)
            QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(id)))
                << QStringLiteral(":/icon/%1").arg(id) << QSize(32, 32);
        for (int stage = 0; stage <= 15; ++stage)
            QTest::newRow(qPrintable(stage_file(stage)))
                << pic(stage_file(stage)) << QSize(105, 262);
        QTest::newRow("hbe.BMP") << pic("hbe.BMP") << QSize(40, 40);
        QTest::newRow("hki.BMP") << pic("hki.BMP") << QSize(40, 40);
    }
    void pictures_load_with_their_sizes() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
    }

    void bitmaps_are_24_bit_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("start-up strip") << ":/pictures/nev_strip.bmp" << 300 << 75;
        QTest::newRow("speaker") << ":/pictures/speaker.bmp" << 40 << 40;
        QTest::newRow("hbe.BMP") << pic("hbe.BMP") << 40 << 40;
        QTest::newRow("hki.BMP") << pic("hki.BMP") << 40 << 40;
    }
    void bitmaps_are_24_bit() {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(int, height);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() >= 54);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(le32(bytes, 2), quint32(bytes.size()));
        QCOMPARE(le32(bytes, 14), 40u);  // header size
        QCOMPARE(qint32(le32(bytes, 18)), width);
        QCOMPARE(std::abs(qint32(le32(bytes, 22))), height);
        QCOMPARE(le16(bytes, 26), 1);   // planes
        QCOMPARE(le16(bytes, 28), 24);  // bits per pixel
        QCOMPARE(le32(bytes, 30), 0u);  // no compression
        const quint32 row = (width * 3 + 3) / 4 * 4;
        QCOMPARE(quint32(bytes.size()), le32(bytes, 10) + row * height);
    }

    void icons_have_sixteen_colours_on_light_blue_and_grow_stage_by_stage() {
        QImage previous;
        for (int id = 101; id <= 107; ++id) {
            const QImage icon(QStringLiteral(":/icon/%1").arg(id));
            QVERIFY(!icon.isNull());
            QCOMPARE(icon.format(), QImage::Format_Indexed8);
            QVERIFY2(icon.colorCount() <= 16, qPrintable(QString::number(id)));
            // The sky behind the gallows, on the right where nothing stands.
            const QColor sky = icon.pixelColor(30, 15);
            QVERIFY2(sky.blue() > 200 && sky.blue() > sky.red() + 40, qPrintable(sky.name()));
            if (!previous.isNull()) QVERIFY2(icon != previous, qPrintable(QString::number(id)));
            previous = icon;
        }
    }

    void each_stage_adds_to_the_figure_and_the_ground_is_the_background() {
        const QImage background = load(":/pictures/background.jpg");
        const QImage ground = background.copy(224, 176, 105, 262);
        QImage previous;
        for (int stage = 0; stage <= 15; ++stage) {
            const QImage picture = load(pic(stage_file(stage)));
            QVERIFY2(!picture.isNull(), qPrintable(stage_file(stage)));
            // Left of the figure the picture is the background it covers.
            QVERIFY2(difference(picture, ground, QRect(0, 120, 20, 100)) < 4,
                     qPrintable(stage_file(stage)));
            if (!previous.isNull()) {
                const double change = difference(picture, previous, picture.rect());
                QVERIFY2(change > 0.05, qPrintable(stage_file(stage)));
            }
            previous = picture;
        }
        // The whole figure stands out from the ground it hangs over.
        QVERIFY(difference(previous, ground, previous.rect()) > 10);
    }

    void strips_have_four_different_cells_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("start-up strip") << ":/pictures/nev_strip.bmp";
        QTest::newRow("swing strip") << ":/pictures/swing_strip.png";
    }
    void strips_have_four_different_cells() {
        QFETCH(QString, path);
        const QImage strip = load(path);
        QCOMPARE(strip.size(), QSize(300, 75));
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                QVERIFY2(strip.copy(a * 75, 0, 75, 75) != strip.copy(b * 75, 0, 75, 75),
                         qPrintable(QStringLiteral("cells %1 and %2").arg(a).arg(b)));
    }

    void start_up_strip_is_on_light_grey() {
        const QImage strip = load(":/pictures/nev_strip.bmp");
        for (int cell = 0; cell < 4; ++cell)
            QCOMPARE(strip.pixelColor(cell * 75 + 72, 40), QColor(192, 192, 192));
    }

    void swing_frames_blend_with_the_background() {
        const QImage background = load(":/pictures/background.jpg");
        const QImage ground = background.copy(124, 360, 75, 75);
        const QImage strip = load(":/pictures/swing_strip.png");
        for (int cell = 0; cell < 4; ++cell) {
            const QImage frame = strip.copy(cell * 75, 0, 75, 75);
            QVERIFY2(difference(frame, ground, QRect(0, 60, 6, 15)) < 4,
                     qPrintable(QString::number(cell)));
            QVERIFY2(difference(frame, ground, QRect(0, 0, 75, 75)) > 3,
                     qPrintable(QString::number(cell)));
        }
    }

    void speaker_pictures_differ() {
        const QImage on = load(pic("hbe.BMP"));
        const QImage off = load(pic("hki.BMP"));
        QVERIFY(on != off);
        QCOMPARE(load(":/pictures/speaker.bmp"), on);
    }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
