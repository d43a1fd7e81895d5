/*
 * Holds the fixed table of known cultures and hands out references and pointers into it, which
 * stay valid because the table is built once and never changed.
 */
#include "engine/loop/CultureInfo.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

const std::vector<CultureInfo>& Cultures() {
    // U+00A0 no-break space and U+202F narrow no-break space, which these cultures group digits with.
    static const std::string noBreakSpace = "\xC2\xA0";
    static const std::string narrowNoBreakSpace = "\xE2\x80\xAF";
    // The invariant culture must stay first, because InvariantCulture() takes the front entry.
    // Columns follow the constructor: name, decimal separator, group separator, percent spacing.
    // So "de-DE" has a decimal comma and groups with a dot.
    static const std::vector<CultureInfo> cultures = {
        {"", ".", ",", " "},
        {"en-US", ".", ",", ""},
        {"en-GB", ".", ",", ""},
        {"de-DE", ",", ".", " "},
        {"es-ES", ",", ".", " "},
        {"fr-FR", ",", narrowNoBreakSpace, " "},
        {"ru-RU", ",", noBreakSpace, " "},
        {"zh-CN", ".", ",", ""},
        {"ja-JP", ".", ",", ""},
    };
    return cultures;
}

} // namespace

const CultureInfo& CultureInfo::InvariantCulture() {
    return Cultures().front();
}

const CultureInfo* CultureInfo::Find(std::string_view name) {
    const auto& cultures = Cultures();
    const auto it = std::find_if(cultures.begin(), cultures.end(),
                                 [name](const CultureInfo& culture) { return culture.Name() == name; });
    return it == cultures.end() ? nullptr : &*it;
}

} // namespace Engine
