#pragma once

#include "corvane/core/AnyDelegate.h"
#include "corvane/core/EventDelegateData.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane {

// Listeners by event id. The table is one for the process, shared by every dispatcher: an id's
// entry is made by its first registration and stays, empty or not, until ClearEventTable.
class EventDispatcher {
public:
    // True when registered; false when an equal listener is already current for the id.
    bool AddEventListener(int eventType, AnyDelegate handler);
    void RemoveEventListener(int eventType, const AnyDelegate& handler);

    // Calls the id's listeners whose parameters fit the arguments' declared types (text as
    // std::string); nothing happens for an id without an entry.
    template <class... A>
    void Send(int eventType, A&&... args) {
        static_assert(sizeof...(A) <= 6, "an event is sent with at most six arguments");
        Pack(eventType, AsEventValue(std::forward<A>(args))...);
    }

    void ClearEventTable();

private:
    // Ids below this are found by indexing (names are ids from 1 on, and game ids are mostly small);
    // others by hashing.
    static constexpr int kIndexedIds = 4096;

    // m_EventTable owns every entry; m_Indexed points at those of the small ids, by id (null where
    // an id has none). m_Retired keeps the entries dropped from the table while a dispatch of theirs
    // was under way: those live on until the dispatch is over, and are freed by the next operation
    // on the table.
    struct Tables {
        std::unordered_map<int, std::unique_ptr<EventDelegateData>> m_EventTable;
        std::vector<EventDelegateData*> m_Indexed;
        std::vector<std::unique_ptr<EventDelegateData>> m_Retired;
    };
    static Tables& Statics();
    static void FreeRetired(Tables& tables);
    static EventDelegateData* Find(const Tables& tables, int eventType);
    static void Dispatch(int eventType, std::span<const EventArgument> arguments, const void* signature);

    template <class A>
    static decltype(auto) AsEventValue(A&& arg) {
        using Value = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<EventValue<A>, Value>) {
            return static_cast<const Value&>(arg);
        } else if constexpr (std::is_pointer_v<Value>) {
            // A text cannot be null here; a null C string is sent as the empty text.
            return arg == nullptr ? std::string() : std::string(arg);
        } else {
            return EventValue<A>(arg);
        }
    }

    template <class... T>
    static void Pack(int eventType, const T&... values) {
        std::array<ConvertedShared, sizeof...(T)> converted;
        ConvertedShared* slot = converted.data();
        const std::array<EventArgument, sizeof...(T)> arguments{EventArgument::Of(values, slot++)...};
        Dispatch(eventType, arguments, &kEventSignature<T...>);
    }
};

} // namespace Corvane
