// Small widgets of the main window: labels that report clicks and mouse movement, the
// start button with its picture above the caption, the gallows frame, the window surface.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "platform/accessibility.h"

namespace kelmora::game {

// A label that tells when it is clicked and when the mouse moves over it. One that reacts to
// clicks can be made pressable: a screen reader then reads it as a button it may press.
class HotLabel : public QLabel, public Pressable {
    Q_OBJECT
  public:
    explicit HotLabel(QWidget* parent = nullptr);
    // Draws the text with a dark outline, so that a light colour reads on any background.
    void set_outlined(bool on) { outlined_ = on; }
    // A screen reader may press it while `available` says so (before it is first shown).
    void set_pressable(std::function<bool()> available) { available_ = std::move(available); }
    // A part of another control for a screen reader (a cell of the answer line).
    void set_spoken_alone(bool on) { spoken_alone_ = on; }

    bool pressable() const override { return bool(available_); }
    bool available() const override { return available_ && available_(); }
    bool spoken_alone() const override { return spoken_alone_; }
    void press() override { emit clicked(); }

  signals:
    void clicked();
    void hovered();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool outlined_ = false;
    std::function<bool()> available_;
    bool spoken_alone_ = true;
};

// A letter tile: a framed label whose letters all stand on one baseline, placed so that the
// ink of every letter of `letters` (the accents of Ő and Ű at the top, the tail of Q at the
// bottom) falls inside the frame.
class LetterTile : public HotLabel {
    Q_OBJECT
  public:
    LetterTile(const QString& letters, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString letters_;
};

// The start button: a graphical button with its picture above the caption; Enter presses it.
class StartButton : public QToolButton {
    Q_OBJECT
  public:
    explicit StartButton(QWidget* parent = nullptr);

  signals:
    void hovered();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The answer line: the word's cells as one control for the keyboard and for a screen reader.
// It stands over the cells, lets the mouse through to them and draws nothing but its focus
// mark: with the keyboard focus, a dotted frame round the chosen hidden letter. Left, Right,
// Home and End choose among the hidden letters; a press of Space or Enter (not its repeats)
// buys the chosen one.
class AnswerLine : public QWidget {
    Q_OBJECT
  public:
    // `places`: where each cell stands on the parent.
    AnswerLine(const QList<QRect>& places, QWidget* parent = nullptr);
    // The captions of the cells: a letter, "_" for a hidden letter, "-", " ", or empty.
    void set_cells(const QStringList& captions);
    // The chosen cell (a hidden letter), or -1 when none is hidden.
    int current() const { return current_; }
    // The line as a screen reader reads it: the letters, "üres" for each hidden one.
    QString spoken() const;

  signals:
    void buy(int cell);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void choose(int cell);
    QList<int> hidden_cells() const;
    // A press that repeats a key held down.
    bool repeated(const QKeyEvent& press) const;

    QList<QRect> places_;
    QStringList captions_;
    int current_ = -1;
    int released_key_ = 0;     // the key last released here
    quint64 released_at_ = 0;  // and when (the window system's time; 0 where unknown)
};

// A focus mark that reads at a glance on the dark window: a dotted yellow frame over a dark
// one round `target` while it has the keyboard focus. It stands beside the target on the same
// parent, lets the mouse through and follows the target's place and visibility.
class FocusMark : public QWidget {
  public:
    explicit FocusMark(QWidget* target);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow();
    QWidget* target_;
};

// The fixed frame of the gallows: beam, post and brace, drawn over the stage picture.
class GallowsFrame : public QWidget {
  public:
    explicit GallowsFrame(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The window's client area: paints the background picture and reports mouse movement
// over its bare surface.
class Surface : public QWidget {
    Q_OBJECT
  public:
    explicit Surface(QWidget* parent = nullptr);
    void set_background(const QPixmap& picture) { background_ = picture; }
    const QPixmap& background() const { return background_; }

  signals:
    void hovered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QPixmap background_;
};

// A panel (the topic panel) that reports mouse movement over itself.
class HotPanel : public QWidget {
    Q_OBJECT
  public:
    explicit HotPanel(QWidget* parent = nullptr);

  signals:
    void hovered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace kelmora::game
