#pragma once

#include "engine/base/Exception.h"

namespace Engine {

// What the native side raises: a missing class, method or field, or a call answered with the wrong
// kind of value. The message names the native error first, as the device's own bridge does.
ENGINE_DECLARE_EXCEPTION(AndroidJavaException, Exception, "Engine.AndroidJavaException", "A native call failed.");

} // namespace Engine
