#pragma once

namespace sdk {

// The stand-ins for outside services all run locally; this names the build of them.
struct SdkInfo {
  static const char* Name();
};

}  // namespace sdk
