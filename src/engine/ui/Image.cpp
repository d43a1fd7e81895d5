/*
 * Registers the picture component with its fill share as a named field and keeps that share in
 * range.
 */
#include "engine/ui/Image.h"

#include "engine/scene/FieldTable.h"

#include <algorithm>

namespace Engine::UI {

ENGINE_DEFINE_TYPE(Image, Type::Class<Image>("Engine.UI", "Image")
                              .Base<Graphic>()
                              .Creates<Component>()
                              .Attribute(FieldTable::For<Image>().Add("m_FillAmount", &Image::m_FillAmount)))

void Image::SetFillAmount(float amount) {
    // NaN fails the comparison and so takes the 0 branch; 1.5 gives 1.
    m_FillAmount = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
}

} // namespace Engine::UI
