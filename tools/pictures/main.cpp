// kelmora_make_pictures <folder>: paints every picture of the game into the folder:
// background.jpg, the Pic folder's gallows stages and speaker pictures, the icons and the
// two animation strips.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelmora_make_pictures <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("Pic") || !out.mkpath("icons")) {
        std::fprintf(stderr, "kelmora_make_pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    const QImage painted = paint_background();
    ok &= save(painted, out.filePath("background.jpg"), "JPEG", kJpegQuality);
    const QImage background = as_shown(painted);
    for (int stage = 0; stage <= kStageCount; ++stage) {
        const QString name =
            stage == 0 ? QStringLiteral("Pic/kep.jpg") : QStringLiteral("Pic/kep%1.jpg").arg(stage);
        ok &= save(paint_stage(background, stage), out.filePath(name), "JPEG", kJpegQuality);
    }
    for (int id = kFirstIcon; id <= kLastIcon; ++id)
        ok &= save(paint_icon(id), out.filePath(QStringLiteral("icons/%1.png").arg(id)), "PNG");
    ok &= save(paint_intro_strip(), out.filePath("nev_strip.bmp"), "BMP");
    ok &= save(paint_swing_strip(background), out.filePath("swing_strip.png"), "PNG");
    const QImage speaker_on = paint_speaker(background, true);
    ok &= save(speaker_on, out.filePath("speaker.bmp"), "BMP");
    ok &= save(speaker_on, out.filePath("Pic/hbe.BMP"), "BMP");
    ok &= save(paint_speaker(background, false), out.filePath("Pic/hki.BMP"), "BMP");
    return ok ? 0 : 1;
}
