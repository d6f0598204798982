#pragma once

namespace demo {

// Registers the demo scene's components (after engine::RegisterEngineTypes()).
void RegisterDemoTypes();

}  // namespace demo
