#pragma once

#include "gpArea.h"
#include "gpCircle.h"
#include "gpLineAbs.h"
#include "gpText.h"

// Calls visit with p as its concrete class, which its kind letter names: gpLineAbs for lines,
// wires and pins ('l', 'w', 'p'), gpCircle ('c'), gpText ('t') or gpArea ('a'). Writers of a
// format give one overload per class and dispatch through here.
template <typename Visitor>
decltype(auto) visitPrimitive(const graphPrimitive& p, Visitor&& visit) {
  switch (p.kind) {
  case 'c':
    return visit(static_cast<const gpCircle&>(p));
  case 't':
    return visit(static_cast<const gpText&>(p));
  case 'a':
    return visit(static_cast<const gpArea&>(p));
  default: // every other kind is a segment
    return visit(static_cast<const gpLineAbs&>(p));
  }
}
