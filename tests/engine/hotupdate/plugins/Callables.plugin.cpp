/*
 * Builds a plugin whose Maker type wraps a lambda compiled into this library in an
 * Engine::Action<>.
 */
#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/hotupdate/plugins/CallableProbe.h"

namespace Callables {

class Maker final : public Testing::ICallableProbe {
    ENGINE_TYPE(Maker)
public:
    Engine::Action<> MakeCallable(int& calls) const override {
        // Holds the caller's counter by reference, so it must outlive the delegate.
        return Engine::Action<>([&calls] { ++calls; });
    }
};

ENGINE_DEFINE_TYPE(Maker, Engine::Type::Class<Maker>("Callables", "Maker").Creates<Testing::ICallableProbe>())

} // namespace Callables

ENGINE_ASSEMBLY_ENTRY("Callables", &Callables::Maker::StaticType())
