/*
 * Adds the demo scene's two components to the type registry.
 */
#include "demo/DemoTypes.h"

#include "demo/DemoGate.h"
#include "demo/DemoPatrol.h"

namespace demo {

void RegisterDemoTypes() {
  engine::TypeRegistry::Register<DemoPatrol>();
  engine::TypeRegistry::Register<DemoGate>();
}

}  // namespace demo
