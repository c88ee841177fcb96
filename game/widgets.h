// Small widgets of the main window: labels that report clicks and mouse movement, the
// start button with its picture above the caption, the gallows frame, the window surface.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

namespace kelmora::game {

// A label that tells when it is clicked and when the mouse moves over it.
class HotLabel : public QLabel {
    Q_OBJECT
  public:
    explicit HotLabel(QWidget* parent = nullptr);
    // Draws the text with a dark outline, so that a light colour reads on any background.
    void set_outlined(bool on) { outlined_ = on; }

  signals:
    void clicked();
    void hovered();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool outlined_ = false;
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
