#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Engine {

// How a culture writes numbers, as far as the framework's formatting reads it. The engine knows a
// fixed set of cultures; texts meant for machines (wire and file formats) use the invariant one.
class CultureInfo {
public:
    // "" for the invariant culture, else a name such as "de-DE".
    const std::string& Name() const noexcept { return m_Name; }
    std::string_view NumberDecimalSeparator() const noexcept { return m_DecimalSeparator; }
    std::string_view NumberGroupSeparator() const noexcept { return m_GroupSeparator; }
    // What stands between a percentage's number and its sign: " " ("12.50 %") or "" ("12.50%").
    std::string_view PercentSpacing() const noexcept { return m_PercentSpacing; }

    // "." and "," with "n %" percentages.
    static const CultureInfo& InvariantCulture();
    // The culture of that name, or null when the engine has none of it. Names are matched exactly.
    static const CultureInfo* Find(std::string_view name);

    CultureInfo(std::string name, std::string decimalSeparator, std::string groupSeparator, std::string percentSpacing)
        : m_Name(std::move(name)), m_DecimalSeparator(std::move(decimalSeparator)),
          m_GroupSeparator(std::move(groupSeparator)), m_PercentSpacing(std::move(percentSpacing)) {}

private:
    std::string m_Name;
    std::string m_DecimalSeparator;
    std::string m_GroupSeparator;
    std::string m_PercentSpacing;
};

} // namespace Engine
