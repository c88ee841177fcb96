// kelmora_make_pictures <folder> [<icon theme folder>]: paints every picture of the game
// into the folder: background.jpg, the Pic folder's gallows stages and speaker pictures, the
// icons and the two animation strips, each also at twice the size ("@2x"); and the
// application icon into the icon theme folder (hicolor/<N>x<N>/apps, hicolor/scalable/apps).
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>

#include "tools/pictures/pictures.h"

namespace {

using namespace kelmora::pictures;

constexpr int kJpegQuality = 90;

bool save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    if (image.save(path, format, quality)) return true;
    std::fprintf(stderr, "kelmora_make_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

// The background as the game will show it: through the JPEG coder, so that the pictures
// cut from it match it pixel for pixel as nearly as JPEG allows.
QImage as_shown(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", kJpegQuality);
    return QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32);
}

// The file name of a picture's "@2x" version: "Pic/kep3.jpg" becomes "Pic/kep3@2x.jpg".
QString at_scale(const QString& name, int scale) {
    if (scale == 1) return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
}

// Every picture the game shows, drawn at one scale.
bool paint_pictures(const QDir& out, int scale) {
    bool ok = true;
    auto file = [&](const QString& name) { return out.filePath(at_scale(name, scale)); };
    const QImage painted = paint_background(scale);
    ok &= save(painted, file("background.jpg"), "JPEG", kJpegQuality);
    const QImage background = as_shown(painted);
    for (int stage = 0; stage <= kStageCount; ++stage) {
        const QString name =
            stage == 0 ? QStringLiteral("Pic/kep.jpg") : QStringLiteral("Pic/kep%1.jpg").arg(stage);
        ok &= save(paint_stage(background, stage, scale), file(name), "JPEG", kJpegQuality);
    }
    for (int id = kFirstIcon; id <= kLastIcon; ++id)
        ok &= save(paint_icon(id, scale), file(QStringLiteral("icons/%1.png").arg(id)), "PNG");
    ok &= save(paint_intro_strip(scale), file("nev_strip.bmp"), "BMP");
    ok &= save(paint_swing_strip(background, scale), file("swing_strip.png"), "PNG");
    const QImage speaker_on = paint_speaker(background, true, scale);
    ok &= save(speaker_on, file("speaker.bmp"), "BMP");
    ok &= save(speaker_on, file("Pic/hbe.BMP"), "BMP");
    ok &= save(paint_speaker(background, false, scale), file("Pic/hki.BMP"), "BMP");
    return ok;
}

// The application icon in the sizes of the desktop's icon theme, and as SVG.
bool paint_app_icons(const QDir& theme) {
    bool ok = true;
    for (int size : kAppIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!theme.mkpath(folder)) return false;
        ok &= save(paint_app_icon(size), theme.filePath(folder + "/kelmora.png"), "PNG");
    }
    if (!theme.mkpath("scalable/apps")) return false;
    QFile svg(theme.filePath("scalable/apps/kelmora.svg"));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(app_icon_svg()) < 0) {
        std::fprintf(stderr, "kelmora_make_pictures: cannot write %s\n",
                     qPrintable(svg.fileName()));
        return false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: kelmora_make_pictures <folder> [<icon theme folder>]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("Pic") || !out.mkpath("icons")) {
        std::fprintf(stderr, "kelmora_make_pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = paint_pictures(out, 1) && paint_pictures(out, 2);
    if (argc == 3) {
        const QDir theme(QString::fromLocal8Bit(argv[2]));
        ok = ok && theme.mkpath(".") && paint_app_icons(theme);
    }
    return ok ? 0 : 1;
}
