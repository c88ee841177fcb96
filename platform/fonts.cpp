// The program's fonts.
#include "platform/fonts.h"

namespace kelmora {

void install_font_substitutes() {
    // Once this has run, each QFont asking for "MS Sans Serif", as ms_sans_serif does, is drawn
    // with Liberation Sans.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

QFont ms_sans_serif(double points, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    // Sizes such as 8.25 and 9.75 need the floating-point setter; setPointSize takes only whole
    // points.
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace kelmora
