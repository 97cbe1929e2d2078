#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "services/application.h"
#include "services/resources.h"
#include "ui/screen.h"

// Screens shown over a plain widget with the program's English texts.
class screensInEnglish : public testing::Test {
protected:
  void SetUp() override { application().instance = programResources(); }
  // Paints the screen once over the whole area, as the window's client area would.
  void paint(screen& shown) {
    QImage picture(area.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    shown.paint(painter, area.width(), area.height());
  }
  QWidget area;
};
