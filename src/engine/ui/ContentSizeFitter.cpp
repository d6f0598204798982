/*
 * Marks the layout dirty when the fitter is switched on or off, and adds both fit modes to a state
 * hash.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiHash.h"

namespace engine {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::MarkDirty(); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkDirty(); }
void ContentSizeFitter::HashState(UiHash& h) const { h.AddEnum(horizontalFit).AddEnum(verticalFit); }

}  // namespace engine
