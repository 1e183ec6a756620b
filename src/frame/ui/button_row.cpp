#include "frame/ui/button_row.h"

#include <QWidget>
#include <algorithm>

namespace obrazac::ui {

int ButtonRow::gapOf() const {
  return spacing() >= 0 ? spacing() : 6;
}

ButtonRow::~ButtonRow() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

QLayoutItem* ButtonRow::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  if (rightFrom_ > index) --rightFrom_;
  return items_.takeAt(index);
}

// One line, every button beside the last.
QSize ButtonRow::sizeHint() const {
  const int gap = gapOf();
  int width = 0, height = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    width += (width > 0 ? gap : 0) + s.width();
    height = std::max(height, s.height());
  }
  const QMargins m = contentsMargins();
  return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

// As narrow as the buttons allow on two lines: a window may be half as wide as its row, and a
// narrower one scrolls in the frame's area rather than pile its buttons over its controls.
QSize ButtonRow::minimumSize() const {
  const int gap = gapOf();
  QList<int> widths;
  int height = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    widths.append(item->sizeHint().width());
    height = std::max(height, item->sizeHint().height());
  }
  int total = 0;
  for (int w : widths) total += w + gap;
  int least = total, first = 0;
  for (int w : widths) {  // the first line ends after this button
    first += w + gap;
    least = std::min(least, std::max(first, total - first) - gap);
  }
  const int lines = widths.size() > 1 ? 2 : 1;
  const QMargins m = contentsMargins();
  return QSize(std::max(least, 0) + m.left() + m.right(),
               lines * height + (lines - 1) * gap + m.top() + m.bottom());
}

void ButtonRow::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  place(rect, true);
}

int ButtonRow::place(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int gap = gapOf();
  int y = area.y(), lineHeight = 0;
  struct Placed {
    QLayoutItem* item;
    int width, index;
  };
  QList<Placed> line;  // the buttons of the line being filled
  int lineWidth = 0;
  auto endLine = [&] {
    if (apply) {
      // The buttons after the push stand at the right end of the line.
      const int shift = rightFrom_ >= 0 ? std::max(0, area.width() - lineWidth) : 0;
      int x = area.x();
      for (const Placed& p : line) {
        const bool right = rightFrom_ >= 0 && p.index >= rightFrom_;
        p.item->setGeometry(QRect(x + (right ? shift : 0), y, p.width, lineHeight));
        x += p.width + gap;
      }
    }
    y += lineHeight + gap;
    line.clear();
    lineWidth = 0;
    lineHeight = 0;
  };
  int index = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) {
      ++index;
      continue;
    }
    const QSize s = item->sizeHint();
    const int width = std::min(s.width(), area.width());
    const int needed = lineWidth + (line.isEmpty() ? 0 : gap) + width;
    if (!line.isEmpty() && needed > area.width()) endLine();
    lineWidth += (line.isEmpty() ? 0 : gap) + width;
    lineHeight = std::max(lineHeight, s.height());
    line.append({item, width, index});
    ++index;
  }
  if (!line.isEmpty()) endLine();
  const QMargins m = contentsMargins();
  return std::max(0, y - gap - area.y()) + m.top() + m.bottom();
}

}  // namespace obrazac::ui
