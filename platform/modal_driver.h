// Test support: drives modal windows. Each step runs on the modal window of its name once
// that window is up. Steps run as queued calls, outside the polling timer's slot, so that
// a step may open a nested event loop (Qt does not fire a timer whose slot still runs).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace kelmora::testing {

class ModalDriver : public QObject {
  public:
    struct Step {
        QString window;
        std::function<void(QWidget*)> action;
    };

    explicit ModalDriver(std::deque<Step> steps) : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, &ModalDriver::poll);
        timer_.start(5);
    }
    bool finished() const { return steps_.empty() && !busy_; }

  private:
    void poll() {
        if (busy_ || steps_.empty()) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() != steps_.front().window) return;
        busy_ = true;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        QPointer<QWidget> target(modal);
        QMetaObject::invokeMethod(
            this,
            [this, step, target] {
                if (target) step.action(target);
                busy_ = false;
            },
            Qt::QueuedConnection);
    }

    std::deque<Step> steps_;
    QTimer timer_;
    bool busy_ = false;
};

}  // namespace kelmora::testing
