// The game's picture drawn at a scale as a browser draws a page: sharp (each pixel shows the
// design pixel under its centre) or smoothed (sampled bilinearly, as a browser's image scaler
// does). Used by the simulated browser and by the browser stand-in alike.
#pragma once

#include "common/frame.h"

namespace zindle::sim {

enum class Drawing { Sharp, Smoothed };

// Draws `design` (the game at 100 %) at `scale` into `into`, with the design's top-left pixel at
// the offset `at` from into's top-left pixel: ScaledSize of the design's size pixels from there,
// those of them that lie in `into`. Every other pixel of `into` keeps its colour. Where the
// sharp drawing shows the design pixel DesignPointAt, the smoothed one blends the four design
// pixels around DesignCoordinateAt (src/common/scale.h), clamped at the picture's edges, so an
// area of one colour keeps that colour exactly wherever the blend reaches no other. Nothing is
// drawn at a scale that is not usable.
void DrawScaled(const Frame& design, double scale, Drawing drawing, Point at, Frame& into);

}  // namespace zindle::sim
