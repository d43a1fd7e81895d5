/*
 * Builds the library side of the singleton test: a probe that asks for both singletons from inside
 * the library and hands the results to the host.
 */
#include "corvane/utils/singleton/plugins/SharedSingletons.h"
#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/scene/ComponentType.h"

namespace Testing {

ENGINE_DEFINE_COMPONENT(SharedMono, "Testing", Engine::MonoBehaviour)

} // namespace Testing

namespace Singletons {

class Probe final : public Testing::ISingletonProbe {
    ENGINE_TYPE(Probe)
public:
    std::shared_ptr<Testing::SharedPlain> Plain() const override { return Testing::SharedPlain::Instance(); }
    Testing::SharedMono* Mono() const override { return Testing::SharedMono::Instance(); }
};

// The two strings join to "Singletons.Probe", the name the host looks up.
ENGINE_DEFINE_TYPE(Probe, Engine::Type::Class<Probe>("Singletons", "Probe").Creates<Testing::ISingletonProbe>())

} // namespace Singletons

ENGINE_ASSEMBLY_ENTRY("Singletons", &Singletons::Probe::StaticType())
