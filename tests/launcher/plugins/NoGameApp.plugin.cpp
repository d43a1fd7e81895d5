#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/scene/MonoBehaviour.h"

namespace NoGameApp {

// A logic library without the entry component: only a type of another name, and one named GameApp
// in a namespace, which is not the entry.
class Helper final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Helper)
};

class GameApp final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(GameApp)
};

ENGINE_DEFINE_TYPE(Helper, Engine::Type::Class<Helper>("NoGameApp", "Helper")
                               .Base<Engine::MonoBehaviour>()
                               .Creates<Engine::Component>())
ENGINE_DEFINE_TYPE(GameApp, Engine::Type::Class<GameApp>("NoGameApp", "GameApp")
                                .Base<Engine::MonoBehaviour>()
                                .Creates<Engine::Component>())

} // namespace NoGameApp

ENGINE_ASSEMBLY_ENTRY("NoGameApp", &NoGameApp::Helper::StaticType(), &NoGameApp::GameApp::StaticType())
