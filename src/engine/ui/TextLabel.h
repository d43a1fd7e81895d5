#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Engine::UI {

// A line of text on a canvas. Headless: the text is kept as set, rich-text tags included.
class TextLabel final : public Behaviour {
    ENGINE_COMPONENT(TextLabel)
public:
    TextLabel() = default;

    const std::string& text() const noexcept { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }

private:
    std::string m_Text;
};

} // namespace Engine::UI
