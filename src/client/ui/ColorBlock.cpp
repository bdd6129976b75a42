/*
 * Fills the block's current width and height with its colour at each refresh.
 */
#include "client/ui/ColorBlock.h"

#include "client/media/Renderer.h"

void ColorBlock::refresh() { fillRect({0, 0, width(), height()}, _color); }
