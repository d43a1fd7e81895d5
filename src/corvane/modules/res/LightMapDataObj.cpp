/*
 * Registers the light-map data asset as a scriptable object and names its two fields for the field
 * table; the records in Infos are described by the nested table that LightMapInfo::Fields
 * supplies.
 */
#include "corvane/modules/res/LightMapDataObj.h"

#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(LightMapDataObj, Engine::Type::Class<LightMapDataObj>("Corvane", "LightMapDataObj")
                                        .Base<Engine::ScriptableObject>()
                                        .Creates<Engine::ScriptableObject>()
                                        .Attribute(Engine::FieldTable::For<LightMapDataObj>()
                                                       .Add("BakeSceneName", &LightMapDataObj::BakeSceneName)
                                                       .Add("Infos", &LightMapDataObj::Infos, LightMapInfo::Fields())))

} // namespace Corvane
