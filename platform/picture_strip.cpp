// A picture strip cut into equal cells.
#include "platform/picture_strip.h"

namespace kelmora {

QPixmap PictureStrip::cell(int n) const {
    if (picture_.isNull() || n < 0 || n >= cell_count()) return {};
    const int w = picture_.width() / columns_;
    const int h = picture_.height() / rows_;
    // In the picture's own pixels: a picture of twice the density gives cells of twice the
    // size, with its device pixel ratio.
    QPixmap cell = picture_.copy((n % columns_) * w, (n / columns_) * h, w, h);
    cell.setDevicePixelRatio(picture_.devicePixelRatio());
    return cell;
}

}  // namespace kelmora
