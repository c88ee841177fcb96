// Places in twips as the rectangles that Qt's widgets take, in logical pixels.
#pragma once

#include <QRect>

#include "platform/twips.h"
#include "platform/window_layout.h"

namespace kelmora {

inline QRect twips_rect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

inline QRect twips_rect(const layout::Place& place) {
    return twips_rect(place.left, place.top, place.width, place.height);
}

}  // namespace kelmora
