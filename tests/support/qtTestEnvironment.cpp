// Gives the Qt test binaries their application object and the platform's fonts and screen. Each
// test's session shows no messages unless the test gives it a service of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/qtPlatform.h"

namespace {

class qtTestEnvironment : public testing::Environment {
public:
  void SetUp() override {
    app_ = std::make_unique<QApplication>(argc_, argv_);
    platform_ = std::make_unique<qtPlatform>();
  }
  void TearDown() override {
    platform_.reset();
    app_.reset();
  }

private:
  int argc_ = 1;
  char name_[16] = "korvel-tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<qtPlatform> platform_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new qtTestEnvironment);

} // namespace
