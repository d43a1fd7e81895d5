#pragma once

#include <exception>
#include <utility>

namespace SDK::Common {

// The set-up a manager's class state gets at the first use of the class. It runs once; a use made
// while it runs (a back end's constructor reaching its manager) finds the state as far as it got.
// A failure is kept and raised again at every later use, so a class that could not set up stays
// unusable for the run.
class FirstUse {
public:
    template <class SetUp>
    void Run(SetUp&& setUp) {
        if (m_Failed) {
            std::rethrow_exception(m_Failed);
        }
        if (m_Started) {
            return;
        }
        m_Started = true;
        try {
            std::forward<SetUp>(setUp)();
        } catch (...) {
            m_Failed = std::current_exception();
            throw;
        }
    }

private:
    bool m_Started = false;
    std::exception_ptr m_Failed;
};

} // namespace SDK::Common
