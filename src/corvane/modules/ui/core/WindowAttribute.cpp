/*
 * Fills the constant fields that describe how a window is shown; the header's inline overloads end
 * in the first or the last of these three constructors.
 */
#include "corvane/modules/ui/core/WindowAttribute.h"

namespace Corvane {

WindowAttribute::WindowAttribute(int windowLayer, std::string location, bool fullScreen, int hideTimeToClose)
    : WindowLayer(windowLayer), Location(std::move(location)), FullScreen(fullScreen), FromResources(false),
      HideTimeToClose(hideTimeToClose) {}

// Location can take a null pointer because it is a NullableString; a std::string could not be
// built from one.
WindowAttribute::WindowAttribute(UILayer windowLayer, bool fromResources, bool fullScreen, int hideTimeToClose)
    : WindowLayer(static_cast<int>(windowLayer)), Location(nullptr), FullScreen(fullScreen),
      FromResources(fromResources), HideTimeToClose(hideTimeToClose) {}

WindowAttribute::WindowAttribute(UILayer windowLayer, bool fromResources, std::string location, bool fullScreen,
                                 int hideTimeToClose)
    : WindowLayer(static_cast<int>(windowLayer)), Location(std::move(location)), FullScreen(fullScreen),
      FromResources(fromResources), HideTimeToClose(hideTimeToClose) {}

} // namespace Corvane
