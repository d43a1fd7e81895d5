#include "engine/ui/CanvasScaler.h"

#include "engine/loop/Screen.h"
#include "engine/scene/FieldTable.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

ENGINE_DEFINE_TYPE(CanvasScaler, Type::Class<CanvasScaler>("Engine.UI", "CanvasScaler")
                                     .Base<Behaviour>()
                                     .Creates<Component>()
                                     .Attribute(FieldTable::For<CanvasScaler>()
                                                    .Add("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
                                                    .Add("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight)))

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_MatchWidthOrHeight = match >= 0 ? std::min(match, 1.0f) : 0.0f;
}

float CanvasScaler::scaleFactor() const {
    const auto usable = [](float size) {
        return std::isfinite(size) && size > 0;
    };
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    if (!usable(m_ReferenceResolution.x) || !usable(m_ReferenceResolution.y) || !usable(width) || !usable(height)) {
        return 1;
    }
    const float logWidth = std::log2(width / m_ReferenceResolution.x);
    const float logHeight = std::log2(height / m_ReferenceResolution.y);
    const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::ScaleFactorOf(const GameObject& gameObject) {
    const auto* scaler = gameObject.GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->Enabled() ? scaler->scaleFactor() : 1.0f;
}

} // namespace Engine::UI
