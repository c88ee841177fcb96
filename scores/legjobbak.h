// The score table window "legjobbak": one table of nine places, the entry of a name and
// the clearing of the table.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QWindow;

namespace kelmora::scores {

struct ScoreHost;
class FailureReport;

class Legjobbak : public QDialog {
    Q_OBJECT
  public:
    // Loads the window for table table_number of score_state(): title, total, table read
    // from the file (a failure is shown through `report`), lines, name box.
    Legjobbak(ScoreHost& host, FailureReport& report);
    ~Legjobbak() override;

    void done(int result) override;
    // Esc, the close button and every other way of closing go through the close handler.
    void reject() override;

    // Controls under their own names.
    std::array<QLabel*, 9> Label11{};  // the rank numbers 1 to 9, index 0 to 8
    std::array<QLabel*, 9> lines{};    // Label1 to Label9: the lines of places 1 to 9
    QLineEdit* beir_neve = nullptr;
    QPushButton* Command1 = nullptr;  // "&Bezár"
    QPushButton* Command2 = nullptr;  // "&Pontok Törlése"
    QLabel* Label10 = nullptr;        // the status line

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void centre();
    void fill_lines();
    void activated();
    void name_entered();
    void close_clicked();
    void clear_clicked();
    void unload();

    ScoreHost& host_;
    QWindow* key_preview_ = nullptr;
    bool activated_ = false;
    bool unloaded_ = false;
};

}  // namespace kelmora::scores
