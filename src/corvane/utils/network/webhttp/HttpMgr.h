#pragma once

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"

namespace Corvane::Utils::Network {

// Hosts the routines of HttpUtil's POST requests and image downloads on a scene object of its own,
// kept across scene loads. Destroying that object ends the routines it hosts; the next request then
// makes a new one.
class HttpMgr final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(HttpMgr)

public:
    // The stored component while its scene object lives; else a new one on a new scene object
    // "HttpMgr", kept across scene loads. Main thread only.
    static HttpMgr* instance();

    static void ResetForTests();

    static Engine::ObjRef<HttpMgr> m_Instance;
};

} // namespace Corvane::Utils::Network
