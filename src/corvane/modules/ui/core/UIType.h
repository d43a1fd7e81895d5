/*
 * Numbers the kinds of UI object, with zero for neither.
 */
#pragma once

namespace Corvane {

enum class UIType : int {
    None = 0,
    Window = 1,
    Widget = 2,
};

} // namespace Corvane
