#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Testing {

// What a test's callbacks record as they run, in order: a callback made by Slot() records the arguments
// it is called with; one made by Slot(values...) records those values, whatever it is called with, which
// tells apart several callbacks sharing one signal. A call with one argument is recorded as that value,
// with more as a tuple. Callbacks refer to the signal, which outlives them.
template <class... Args>
class Signal {
public:
    using Call =
        std::conditional_t<sizeof...(Args) == 1, std::decay_t<std::tuple_element_t<0, std::tuple<Args..., void>>>,
                           std::tuple<std::decay_t<Args>...>>;

    auto Slot() {
        return [this](Args... args) {
            Record(std::forward<Args>(args)...);
        };
    }
    template <class... Given>
    requires(sizeof...(Given) > 0) auto Slot(Given&&... values) {
        return [this, call = Call(std::forward<Given>(values)...)](auto&&...) {
            m_Calls.push_back(call);
        };
    }

    void Record(Args... args) { m_Calls.push_back(Call(std::forward<Args>(args)...)); }

    bool Fired() const noexcept { return !m_Calls.empty(); }
    std::size_t Count() const noexcept { return m_Calls.size(); }
    const std::vector<Call>& Calls() const noexcept { return m_Calls; }
    const Call& Last() const { return m_Calls.back(); }

private:
    std::vector<Call> m_Calls;
};

} // namespace Testing
