// The button row of a window: one line where it has room, more lines in a narrower window, the
// buttons pushed to the right at the right end of their line, and never wider than the window.
#include "frame/ui/button_row.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QWidget>

namespace obrazac::ui {
namespace {

TEST(ButtonRow, WrapsInANarrowWindowAndKeepsThePushedButtonsRight) {
  QWidget window;
  auto* row = new ButtonRow;
  row->setContentsMargins(0, 0, 0, 0);
  std::vector<QPushButton*> buttons;
  for (const char* caption :
       {"Obrada obveznika", "Provjera obrade", "Prijepis file-a", "Zatvori"}) {
    if (QString(caption) == "Zatvori") row->pushRight();
    buttons.push_back(new QPushButton(caption, &window));
    row->addWidget(buttons.back());
  }
  window.setLayout(row);
  const QSize oneLine = row->sizeHint();
  const int lineHeight = buttons.front()->sizeHint().height();
  EXPECT_LT(row->minimumSize().width(), oneLine.width()) << "two lines' width";
  EXPECT_GE(row->minimumSize().width(), oneLine.width() / 2);
  EXPECT_GE(row->minimumSize().height(), 2 * lineHeight) << "room for the second line";

  struct {
    const char* what;
    int width;
    bool oneLine;
  } cases[] = {{"room to spare", oneLine.width() + 200, true},
               {"just room", oneLine.width(), true},
               {"narrower", oneLine.width() * 2 / 3, false},
               {"two lines", row->minimumSize().width(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int height = row->heightForWidth(c.width);
    row->setGeometry(QRect(0, 0, c.width, height));
    EXPECT_EQ(height == lineHeight, c.oneLine) << height;
    for (QPushButton* b : buttons) {
      EXPECT_GE(b->geometry().left(), 0) << b->text().toStdString();
      EXPECT_LE(b->geometry().right(), c.width - 1) << b->text().toStdString();
      EXPECT_LE(b->geometry().bottom(), height - 1) << b->text().toStdString();
    }
    EXPECT_EQ(buttons.back()->geometry().right(), c.width - 1) << "Zatvori at the right end";
    EXPECT_EQ(buttons.front()->geometry().topLeft(), QPoint(0, 0)) << "the first at the left";
  }
}

}  // namespace
}  // namespace obrazac::ui
