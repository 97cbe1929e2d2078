/*
 * Maps a tool id to a new tool that the caller owns; ids without a case of their own become a
 * creationTool, which keeps the id to choose its primitive.
 */
#include "pointerTool.h"

#include "creationTool.h"
#include "dragViewTool.h"
#include "selectTool.h"
#include "showAreaTool.h"

std::unique_ptr<pointerTool> makePointerTool(toolId id, toolContext context) {
  switch (id) {
  case toolId::select:
    return std::make_unique<selectTool>(context);
  case toolId::dragView:
    return std::make_unique<dragViewTool>(context);
  case toolId::showArea:
    return std::make_unique<showAreaTool>(context);
  default:
    return std::make_unique<creationTool>(context, id);
  }
}
