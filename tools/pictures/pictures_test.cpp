// The built-in pictures as resources and the Pic folder beside the program: each picture
// is where the game looks for it, with the size and the format it must have.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <set>

// A data-driven QtTest: paths starting ":/" come from the built-in resources, Pic files from the
// folder beside the test program, and application icons from the theme folder in
// KELMORA_ICON_THEME; each slot ending in _data supplies rows for the slot of the same name
// without that ending.
class PicturesTest : public QObject {
    Q_OBJECT

  private:
    // Every picture that has a version of twice the size, by its ordinary name, with the
    // ordinary size.
    static QList<QPair<QString, QSize>> pictures() {
        // Six pictures, seven icons and sixteen stages, twenty-nine in all; the sizes must agree
        // with those in pictures_load_with_their_sizes_data.
        QList<QPair<QString, QSize>> list = {{":/pictures/background.jpg", {602, 466}},
                                             {":/pictures/nev_strip.bmp", {300, 75}},
                                             {":/pictures/swing_strip.png", {300, 75}},
                                             {":/pictures/speaker.bmp", {40, 40}},
                                             {pic("hbe.BMP"), {40, 40}},
                                             {pic("hki.BMP"), {40, 40}}};
        for (int id = 101; id <= 107; ++id)
            list.append({QStringLiteral(":/icon/%1").arg(id), {32, 32}});
        for (int stage = 0; stage <= 15; ++stage) list.append({pic(stage_file(stage)), {105, 262}});
        return list;
    }
    static QString double_size(const QString& path) {
        const qsizetype dot = path.lastIndexOf(u'.');
        return dot > path.lastIndexOf(u'/') ? path.left(dot) + "@2x" + path.mid(dot) : path + "@2x";
    }
    // KELMORA_ICON_THEME must be defined as a string literal when this file is compiled.
    static QString icon_theme() { return QStringLiteral(KELMORA_ICON_THEME); }
    static QString app_icon(int size) {
        return icon_theme() + QStringLiteral("/%1x%1/apps/kelmora.png").arg(size);
    }
    static QImage scaled(const QImage& image, int width, int height) {
        // Smooth scaling to the exact width and height, converted to RGB32 so the result compares
        // with pictures from load().
        return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }
    static QString pic(const QString& name) {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/Pic/") + name;
    }
    static QString stage_file(int stage) {
        return stage == 0 ? QStringLiteral("kep.jpg") : QStringLiteral("kep%1.jpg").arg(stage);
    }
    static QImage load(const QString& path) {
        // Converting to RGB32 gives every picture one pixel format, so equality checks and pixel
        // reads do not depend on whether the file was indexed, JPEG or 24-bit.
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
        // The uchar casts keep bytes above 127 from sign-extending before the shifts.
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
        // A null image means the file is missing or unreadable; the failure message shows the
        // path.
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
    // Checks the 14-byte file header and 40-byte info header (54 bytes): file size at 2, pixel
    // offset at 10, width at 18, height at 22 (negative for top-down rows, hence abs), then
    // planes, bit count and compression.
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
        // Rows are padded to four bytes: width 40 gives 120 bytes, while a width of 75 would give
        // 225 rounded up to 228.
        const quint32 row = (width * 3 + 3) / 4 * 4;
        // The file must end right after height padded rows past the pixel offset, so nothing
        // follows the pixels.
        QCOMPARE(quint32(bytes.size()), le32(bytes, 10) + row * height);
    }

    // Each icon must be indexed with at most sixteen colours, show a strongly blue pixel where the
    // sky is, and differ from the icon before it.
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
        // The background slice at (224, 176), 105 x 262, must be the area each stage picture
        // covers.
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
                // Each stage must differ from the one before by more than 0.05 on average over the
                // whole picture.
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
        // Each of the six pairs of the four 75-pixel cells must differ.
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                QVERIFY2(strip.copy(a * 75, 0, 75, 75) != strip.copy(b * 75, 0, 75, 75),
                         qPrintable(QStringLiteral("cells %1 and %2").arg(a).arg(b)));
    }

    void start_up_strip_is_on_light_grey() {
        const QImage strip = load(":/pictures/nev_strip.bmp");
        // Column 72 of each cell, three pixels from its right edge, must be exactly this grey; an
        // exact compare works because BMP is lossless.
        for (int cell = 0; cell < 4; ++cell)
            QCOMPARE(strip.pixelColor(cell * 75 + 72, 40), QColor(192, 192, 192));
    }

    void swing_frames_blend_with_the_background() {
        const QImage background = load(":/pictures/background.jpg");
        // The slice under the swinging figure, at (124, 360), 75 x 75.
        const QImage ground = background.copy(124, 360, 75, 75);
        const QImage strip = load(":/pictures/swing_strip.png");
        for (int cell = 0; cell < 4; ++cell) {
            const QImage frame = strip.copy(cell * 75, 0, 75, 75);
            // A 6 x 15 corner at the bottom left must match the background within 4, while the
            // whole frame must differ by more than 3, so the figure shows.
            QVERIFY2(difference(frame, ground, QRect(0, 60, 6, 15)) < 4,
                     qPrintable(QString::number(cell)));
            QVERIFY2(difference(frame, ground, QRect(0, 0, 75, 75)) > 3,
                     qPrintable(QString::number(cell)));
        }
    }

    // The @2x pictures: twice the size, the same drawing (shrunk they match the ordinary
    // picture), and finer than the ordinary picture enlarged.
    void double_size_pictures_are_the_same_drawing_finer_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("likeness");
        // The button icons are drawn pixel by pixel at 32 and with shapes at 64: the same
        // scene, less alike than one drawing at two scales.
        for (const auto& [path, size] : pictures())
            QTest::newRow(qPrintable(QFileInfo(path).fileName()))
                << path << size << (path.startsWith(":/icon/") ? 25.0 : 6.0);
    }
    void double_size_pictures_are_the_same_drawing_finer() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(double, likeness);
        const QImage ordinary = load(path);
        const QImage dense = load(double_size(path));
        QVERIFY2(!dense.isNull(), qPrintable(double_size(path)));
        QCOMPARE(dense.size(), size * 2);
        // Shrunk to the ordinary size, the dense picture must come within likeness of the ordinary
        // one; the ordinary one enlarged must differ from the dense one by more than 1, so the
        // dense one is no mere upscale.
        const QImage shrunk = scaled(dense, size.width(), size.height());
        const double same = difference(shrunk, ordinary, ordinary.rect());
        QVERIFY2(same < likeness, qPrintable(QString::number(same)));
        const QImage enlarged = scaled(ordinary, dense.width(), dense.height());
        const double finer = difference(dense, enlarged, dense.rect());
        QVERIFY2(finer > 1, qPrintable(QString::number(finer)));
    }

    void app_icons_have_their_sizes_and_a_picture_data() {
        QTest::addColumn<int>("size");
        // The same eight sizes as kAppIconSizes in pictures.h.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void app_icons_have_their_sizes_and_a_picture() {
        QFETCH(int, size);
        const QImage icon(app_icon(size));
        QVERIFY2(!icon.isNull(), qPrintable(app_icon(size)));
        QCOMPARE(icon.size(), QSize(size, size));
        // The icon must carry alpha yet be opaque at its centre, with at least eight distinct
        // pixel values, alpha included.
        QVERIFY(icon.hasAlphaChannel());
        // Opaque in the middle, with the gallows, the figure and the sky in many colours.
        QCOMPARE(icon.pixelColor(size / 2, size / 2).alpha(), 255);
        std::set<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) colours.insert(icon.pixel(x, y));
        QVERIFY2(colours.size() >= 8, qPrintable(QString::number(colours.size())));
    }

    // The small icons are drawn simplified: the 16 pixel icon is no shrunk 256 pixel one,
    // while the 48 pixel icon is the large drawing.
    void small_app_icons_are_drawn_simplified() {
        const QImage large(app_icon(256));
        const QImage small = load(app_icon(16));
        const QImage middle = load(app_icon(48));
        // The 16-pixel icon must differ from the shrunk 256-pixel one by more than 12 on average,
        // while the 48-pixel one must stay within 4, as the header's simplified drawing for sizes
        // up to 32 implies.
        const double small_change = difference(small, scaled(large, 16, 16), small.rect());
        const double middle_change = difference(middle, scaled(large, 48, 48), middle.rect());
        QVERIFY2(small_change > 12, qPrintable(QString::number(small_change)));
        QVERIFY2(middle_change < 4, qPrintable(QString::number(middle_change)));
    }

    void scalable_app_icon_is_svg_of_the_same_picture() {
        const QString path = icon_theme() + "/scalable/apps/kelmora.svg";
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QXmlStreamReader xml(&file);
        // The root must be svg with a 256 x 256 viewBox and reading to the end must raise no parse
        // error; only after that is rsvg-convert needed, and without it the test is skipped.
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QStringLiteral("svg"));
        QCOMPARE(xml.attributes().value("viewBox"), QStringLiteral("0 0 256 256"));
        while (!xml.atEnd()) xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
        if (rsvg.isEmpty()) QSKIP("rsvg-convert is not installed");
        QTemporaryDir dir;
        const QString png = dir.filePath("svg.png");
        QProcess process;
        process.start(rsvg, {"-w", "256", "-h", "256", "-o", png, path});
        // rsvg-convert gets up to 30 seconds; its PNG lies in a temporary folder that is removed
        // when dir goes out of scope.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QImage drawn = load(png);
        QCOMPARE(drawn.size(), QSize(256, 256));
        const double change = difference(drawn, load(app_icon(256)), drawn.rect());
        // The rendered SVG must match the 256-pixel PNG within a mean of 3.
        QVERIFY2(change < 3, qPrintable(QString::number(change)));
    }

    void speaker_pictures_differ() {
        const QImage on = load(pic("hbe.BMP"));
        const QImage off = load(pic("hki.BMP"));
        QVERIFY(on != off);
        // The built-in speaker picture must equal the sound-on Pic file pixel for pixel, as
        // main.cpp saves one image to both names.
        QCOMPARE(load(":/pictures/speaker.bmp"), on);
    }
};

// pic() relies on QCoreApplication::applicationDirPath, which needs the application object that
// QTEST_MAIN creates before running the slots.
QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
