#pragma once

// The base of the profile-value labels lives with the layer framework, which collects these
// widgets from every layer it builds.
#include "game/ui/BaseUserDataAssetUIShow.h"
