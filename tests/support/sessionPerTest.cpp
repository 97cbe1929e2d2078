// Every test of a layer that reaches the program's session runs in a session of its own, made as
// the test starts and ended as it ends: no test sees the settings, messages or saver another test
// left behind.

#include <gtest/gtest.h>

#include <optional>

#include "services/programSession.h"

namespace {

class sessionPerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { session_.emplace(); }
  void OnTestEnd(const testing::TestInfo&) override { session_.reset(); }

  std::optional<programSession> session_;
};

[[maybe_unused]] const bool registered =
    (testing::UnitTest::GetInstance()->listeners().Append(new sessionPerTest), true);

} // namespace
