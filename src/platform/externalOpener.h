#pragma once

#include <QUrl>

// Opens an address or a file with the desktop's own program for it (the web browser, say). The
// platform asks the desktop; tests install an opener that records the address. True when the
// desktop took it.
bool openExternally(const QUrl& address);

class externalOpener {
public:
  virtual ~externalOpener() = default;
  virtual bool open(const QUrl& address) = 0;
};
// Returns the opener replaced, for the caller to put back; nullptr restores the desktop's.
externalOpener* setExternalOpener(externalOpener* opener);
