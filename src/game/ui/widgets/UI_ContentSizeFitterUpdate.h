#pragma once

// The one-frame fitter refresh lives with the layer framework.
#include "game/ui/UI_ContentSizeFitterUpdate.h"
