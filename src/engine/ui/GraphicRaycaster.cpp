/*
 * Marks the layouts dirty on enable and disable, because the layout pass stores for each node
 * whether its raycaster is enabled.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void GraphicRaycaster::OnEnable() { LayoutRebuilder::MarkDirty(); }
void GraphicRaycaster::OnDisable() { LayoutRebuilder::MarkDirty(); }

}  // namespace engine
