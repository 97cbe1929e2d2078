#pragma once

#include <functional>

// Long operations pump the window system's queue so the window stays responsive. The platform
// sets the pump; without one there is nothing to dispatch.
using messagePump = std::function<bool()>;
void setMessagePump(messagePump pump);

// Dispatches every event waiting in the queue; reports whether there was any.
bool pumpMessages();
