// Test support: drives modal windows. Each step runs on the modal window of its name once
// that window is up. Steps run as queued calls, outside the polling timer's slot, so that
// a step may open a nested event loop (Qt does not fire a timer whose slot still runs).
// Each window has a patience to open in and each step one to end in: past it the driver
// says what did not happen (a warning in the test's log, and failure()), closes every
// modal window that stands, so that the test's exec() returns instead of hanging, and
// finished() stays false.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>

namespace kelmora::testing {

class ModalDriver : public QObject {
  public:
    struct Step {
        QString window;
        std::function<void(QWidget*)> action;
    };

    explicit ModalDriver(std::deque<Step> steps,
                         std::chrono::milliseconds patience = std::chrono::seconds(10))
        : steps_(std::move(steps)), patience_(patience), deadline_(patience) {
        connect(&timer_, &QTimer::timeout, this, &ModalDriver::poll);
        timer_.start(5);
    }
    bool finished() const { return steps_.empty() && !busy_ && failure_.isEmpty(); }
    // What did not happen, when the drive was given up; empty otherwise.
    QString failure() const { return failure_; }

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!failure_.isEmpty()) {
            close_stray(modal);
            return;
        }
        if (steps_.empty() && !busy_) return;
        const bool ready =
            !busy_ && modal && modal->isVisible() && modal->objectName() == steps_.front().window;
        if (!ready) {
            if (!deadline_.hasExpired()) return;
            const QString stood = modal ? QStringLiteral("\"%1\" stood").arg(modal->objectName())
                                        : QStringLiteral("no modal window stood");
            failure_ =
                busy_ ? QStringLiteral(
                            "the step on the window \"%1\" did not end within "
                            "%2 ms (%3)")
                            .arg(current_, QString::number(patience_.count()), stood)
                      : QStringLiteral(
                            "the modal window \"%1\" did not open within %2 ms "
                            "(%3)")
                            .arg(steps_.front().window, QString::number(patience_.count()), stood);
            qWarning("ModalDriver: %s", qPrintable(failure_));
            steps_.clear();
            close_stray(modal);
            return;
        }
        busy_ = true;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        current_ = step.window;
        deadline_.setRemainingTime(patience_);
        QPointer<QWidget> target(modal);
        QMetaObject::invokeMethod(
            this,
            [this, step, target] {
                if (target) step.action(target);
                busy_ = false;
                deadline_.setRemainingTime(patience_);  // the next window's own patience
            },
            Qt::QueuedConnection);
    }

    // Ends a modal window without asking it (its own close handler might ask again).
    static void close_stray(QWidget* modal) {
        if (!modal) return;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->QDialog::done(QDialog::Rejected);
        } else {
            modal->close();
        }
    }

    std::deque<Step> steps_;
    std::chrono::milliseconds patience_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    bool busy_ = false;
    QString current_;
    QString failure_;
};

}  // namespace kelmora::testing
