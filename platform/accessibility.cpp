// What the windows tell a screen reader.
#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace kelmora {

namespace {

// A control that may be pressable, read as a push button while it is, else as the label
// or picture it is. Its name is its accessible name, or its text.
class PressableInterface : public QAccessibleWidget {
  public:
    PressableInterface(QWidget* widget, Pressable* pressable)
        : QAccessibleWidget(widget, QAccessible::Button), pressable_(pressable) {}

    QAccessible::Role role() const override {
        if (pressable_->pressable()) return QAccessible::Button;
        const auto* label = qobject_cast<const QLabel*>(widget());
        return label && !label->pixmap().isNull() ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        QString shown = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && shown.isEmpty()) {
            if (const auto* label = qobject_cast<const QLabel*>(widget())) shown = label->text();
        }
        return shown;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (pressable_->pressable() && !pressable_->available()) s.disabled = true;
        if (!pressable_->spoken_alone()) s.invisible = true;
        return s;
    }
    QStringList actionNames() const override {
        return pressable_->pressable() && pressable_->available() ? QStringList{pressAction()}
                                                                  : QStringList{};
    }
    // The press runs after the reader has had its answer: a press may open a modal window
    // (the end of the game), whose loop would hold the answer back until it closes.
    void doAction(const QString& action) override {
        if (action != pressAction() || !pressable_->pressable() || !pressable_->available()) return;
        QMetaObject::invokeMethod(
            widget(),
            [target = QPointer<QWidget>(widget()), pressable = pressable_] {
                if (target && pressable->available()) pressable->press();
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    Pressable* pressable_;
};

class Announcer : public QWidget {
  public:
    explicit Announcer(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("announcer"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

class AnnouncerInterface : public QAccessibleWidget {
  public:
    explicit AnnouncerInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* pressable = dynamic_cast<Pressable*>(widget))
        return new PressableInterface(widget, pressable);
    if (dynamic_cast<Announcer*>(widget)) return new AnnouncerInterface(widget);
    return nullptr;
}

bool is_letter(const QString& token) {
    return token.size() == 1 && token.at(0).isLetter();
}

}  // namespace

void install_accessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

QString spoken_text(const QString& caption) {
    // Words are apart by two or more spaces; within a word, single letters apart by one
    // space are the letters of one word.
    QStringList words;
    for (const QString& part : caption.split(QStringLiteral("  "), Qt::SkipEmptyParts)) {
        const QStringList tokens = part.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList joined;
        QString run;
        const auto flush = [&] {
            if (run.isEmpty()) return;
            // A spaced-out word in capitals is a word, not an abbreviation to spell.
            joined << (run.size() > 1 && run == run.toUpper() ? run.toLower() : run);
            run.clear();
        };
        for (const QString& token : tokens) {
            if (tokens.size() > 1 && is_letter(token)) {
                run += token;
            } else {
                flush();
                joined << token;
            }
        }
        flush();
        if (!joined.isEmpty()) words << joined.join(QLatin1Char(' '));
    }
    QString text = words.join(QLatin1Char(' '));
    if (!text.isEmpty() && caption.trimmed().at(0).isUpper()) text[0] = text.at(0).toUpper();
    return text;
}

void notify_available_changed(QWidget* widget) {
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

QWidget* make_announcer(QWidget* parent) {
    return new Announcer(parent);
}

void announce(QWidget* announcer, const QString& text) {
    // A notification is spoken when it appears.
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}

}  // namespace kelmora
