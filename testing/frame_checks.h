// Checks of where a top-level window stands once a window manager has framed it.
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWindow>

namespace kelmora::testing {

// Waits until the window `handle` stands with its frame (title bar and all) in the middle of
// `area`, within a pixel, and fails the running test when it does not within three seconds.
// Under X11 it first waits for the window manager to frame the window, which it does a moment
// after the window is shown. The caller returns after it when QTest::currentTestFailed().
inline void verify_frame_centred(QWindow* handle, const QRect& area) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QTRY_VERIFY2_WITH_TIMEOUT(handle->frameMargins().top() > 0, "the window got no frame",
                                  5000);
    }
    const auto off_centre = [&] {
        const QPoint off = handle->frameGeometry().center() - area.center();
        return qMax(qAbs(off.x()), qAbs(off.y()));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(off_centre() <= 1,
                              qPrintable(QStringLiteral("the frame %1,%2 %3x%4 is off the "
                                                        "centre of %5,%6 %7x%8 by %9")
                                             .arg(handle->frameGeometry().x())
                                             .arg(handle->frameGeometry().y())
                                             .arg(handle->frameGeometry().width())
                                             .arg(handle->frameGeometry().height())
                                             .arg(area.x())
                                             .arg(area.y())
                                             .arg(area.width())
                                             .arg(area.height())
                                             .arg(off_centre())),
                              3000);
}

}  // namespace kelmora::testing
