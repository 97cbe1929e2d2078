/*
 * Pans by press minus release: dragging from x 100 to 130 passes -30.
 */
#include "dragViewTool.h"

#include "editor/viewport.h"

void dragViewTool::release(docPoint p) { context_.view.panBy(down_.x - p.x, down_.y - p.y); }
