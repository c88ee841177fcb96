// Every text the word bank puts into the caption line of the main window fits that line
// whole at the window's own font: the description of each entry, the capital of each
// country and the country of each capital, while the word is solved and after it.
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/jatek.h"
#include "game/rules.h"
#include "platform/fonts.h"
#include "wordbank/word_bank.h"

using namespace kelmora;

namespace {

// The outline drawn around the letters of the caption line (a 3 pixel pen) widens the text
// by half its width on either side.
constexpr int kOutline = 3;

QString qs(const std::u32string& text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList captions_of(int id) {
    using namespace wordbank;
    if (id <= topic_info(kCapitals).base + topic_info(kCapitals).count)
        return {qs(game::pair_caption(id, false)), qs(game::pair_caption(id, true))};
    return {qs(split_entry(entry(id).value_or(std::u32string())).description)};
}

}  // namespace

class CaptionLineTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { install_font_substitutes(); }
    void everyCaptionFitsTheLine();
};

void CaptionLineTest::everyCaptionFitsTheLine() {
    game::jatek w{game::Surroundings{}};  // no folder: the captions need no scores or music
    auto* line = w.findChild<QLabel*>(QStringLiteral("orsz_neve"));
    QVERIFY(line);
    const int room = line->contentsRect().width();
    const QFontMetrics metrics = line->fontMetrics();
    std::vector<std::pair<int, int>> widths;  // width, id
    for (int id = wordbank::kFirstId; id <= wordbank::kLastId; ++id) {
        for (const QString& caption : captions_of(id)) {
            QVERIFY2(!caption.isEmpty(), qPrintable(QString::number(id)));
            const int width = metrics.horizontalAdvance(caption) + kOutline;
            widths.emplace_back(width, id);
            QVERIFY2(width <= room, qPrintable(QStringLiteral("entry %1 \"%2\": %3 of %4 pixels")
                                                   .arg(id)
                                                   .arg(caption)
                                                   .arg(width)
                                                   .arg(room)));
        }
    }
    std::sort(widths.rbegin(), widths.rend());
    for (std::size_t i = 0; i < 5 && i < widths.size(); ++i) {
        qInfo("widest: entry %d, %d of %d pixels", widths[i].second, widths[i].first, room);
    }
}

QTEST_MAIN(CaptionLineTest)
#include "caption_line_test.moc"
