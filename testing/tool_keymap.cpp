// A keymap for the window tests, in a library of its own: the only part of them that knows the
// key codes.
#include "testing/tool_keymap.h"

#include <QApplication>
#include <QWidget>

#include "platform/key_caps.h"
#include "platform/key_codes.h"

namespace kelmora::testing {

ToolKeymap::ToolKeymap() : caps_(keys::KeyCaps::from_names("us")) {}

ToolKeymap::~ToolKeymap() = default;

const keys::KeyCaps* ToolKeymap::caps() {
    return caps_.get();
}

int ToolKeymap::typed_by_spare_key(const QKeyEvent&) {
    QWidget* modal = QApplication::activeModalWidget();
    asked_by << (modal ? modal->objectName() : QStringLiteral("jatek"));
    return keys::code_of_letter(U'Q');
}

}  // namespace kelmora::testing
