/*
 * Adds one enum and three component types to the type registry.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavGround.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavObstacle.h"

namespace engine {

void RegisterNavigationTypes() {
  // Names are paired with values by hand, so a new kind needs an entry here to be registered by
  // name.
  TypeRegistry::RegisterEnum<NavGroundKind>({{"Box", NavGroundKind::Box},
                                             {"Disc", NavGroundKind::Disc},
                                             {"Polygon", NavGroundKind::Polygon},
                                             {"Bridge", NavGroundKind::Bridge}});
  TypeRegistry::Register<NavGround>();
  TypeRegistry::Register<NavObstacle>();
  TypeRegistry::Register<NavMeshAgent>();
}

}  // namespace engine
