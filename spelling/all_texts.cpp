// kelmora_all_texts <source folder>: prints every Hungarian text that the game and its
// package show the player, one text a line as "where<TAB>text", for the spelling check.
// The windows' texts come from the windows themselves, built as the game builds them; the
// rest from the functions and tables the game shows them from; the package's texts from
// the Hungarian manual page, the software centre's data and the menu entry.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "audio/background_music.h"
#include "game/jatek.h"
#include "game/rules.h"
#include "help/help_texts.h"
#include "help/help_window.h"
#include "help/nev.h"
#include "help/status_hints.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "scores/form1.h"
#include "scores/legjobbak.h"
#include "scores/score_file.h"
#include "scores/score_windows.h"
#include "testing/recorded_effects.h"
#include "wordbank/word_bank.h"

namespace {

using namespace kelmora;

class Printer {
  public:
    // One text; its line breaks and the access keys of menus and buttons go.
    void text(const QString& where, QString text) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(u'&');
        text.replace(u'\x01', u'&');
        text.replace(QRegularExpression(QStringLiteral("[\r\n\t]+")), QStringLiteral(" "));
        if (text.trimmed().isEmpty()) return;
        out_ << where << '\t' << text << '\n';
        ++count_;
    }
    void text(const QString& where, std::u32string_view u32) {
        text(where, QString::fromUcs4(u32.data(), static_cast<qsizetype>(u32.size())));
    }
    void hint(const QString& where, const help::Hint& hint) {
        if (hint.status) text(where, *hint.status);
    }
    int count() const { return count_; }

  private:
    QTextStream out_{stdout};
    int count_ = 0;
};

// Every text a window shows of itself: its title, the captions of its labels and buttons,
// what its boxes show, its menus, tool tips and accessible names.
void window_texts(Printer& p, QWidget* window) {
    const QString name = window->objectName();
    p.text(name + QStringLiteral(" title"), window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        const QString where = name + u' ' + w->objectName();
        if (auto* label = qobject_cast<QLabel*>(w)) p.text(where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) p.text(where, button->text());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) p.text(where, edit->placeholderText());
        if (auto* combo = qobject_cast<QComboBox*>(w)) p.text(where, combo->placeholderText());
        if (auto* menu = qobject_cast<QMenu*>(w)) p.text(where, menu->title());
        p.text(where + QStringLiteral(" tip"), w->toolTip());
        p.text(where + QStringLiteral(" status tip"), w->statusTip());
        p.text(where + QStringLiteral(" name"), w->accessibleName());
        p.text(where + QStringLiteral(" description"), w->accessibleDescription());
        for (QAction* action : w->actions()) {
            p.text(where + u' ' + action->objectName(), action->text());
            if (action->toolTip() != QString(action->text()).remove(u'&'))
                p.text(where + u' ' + action->objectName() + QStringLiteral(" tip"),
                       action->toolTip());
        }
    }
}

void help_texts_of(Printer& p) {
    using namespace help;
    for (int i = 0; i < kTopicCount; ++i) {
        p.text(QStringLiteral("help topic %1 caption").arg(i), topic_caption(i));
        p.text(QStringLiteral("help topic %1").arg(i), topic_text(i));
    }
    p.text(QStringLiteral("help initial"), initial_panel_text());
    p.text(QStringLiteral("help status topic"), status_over_topic());
    p.text(QStringLiteral("help status panel"), status_over_panel());
    p.text(QStringLiteral("help status close"), status_over_close_button());
}

void status_hints_of(Printer& p) {
    using namespace help;
    HintState during;
    during.command1_enabled = false;
    during.command1_caption = QStringLiteral("Új &szó");
    during.word_length = 10;
    during.start_time = QStringLiteral("12:00:00");
    HintState before = during;
    before.command1_enabled = true;
    before.command1_caption = QStringLiteral("&Kezdés");
    HintState next = before;
    next.command1_caption = QString::fromUcs4(game::text::kNextWord.data(),
                                              static_cast<qsizetype>(game::text::kNextWord.size()));
    HintState silent = during;
    silent.sound_on = false;
    HintState hanged = before;
    hanged.picture1_visible = true;
    HintState last_stage = during;
    last_stage.wrong_guesses = game::kGallowsStages - 1;
    HintState poor = during;
    poor.points_available = 2;
    HintState helped = during;
    helped.hints_taken = 5;

    p.hint(QStringLiteral("hint surface"), surface_hint(during));
    for (int topic = 1; topic <= 6; ++topic)
        p.hint(QStringLiteral("hint jelol%1").arg(topic), topic_box_hint(topic));
    p.hint(QStringLiteral("hint panel"), panel_hint());
    p.text(QStringLiteral("hint panel tip"), panel_tooltip());
    p.hint(QStringLiteral("hint kaphato"), kaphato_hint());
    p.hint(QStringLiteral("hint ossz_pont"), ossz_pont_hint());
    p.hint(QStringLiteral("hint Label6"), label6_hint());
    p.hint(QStringLiteral("hint Picture1"), picture1_hint());
    p.hint(QStringLiteral("hint Command1 start"), command1_hint(before));
    p.hint(QStringLiteral("hint Command1 next"), command1_hint(next));
    p.hint(QStringLiteral("hint speaker on"), speaker_hint(during));
    p.hint(QStringLiteral("hint speaker off"), speaker_hint(silent));
    p.hint(QStringLiteral("hint gallows"), gallows_hint(during));
    p.hint(QStringLiteral("hint gallows hanged"), gallows_hint(hanged));
    p.hint(QStringLiteral("hint caption line"), caption_line_hint(QStringLiteral("X")));
    p.hint(QStringLiteral("hint tile during"), tile_hint(during, QStringLiteral("A")));
    p.hint(QStringLiteral("hint tile last stage"), tile_hint(last_stage, QStringLiteral("A")));
    p.hint(QStringLiteral("hint tile before"), tile_hint(before, QStringLiteral("A")));
    p.hint(QStringLiteral("hint cell"), cell_hint(during, 1, QStringLiteral("_")));
    p.hint(QStringLiteral("hint cell few points"), cell_hint(poor, 1, QStringLiteral("_")));
    p.hint(QStringLiteral("hint cell no more"), cell_hint(helped, 1, QStringLiteral("_")));
}

void rule_texts_of(Printer& p) {
    using namespace game::text;
    const std::pair<const char*, std::u32string_view> texts[] = {
        {"kStart", kStart},
        {"kNextWord", kNextWord},
        {"kNewGame", kNewGame},
        {"kTaskSuffix", kTaskSuffix},
        {"kCapitalPrefix", kCapitalPrefix},
        {"kCapitalSuffix", kCapitalSuffix},
        {"kSameNameCapital", kSameNameCapital},
        {"kAlikeNameCapital", kAlikeNameCapital},
        {"kSameNameCountry", kSameNameCountry},
        {"kAlikeNameCountry", kAlikeNameCountry},
        {"kFatalGuess", kFatalGuess},
        {"kErrorTitle", kErrorTitle},
        {"kWarningTitle", kWarningTitle},
        {"kNoTopicTitle", kNoTopicTitle},
        {"kNoTopic", kNoTopic},
        {"kNoEntry", kNoEntry},
        {"kNoFlagStart", kNoFlagStart},
        {"kNoFlagEnd", kNoFlagEnd},
        {"kConfirmExit", kConfirmExit},
        {"kConfirmNewStart", kConfirmNewStart},
    };
    for (const auto& [name, text] : texts) p.text(QStringLiteral("rules ") + name, text);
    p.text(QStringLiteral("music no sound"), audio::no_sound_message());
}

// What the player is told when the score file fails, for each step and the usual causes.
void score_failures_of(Printer& p) {
    using scores::ScoreStep;
    for (ScoreStep step :
         {ScoreStep::table_number, ScoreStep::open, ScoreStep::read, ScoreStep::write}) {
        for (int error : {0, EACCES, EISDIR, ENOSPC, EROFS, EAGAIN, EINVAL, EFBIG, EIO}) {
            for (bool writing : {false, true}) {
                scores::ScoreResult result{step, error, "test"};
                p.text(QStringLiteral("score failure %1 %2").arg(int(step)).arg(error),
                       QString::fromStdString(scores::failure_text(result, writing)));
            }
        }
    }
}

// The score windows as a game over and the "&Legjobbak" menu open them, with the message
// boxes they show on the way: the score file of `folder` is missing at first, and a name
// entered makes it.
class ScoreHostWindow : public scores::ScoreHost {
  public:
    explicit ScoreHostWindow(std::string file) : file_(std::move(file)) {}
    void switch_timer1_on() override {}
    QWidget* game_window() override { return &window; }
    std::string score_file() const override { return file_; }
    QWidget window;

  private:
    std::string file_;
};

void score_windows_of(Printer& p, const std::string& folder) {
    using namespace scores;
    ScoreHostWindow host(folder + '/' + kScoreFileName);
    new MessageBoxAnswers(&host.window,
                          [&p](QWidget*, const QString& prompt, int, const QString& title) {
                              p.text(QStringLiteral("score box title"), title);
                              p.text(QStringLiteral("score box"), prompt);
                              return kAnswerNo;
                          });
    for (int table = 0; table <= 7; ++table) {
        ScoreHandOver hand_over;
        hand_over.open_for_viewing(table);
        legjobbak viewing(host, hand_over);
        window_texts(p, &viewing);
    }
    for (bool beats_place_9 : {true, false}) {
        ScoreHandOver hand_over;
        hand_over.game_over(1);
        hand_over.end_of_game(1, beats_place_9 ? 15 : -5);
        Form1 dialog(host, hand_over);
        window_texts(p, &dialog);
        hand_over.decide_entry(beats_place_9);
        legjobbak entering(host, hand_over);
        window_texts(p, &entering);
        if (!beats_place_9) continue;
        entering.Command2->click();
        entering.Command1->click();
        // A blank name is refused; a name takes the first place of the new file.
        entering.show();
        window_texts(p, &entering);
        // The status line tells what the mouse is over.
        for (QWidget* over :
             {static_cast<QWidget*>(entering.Command2), static_cast<QWidget*>(entering.Command1),
              static_cast<QWidget*>(entering.beir_neve)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(over, &move);
            p.text(QStringLiteral("score status over ") + over->objectName(),
                   entering.Label10->text());
        }
        for (const QString& name : {QStringLiteral("  "), QStringLiteral("Teszt")}) {
            entering.beir_neve->setText(name);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(entering.beir_neve, &enter);
            p.text(QStringLiteral("score status after a name"), entering.Label10->text());
        }
        window_texts(p, &entering);
        entering.done(0);
    }
}

// A word of two rows as it reads: the first row without its filling spaces, and a hyphen
// that ends the first row is one added for the break, so the two parts join.
std::u32string joined_rows(const std::u32string& word) {
    const std::size_t row = game::kRowCells;
    if (word.size() <= row) return word;
    std::u32string first = word.substr(0, row);
    while (!first.empty() && first.back() == U' ') first.pop_back();
    if (!first.empty() && first.back() == U'-') {
        first.pop_back();
        return first + word.substr(row);
    }
    return first + U' ' + word.substr(row);
}

void word_bank_of(Printer& p) {
    for (int topic = 1; topic <= 6; ++topic) {
        const wordbank::TopicInfo info = wordbank::topic_info(topic);
        if (!info.starred) continue;
        for (int id = info.base + 1; id <= info.base + info.count; ++id) {
            const wordbank::Split split = wordbank::split_entry(wordbank::entry(id).value());
            p.text(QStringLiteral("word bank %1").arg(id), split.description);
            // The animals' and plants' names are Hungarian words that the board spells out;
            // none has a hyphen of its own. Persons and places are proper names.
            if (topic == wordbank::kPlants || topic == wordbank::kAnimals)
                p.text(QStringLiteral("word bank %1 word").arg(id), joined_rows(split.word));
        }
    }
}

QString read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kelmora_all_texts: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return QString::fromUtf8(file.readAll());
}

// The prose of a manual page: section names and running text; the requests that set
// names in bold or italics (the program, keys, files, variables) are names, not prose.
void manual_page_of(Printer& p, const QString& path) {
    const QStringList lines = read_file(path).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.startsWith(u'.')) {
            const QString request = line.section(u' ', 0, 0);
            if (request != QStringLiteral(".SH") && request != QStringLiteral(".SS")) continue;
            line = line.section(u' ', 1);
        }
        line.replace(QRegularExpression(QStringLiteral(R"(\\f[BIRP])")), QString());
        line.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        p.text(QStringLiteral("%1:%2").arg(path).arg(i + 1), line);
    }
}

// The Hungarian keys of the menu entry ("Comment[hu]=...").
void desktop_entry_of(Printer& p, const QString& path) {
    const QStringList lines = read_file(path).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString key = lines[i].section(u'=', 0, 0);
        if (!key.endsWith(QStringLiteral("[hu]"))) continue;
        p.text(QStringLiteral("%1:%2").arg(path).arg(i + 1),
               lines[i].section(u'=', 1).replace(u';', u' '));
    }
}

// The Hungarian elements of the software centre's data (xml:lang="hu").
void metainfo_of(Printer& p, const QString& path) {
    QXmlStreamReader xml(read_file(path));
    int hungarian_depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (hungarian_depth > 0 ||
                xml.attributes().value(QStringLiteral("xml:lang")) == QStringLiteral("hu"))
                ++hungarian_depth;
        } else if (xml.isEndElement()) {
            if (hungarian_depth > 0) --hungarian_depth;
        } else if (xml.isCharacters() && hungarian_depth > 0) {
            p.text(QStringLiteral("%1:%2").arg(path).arg(xml.lineNumber()), xml.text().toString());
        }
    }
    if (xml.hasError()) {
        std::fprintf(stderr, "kelmora_all_texts: %s: %s\n", qPrintable(path),
                     qPrintable(xml.errorString()));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelmora_all_texts <source folder>\n");
        return 2;
    }
    const QString source = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // The windows read and write "legek.dat" of the player's folder they are given: a fresh
    // folder of our own, so that a player's scores are never touched.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "kelmora_all_texts: cannot make a scratch folder\n");
        return 1;
    }
    const std::string folder = QFile::encodeName(scratch.path()).toStdString();
    install_font_substitutes();
    Printer p;

    {
        game::RecordedEffects effects;
        game::jatek game(effects, {folder, {}, &message_boxes_answered_by_window()});
        window_texts(p, &game);
    }
    for (int game_window_open : {0, 1}) {
        help::nev about(game_window_open);
        window_texts(p, &about);
    }
    {
        help::help1 help;
        window_texts(p, &help);
    }
    help_texts_of(p);
    status_hints_of(p);
    rule_texts_of(p);
    score_failures_of(p);
    score_windows_of(p, folder);
    word_bank_of(p);

    manual_page_of(p, source + QStringLiteral("/man/hu/kelmora.6.in"));
    desktop_entry_of(p, source + QStringLiteral("/packaging/kelmora.game.kelmora.desktop"));
    metainfo_of(p, source + QStringLiteral("/packaging/kelmora.game.kelmora.metainfo.xml.in"));
    return p.count() > 0 ? 0 : 1;
}
