#pragma once

#include "engine/base/NullableString.h"

#include <string>
#include <unordered_map>

namespace Corvane {

// Event names as event ids. Names share the id space of the integer ids: the first name ever used
// is id 1, so a name and the integer it was given are the same event.
class RuntimeId {
public:
    // The name's id; a name not seen before gets the next id, and ids are never given back.
    // A null name raises ArgumentNullException and allots nothing.
    static int ToRuntimeId(const Engine::NullableString& value);
    // The name the id was given to, or "" when no name has it.
    static std::string ToString(int runtimeId);

    // Test hook: forgets every name, so the next name is id 1 again.
    static void ResetForTests();

private:
    struct Tables {
        std::unordered_map<std::string, int> m_EventString2RuntimeMap;
        std::unordered_map<int, std::string> m_EventRuntimeToStringMap;
        int m_CurrentRuntimeId = 0;
    };
    static Tables& Statics();
};

} // namespace Corvane
