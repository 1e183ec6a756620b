// The row of buttons below a window's controls: the buttons side by side in the order they were
// added, those after the push to the right at the row's right end; in a window narrower than the
// row (a large scale, a small frame) the buttons wrap onto a second line rather than hold the
// window wider than the space it has.
#pragma once

#include <QLayout>
#include <QList>

namespace obrazac::ui {

class ButtonRow final : public QLayout {
 public:
  ButtonRow() = default;
  ~ButtonRow() override;

  // The buttons added from now on stand at the right end of their line.
  void pushRight() { rightFrom_ = static_cast<int>(items_.size()); }

  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Lays the buttons out in `rect` (moving them when `apply`); returns the height they take.
  int place(const QRect& rect, bool apply) const;
  // The room between two buttons: the layout's spacing, else the usual six pixels.
  int gapOf() const;

  QList<QLayoutItem*> items_;
  int rightFrom_ = -1;
};

}  // namespace obrazac::ui
