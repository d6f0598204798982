#include "sdk/SdkInfo.h"

namespace sdk {

const char* SdkInfo::Name() { return "local"; }

}  // namespace sdk
