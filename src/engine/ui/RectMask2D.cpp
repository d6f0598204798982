/*
 * Marks layouts dirty when a mask switches, since layouts compute clip rects.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void RectMask2D::OnEnable() { LayoutRebuilder::MarkDirty(); }
void RectMask2D::OnDisable() { LayoutRebuilder::MarkDirty(); }

}  // namespace engine
