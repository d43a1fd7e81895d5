#pragma once

#include "corvane/modules/ui/core/UILayer.h"
#include "engine/base/NullableString.h"

#include <string>

namespace Corvane {

// How a window class is shown, attached to its type record with .Attribute(WindowAttribute(...)); a
// window class without one takes its base class's. A null or empty location means the class's short
// name. Text arguments have overloads of their own so that a literal never picks a form whose next
// parameter is a flag.
class WindowAttribute {
public:
    explicit WindowAttribute(int windowLayer, std::string location = "", bool fullScreen = false,
                             int hideTimeToClose = 10);
    WindowAttribute(int windowLayer, const char* location, bool fullScreen = false, int hideTimeToClose = 10)
        : WindowAttribute(windowLayer, std::string(location), fullScreen, hideTimeToClose) {}
    explicit WindowAttribute(UILayer windowLayer, std::string location = "", bool fullScreen = false,
                             int hideTimeToClose = 10)
        : WindowAttribute(static_cast<int>(windowLayer), std::move(location), fullScreen, hideTimeToClose) {}
    WindowAttribute(UILayer windowLayer, const char* location, bool fullScreen = false, int hideTimeToClose = 10)
        : WindowAttribute(windowLayer, std::string(location), fullScreen, hideTimeToClose) {}
    // The location stays null.
    WindowAttribute(UILayer windowLayer, bool fromResources, bool fullScreen = false, int hideTimeToClose = 10);
    WindowAttribute(UILayer windowLayer, bool fromResources, std::string location, bool fullScreen = false,
                    int hideTimeToClose = 10);
    WindowAttribute(UILayer windowLayer, bool fromResources, const char* location, bool fullScreen = false,
                    int hideTimeToClose = 10)
        : WindowAttribute(windowLayer, fromResources, std::string(location), fullScreen, hideTimeToClose) {}

    const int WindowLayer;
    const Engine::NullableString Location;
    const bool FullScreen;
    const bool FromResources;
    const int HideTimeToClose;
};

} // namespace Corvane
