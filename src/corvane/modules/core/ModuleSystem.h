#pragma once

#include "corvane/modules/core/IUpdateModule.h"
#include "corvane/modules/core/Module.h"

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Corvane {

// The registry of framework services. A service is asked for by its interface; the class that
// serves `Corvane.IFoo` is the framework class `Corvane.Foo`, created on first request.
class ModuleSystem {
public:
    static constexpr int kDesignModuleCount = 16;

    template <class T>
    static std::shared_ptr<T> GetModule() {
        return std::dynamic_pointer_cast<T>(GetModule(T::StaticType()));
    }

    // Lists a module whose class the lookup by name cannot find (a class of the game logic, say).
    template <class T>
    static std::shared_ptr<T> RegisterModule(std::shared_ptr<Module> module) {
        return std::dynamic_pointer_cast<T>(RegisterModule(T::StaticType(), std::move(module)));
    }

    static void Update(float elapseSeconds, float realElapseSeconds);
    static void Shutdown();

    // The type-erased forms behind the templates; `interfaceType` must be an interface.
    static std::shared_ptr<Module> GetModule(const Engine::Type& interfaceType);
    static std::shared_ptr<Module> RegisterModule(const Engine::Type& interfaceType, std::shared_ptr<Module> module);

    static void ResetForTests();

private:
    struct State;
    static State& GetState();

    static void RequireInterface(const Engine::Type& type);
    static std::shared_ptr<Module> GetModuleOfClass(const Engine::Type& moduleType);
    static std::shared_ptr<Module> CreateModule(const Engine::Type& moduleType);
    static void RegisterUpdate(const std::shared_ptr<Module>& module);
    static void RetireExecuteList();
    static void BuildExecuteList();
};

} // namespace Corvane
