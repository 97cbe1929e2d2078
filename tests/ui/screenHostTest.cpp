#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "services/commandIds.h"
#include "ui/screenHost.h"

namespace {

// A screen that only says when it is set aside or destroyed.
class probeScreen : public screen {
public:
  explicit probeScreen(std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)) {}
  ~probeScreen() override { log_.push_back(name_ + " destroyed"); }
  void paint(QPainter&, int, int) override {
    if (duringPaint)
      duringPaint();
    log_.push_back(name_ + " painted");
  }
  void onPointer(int, int, char) override {}
  void setAside() override { log_.push_back(name_ + " aside"); }

  std::function<void()> duringPaint; // input dispatched while the screen paints

private:
  std::vector<std::string>& log_;
  std::string name_;
};

class screenHostTest : public testing::Test {
protected:
  std::unique_ptr<screen> make(const std::string& name) {
    return std::make_unique<probeScreen>(log, name);
  }
  std::vector<std::string> log;
  std::vector<std::uint32_t> menus;
  screenHost host{[this](std::uint32_t menu) { menus.push_back(menu); }};
};

// Leaving an auxiliary screen returns to the very editor that was set aside, with the main menu.
TEST_F(screenHostTest, AnAuxiliaryScreenKeepsTheEditorAsideUntilItIsLeft) {
  host.replaceEditorScreen([&] { return make("editor"); });
  screen* editor = host.active();
  host.openAuxiliaryScreen(menuAuxiliary, make("about"));
  EXPECT_EQ(host.setAsideEditor(), editor);
  host.closeAuxiliaryScreen();
  EXPECT_EQ(host.active(), editor);
  EXPECT_EQ(host.setAsideEditor(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"editor aside", "about destroyed"}));
  EXPECT_EQ(menus, (std::vector<std::uint32_t>{menuAuxiliary, menuMain}));
}

// Another calculator page replaces the page shown; leaving goes back to the editor, not to the
// page before.
TEST_F(screenHostTest, ReplacingAnAuxiliaryScreenKeepsTheSameEditorAside) {
  host.replaceEditorScreen([&] { return make("editor"); });
  screen* editor = host.active();
  host.openAuxiliaryScreen(menuCalculator, make("page 1"));
  host.replaceAuxiliaryScreen(menuCalculator, make("page 2"));
  EXPECT_EQ(host.setAsideEditor(), editor);
  host.closeAuxiliaryScreen();
  EXPECT_EQ(host.active(), editor);
  EXPECT_EQ(log,
            (std::vector<std::string>{"editor aside", "page 1 destroyed", "page 2 destroyed"}));
}

// The old editor is gone before the new one is made, so nothing of it reaches the new document.
TEST_F(screenHostTest, ReplacingTheEditorDestroysTheOldOneFirst) {
  host.replaceEditorScreen([&] { return make("first"); });
  host.replaceEditorScreen([&] {
    log.push_back("making second");
    return make("second");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"first destroyed", "making second"}));
}

// A command dispatched from within a long paint may replace the screen that paints: it stays
// alive until its paint has returned.
TEST_F(screenHostTest, AScreenReplacedWhileItPaintsLivesUntilThePaintEnds) {
  host.replaceEditorScreen([&] { return make("first"); });
  auto& first = static_cast<probeScreen&>(*host.active());
  first.duringPaint = [&] { host.replaceEditorScreen([&] { return make("second"); }); };
  QImage picture(4, 4, QImage::Format_RGB32);
  QPainter painter(&picture);
  host.beginPaint();
  first.paint(painter, 4, 4);
  host.endPaint();
  EXPECT_EQ(log, (std::vector<std::string>{"first painted", "first destroyed"}));
}

} // namespace
