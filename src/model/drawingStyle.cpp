#include "drawingStyle.h"

#include "gpLineAbs.h"

// The circle tool draws black whatever the drawing colour is.
void applyStyle(graphPrimitive& primitive, const drawingStyle& style) {
  const bool link = primitive.kind == 'w' || primitive.kind == 'p';
  primitive.color = link ? style.linksColor : primitive.kind == 'c' ? 0 : style.drawingColor;
  if (primitive.kind == 'l')
    static_cast<gpLine&>(primitive).width = style.lineWidth;
}
