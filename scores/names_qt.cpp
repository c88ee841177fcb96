// Names and lines of the score table as Qt texts.
#include "scores/names_qt.h"

#include "scores/cp1250.h"

namespace kelmora::scores {

std::string name_to_cp1250(const QString& typed) {
    const QByteArray utf8 = typed.normalized(QString::NormalizationForm_C).toUtf8();
    return utf8_to_cp1250(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString text_from_cp1250(const std::string& bytes) {
    const std::string utf8 = cp1250_to_utf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString line_text(const ScoreRecord& table, int place) {
    // A name never written (bytes of 0) shows as nothing; any other control character a
    // file may hold (line breaks, Esc, the five undefined bytes) shows as a space, so that
    // each place stays on its own line. The file keeps its bytes.
    QString line = text_from_cp1250(score_line(table, place)).remove(QChar(0));
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    }
    return line;
}

}  // namespace kelmora::scores
