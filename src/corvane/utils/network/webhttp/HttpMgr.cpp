/*
 * Registers the HttpMgr component type with the engine and builds its shared instance on first
 * use.
 */
#include "corvane/utils/network/webhttp/HttpMgr.h"

#include "engine/scene/GameObject.h"

namespace Corvane::Utils::Network {

ENGINE_DEFINE_TYPE(HttpMgr, Engine::Type::Class<HttpMgr>("Corvane.Utils.Network", "HttpMgr")
                                .Base<Engine::MonoBehaviour>()
                                .Creates<Engine::Component>())

Engine::ObjRef<HttpMgr> HttpMgr::m_Instance;

HttpMgr* HttpMgr::instance() {
    if (!m_Instance) {
        Engine::GameObject* object = Engine::GameObject::Create("HttpMgr");
        Engine::Object::DontDestroyOnLoad(object);
        m_Instance = object->AddComponent<HttpMgr>();
    }
    return m_Instance.Get();
}

// Drops only the reference. The scene object is not destroyed here, so the next instance() call
// creates another.
void HttpMgr::ResetForTests() {
    m_Instance = nullptr;
}

} // namespace Corvane::Utils::Network
