#pragma once

#include "services/messages.h"

// Message boxes as QMessageBox, owned by the active window. Needs a QApplication.
class qtMessageService : public messageService {
public:
  int show(const std::u16string& text, const std::u16string& caption, unsigned flags) override;
  std::size_t choose(const std::u16string& text, const std::u16string& caption, unsigned flags,
                     const std::vector<std::u16string>& answers) override;
};
