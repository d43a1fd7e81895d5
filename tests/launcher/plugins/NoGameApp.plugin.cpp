#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/scene/ComponentType.h"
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

ENGINE_DEFINE_COMPONENT(Helper, "NoGameApp", Engine::MonoBehaviour)
ENGINE_DEFINE_COMPONENT(GameApp, "NoGameApp", Engine::MonoBehaviour)

} // namespace NoGameApp

ENGINE_ASSEMBLY_ENTRY("NoGameApp", &NoGameApp::Helper::StaticType(), &NoGameApp::GameApp::StaticType())
