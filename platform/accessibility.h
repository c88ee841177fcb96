// What the windows tell a screen reader: pressable controls that are not Qt buttons, the
// spoken form of spaced-out captions, and announcements.
#pragma once

#include <QString>

class QObject;
class QWidget;

namespace kelmora {

// A control that a screen reader may press: a letter tile, a help topic, the speaker. It is
// shown to the reader as a push button with a press action, unavailable while `available`
// is false. One whose `pressable` is false reads as the label or picture it is.
class Pressable {
  public:
    virtual ~Pressable() = default;
    virtual bool pressable() const { return true; }
    // False for a part that a reader hears through the control it belongs to (a letter of
    // the answer line): the reader passes over it.
    virtual bool spoken_alone() const { return true; }
    virtual void press() = 0;
    virtual bool available() const = 0;
};

// Installs the program's accessible interfaces (once; later calls do nothing).
void install_accessibility();

// A caption as it is read aloud: letters written apart ("T é m á k") are joined into their
// word ("Témák"), a word of capitals written apart is read in small letters, and the runs of
// spaces between words become one space.
QString spoken_text(const QString& caption);

// Tells a screen reader that `widget`'s state "unavailable" may have changed.
void notify_available_changed(QWidget* widget);

// A control of no size that a screen reader hears as a notification: `announce` gives it a
// text and shows it, so the reader speaks the text at once (a word won or lost).
QWidget* make_announcer(QWidget* parent);
void announce(QWidget* announcer, const QString& text);

}  // namespace kelmora
