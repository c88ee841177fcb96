// The program's fonts. "MS Sans Serif" is drawn with Liberation Sans, whose metrics are
// close enough for labels sized in twips.
#pragma once

#include <QFont>

namespace kelmora {

void install_font_substitutes();
// MS Sans Serif at a size in points (8.25, 9.75, 12, 13.5, 17.25, 24 ...).
QFont ms_sans_serif(double points, bool bold);

}  // namespace kelmora
