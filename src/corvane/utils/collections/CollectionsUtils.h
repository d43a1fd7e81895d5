#pragma once

namespace Corvane::Utils {

class CollectionsUtils {
public:
    // A new dictionary with the same entries, of the source's own kind; empty for a null source.
    template <class Dictionary>
    requires requires {
        typename Dictionary::key_type;
        typename Dictionary::mapped_type;
    }
    static Dictionary CopyDictionary(const Dictionary* source) { return source != nullptr ? *source : Dictionary(); }
};

} // namespace Corvane::Utils
