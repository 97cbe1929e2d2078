#include "qtSettingsBackend.h"

#include <QSettings>

namespace {

class qtSettingsKey : public settingsKey {
public:
  explicit qtSettingsKey(const QString& fileName) : settings_(fileName, QSettings::IniFormat) {}

  // Lines QSettings cannot parse are skipped and only mark the file as badly formed; a file
  // that cannot be read at all is no key.
  bool opened() const { return settings_.status() != QSettings::AccessError; }

  // The values of [General]; those of other groups (the recent files) are not settings.
  std::vector<std::string> names() const override {
    std::vector<std::string> names;
    for (const QString& name : settings_.childKeys())
      names.push_back(name.toStdString());
    return names;
  }

  std::optional<std::u16string> value(const std::string& name) const override {
    const QVariant stored = settings_.value(QString::fromStdString(name));
    // Lists (unquoted commas) and @-tagged values are not texts.
    if (stored.typeId() != QMetaType::QString)
      return std::nullopt;
    return stored.toString().toStdU16String();
  }

  void setValue(const std::string& name, const std::u16string& text) override {
    settings_.setValue(QString::fromStdString(name), QString::fromStdU16String(text));
  }

private:
  QSettings settings_;
};

} // namespace

qtSettingsBackend::qtSettingsBackend(QString fileName) : fileName_(std::move(fileName)) {}

std::unique_ptr<settingsKey> qtSettingsBackend::openKey() {
  auto key = std::make_unique<qtSettingsKey>(fileName_);
  if (!key->opened())
    return nullptr;
  return key;
}

QString qtSettingsBackend::userSettingsFileName() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Morlen"),
                   QStringLiteral("Dravik"))
      .fileName();
}
