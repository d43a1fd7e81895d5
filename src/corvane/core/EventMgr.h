#pragma once

#include "corvane/core/ErasedPointer.h"
#include "corvane/core/EventDispatcher.h"
#include "engine/base/NullableString.h"
#include "engine/base/Type.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Corvane {

// The event bus's owner: the dispatcher, and a registry of shared services by the full name of
// the type they are looked up as.
class EventMgr {
public:
    class EventEntryData {
    public:
        ErasedShared InterfaceWrap;
    };

    // Registers the object under T's full name; a second registration for T raises
    // ArgumentException and keeps the first.
    template <class T, class Y>
    void RegWrapInterface(std::shared_ptr<Y> callerWrap) {
        AddInterface(Engine::TypeOf<T>().FullName(), ErasedShared(std::move(callerWrap)));
    }
    // Registers or replaces under the name; a null name registers nothing.
    void RegWrapInterface(const Engine::NullableString& typeName, ErasedShared callerWrap);

    // The object registered under T's full name, as a T; null when there is none or it is no T.
    template <class T>
    std::shared_ptr<T> GetInterface() const {
        const auto entry = m_EventEntryMap.find(Engine::TypeOf<T>().FullName());
        return entry == m_EventEntryMap.end() ? nullptr : entry->second.InterfaceWrap.template As<T>();
    }

    EventDispatcher& Dispatcher() noexcept { return m_Dispatcher; }
    EventDispatcher& GetDispatcher() noexcept { return m_Dispatcher; }

    // Empties the registry and the event table.
    void Init();

private:
    void AddInterface(const std::string& typeName, ErasedShared callerWrap);

    std::unordered_map<std::string, EventEntryData> m_EventEntryMap;
    EventDispatcher m_Dispatcher;
};

} // namespace Corvane
