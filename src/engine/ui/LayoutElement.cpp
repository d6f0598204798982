/*
 * Feeds the element's size overrides into the layout hash and marks the layouts dirty when it is
 * switched on or off.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiHash.h"

namespace engine {

void LayoutElement::OnEnable() { LayoutRebuilder::MarkDirty(); }
void LayoutElement::OnDisable() { LayoutRebuilder::MarkDirty(); }

// Covers all the authored fields, so writing one directly is noticed without a call to MarkDirty.
void LayoutElement::HashState(UiHash& h) const {
  h.Add(ignoreLayout).Add(minWidth).Add(minHeight).Add(preferredWidth).Add(preferredHeight);
  h.Add(flexibleWidth).Add(flexibleHeight);
}

}  // namespace engine
