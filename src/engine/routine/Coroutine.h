#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

// The handle of a started routine: a value, cheap to copy. The routine's record is freed when the
// routine ends and its slot is reused, so a handle carries the slot's generation: an old handle
// never names a newer routine, it only reads as not running. A default handle, or one compared
// equal to nullptr, names no routine (a start that was refused answers one).
class Coroutine {
public:
    Coroutine() = default;
    Coroutine(std::nullptr_t) {}

    // Whether it names a started routine, running or not.
    explicit operator bool() const noexcept { return m_Generation != 0; }
    friend bool operator==(const Coroutine&, const Coroutine&) = default;
    friend bool operator==(const Coroutine& handle, std::nullptr_t) noexcept { return !handle; }

    bool IsRunning() const;
    // The name it was started by while it runs; empty when started from a routine object or ended.
    std::string MethodName() const;

private:
    friend class RoutineScheduler;

    Coroutine(std::uint32_t slot, std::uint32_t generation) : m_Slot(slot), m_Generation(generation) {}

    std::uint32_t m_Slot = 0;
    std::uint32_t m_Generation = 0;
};

} // namespace Engine
