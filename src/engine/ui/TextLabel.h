#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine::UI {

// A line of text on a canvas, written in its colour inside its rectangle; the text is kept as set,
// rich-text tags included. Not a raycast target unless set so.
class TextLabel final : public Graphic {
    ENGINE_COMPONENT(TextLabel)
public:
    TextLabel() { SetRaycastTarget(false); }

    const std::string& text() const noexcept { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    // The height of a line in canvas units.
    float fontSize() const noexcept { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }

private:
    std::string m_Text;
    float m_FontSize = 32;
};

} // namespace Engine::UI
