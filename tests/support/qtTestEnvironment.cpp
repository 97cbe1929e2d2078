// Gives the Qt test binaries their application object and the platform's seams.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/qtPlatform.h"

namespace {

class qtTestEnvironment : public testing::Environment {
public:
  void SetUp() override {
    app_ = std::make_unique<QApplication>(argc_, argv_);
    installQtPlatform();
  }
  void TearDown() override { app_.reset(); }

private:
  int argc_ = 1;
  char name_[16] = "korvel-tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new qtTestEnvironment);

} // namespace
