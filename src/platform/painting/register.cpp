/*
 * Makes the canvas and its colour source known to the component registry.
 */
#include "platform/painting/paint_canvas.h"

void RegisterPaintingComponents(ComponentRegistry& registry) { registry.Add<PaintCanvas, ColorPick>(); }
