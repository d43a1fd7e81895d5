/*
 * Registers the renderer record as a value type and names its three fields in a table that
 * LightMapInfo nests for its terrain and renderer entries.
 */
#include "corvane/modules/res/RendererInfo.h"

#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(RendererInfo, Engine::Type::Value<RendererInfo>("Corvane", "RendererInfo"))

Engine::FieldTable RendererInfo::Fields() {
    return Engine::FieldTable::For<RendererInfo>()
        .Add("renderer", &RendererInfo::renderer)
        .Add("LightmapIndex", &RendererInfo::LightmapIndex)
        .Add("LightmapOffsetScale", &RendererInfo::LightmapOffsetScale);
}

} // namespace Corvane
