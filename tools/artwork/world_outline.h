#pragma once

#include <QPointF>

#include <vector>

namespace artwork {

// Coarse outlines of the land masses as (longitude, latitude) corners in
// degrees, good enough for a dotted map a few hundred dots wide.
const std::vector<std::vector<QPointF>> &landOutlines();

// Inland seas, cut out of the land afterwards.
const std::vector<std::vector<QPointF>> &waterOutlines();

} // namespace artwork
