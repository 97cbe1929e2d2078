#pragma once

#include <QUrl>
#include <vector>

#include "platform/externalOpener.h"

// Records the addresses handed to the desktop instead of opening them. Installs itself for its
// lifetime.
class recordingOpener : public externalOpener {
public:
  recordingOpener() : previous_(setExternalOpener(this)) {}
  ~recordingOpener() override { setExternalOpener(previous_); }
  recordingOpener(const recordingOpener&) = delete;
  recordingOpener& operator=(const recordingOpener&) = delete;

  bool open(const QUrl& address) override {
    opened.push_back(address);
    return true;
  }
  std::vector<QUrl> opened;

private:
  externalOpener* previous_;
};
