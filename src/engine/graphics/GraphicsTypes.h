#pragma once

namespace engine {

// Registers the renderer-side types (Model, MeshFilter, MeshRenderer, ParticleEffect,
// TrailRenderer, SpriteRenderer, their structs and the primitive names) with the type registry.
// Called once at start-up from RegisterEngineTypes(); calling it again is harmless.
void RegisterGraphicsTypes();

}  // namespace engine
