#pragma once

#include <QString>

#include "services/settingsStore.h"

// The settings in an INI file read and written by QSettings, every value in [General]. The
// user's file is ~/.config/Morlen/Dravik.ini (under XDG_CONFIG_HOME when that is set).
class qtSettingsBackend : public settingsBackend {
public:
  explicit qtSettingsBackend(QString fileName = userSettingsFileName());

  std::unique_ptr<settingsKey> openKey() override;

  static QString userSettingsFileName();

private:
  QString fileName_;
};
