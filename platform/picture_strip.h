// A picture strip: one picture cut into equal cells, columns times rows, numbered from 0
// left to right and top to bottom.
#pragma once

#include <QPixmap>

namespace kelmora {

class PictureStrip {
  public:
    void set_picture(const QPixmap& picture) { picture_ = picture; }
    void set_columns(int columns) { columns_ = columns > 0 ? columns : 1; }
    void set_rows(int rows) { rows_ = rows > 0 ? rows : 1; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cell_count() const { return columns_ * rows_; }
    // Cell n, or an empty picture when n is out of range or there is no picture.
    QPixmap cell(int n) const;

  private:
    QPixmap picture_;
    int columns_ = 1;
    int rows_ = 1;
};

}  // namespace kelmora
