/*
 * Finds, creates, orders, updates and shuts down the framework's modules, all through one static
 * State. A request by interface looks for a registered instance first, then derives a class name
 * and finds or creates the module of that class. New modules, created or registered, pass through
 * RegisterUpdate, which lists them by priority and then calls OnInit. Update walks a flat copy of
 * the list of updatable modules and rebuilds it only after that list has grown. Shutdown goes
 * through the modules from the lowest priority up and then empties the registry.
 */
#include "corvane/modules/core/ModuleSystem.h"

#include "corvane/FrameworkTypes.h"
#include "corvane/core/GameFrameworkException.h"
#include "corvane/utils/Utility.h"

#include <algorithm>
#include <iterator>

namespace Corvane {

ENGINE_DEFINE_TYPE(Module, Engine::Type::Class<Module>("Corvane", "Module"))
ENGINE_DEFINE_TYPE(IUpdateModule, Engine::Type::Interface<IUpdateModule>("Corvane", "IUpdateModule"))

using Utils::Utility;

struct ModuleSystem::State {
    State() {
        m_ModuleMaps.reserve(kDesignModuleCount);
        m_UpdateExecuteList.reserve(kDesignModuleCount);
    }

    // Holds two kinds of key: RegisterModule files a module under its interface, CreateModule
    // under its concrete class. A created module is therefore found again by way of its class
    // name, not by its interface.
    std::unordered_map<const Engine::Type*, std::shared_ptr<Module>> m_ModuleMaps;
    std::list<std::shared_ptr<Module>> m_Modules;
    std::list<std::shared_ptr<Module>> m_UpdateModules;
    std::vector<std::shared_ptr<IUpdateModule>> m_UpdateExecuteList;
    // Set when an updatable module is listed. The rebuild waits for the next Update call, so a
    // module created in the middle of a pass does not change the vector being walked and gets its
    // first update in a later call.
    bool m_IsExecuteListDirty = false;
    // A shutdown inside an update pass parks the execute list here until the pass ends, so the module
    // being updated is not freed under its own call.
    int m_UpdateDepth = 0;
    std::vector<std::shared_ptr<IUpdateModule>> m_RetiredDuringUpdate;
};

ModuleSystem::State& ModuleSystem::GetState() {
    static State state;
    return state;
}

void ModuleSystem::RequireInterface(const Engine::Type& type) {
    if (!type.IsInterface()) {
        throw GameFrameworkException(
            *Utility::Text::Format("You must get module by interface, but '{0}' is not.", type.FullName()));
    }
}

std::shared_ptr<Module> ModuleSystem::GetModule(const Engine::Type& interfaceType) {
    RequireInterface(interfaceType);
    State& state = GetState();
    // Only registered modules match here, so an instance registered for an interface takes
    // precedence over the framework class its name would lead to.
    if (const auto it = state.m_ModuleMaps.find(&interfaceType); it != state.m_ModuleMaps.end()) {
        return it->second;
    }
    // The first character goes whatever it is: "IFoo" is served by "Foo".
    const std::string className =
        *Utility::Text::Format("{0}.{1}", interfaceType.Namespace(), interfaceType.Name().substr(1));
    // The name keeps the interface's namespace, so the serving class has to be in the same one and
    // be known to the framework's assembly.
    const Engine::Type* moduleType = FrameworkTypes::Assembly().GetType(className);
    if (moduleType == nullptr) {
        throw GameFrameworkException(
            *Utility::Text::Format("Can not find Game Framework module type '{0}'.", className));
    }
    return GetModuleOfClass(*moduleType);
}

std::shared_ptr<Module> ModuleSystem::RegisterModule(const Engine::Type& interfaceType,
                                                     std::shared_ptr<Module> module) {
    RequireInterface(interfaceType);
    if (!module) {
        // The registry never holds a null entry.
        throw GameFrameworkException(
            *Utility::Text::Format("Can not register a null module for '{0}'.", interfaceType.FullName()));
    }
    GetState().m_ModuleMaps[&interfaceType] = module;
    RegisterUpdate(module);
    return module;
}

std::shared_ptr<Module> ModuleSystem::GetModuleOfClass(const Engine::Type& moduleType) {
    State& state = GetState();
    if (const auto it = state.m_ModuleMaps.find(&moduleType); it != state.m_ModuleMaps.end()) {
        return it->second;
    }
    return CreateModule(moduleType);
}

std::shared_ptr<Module> ModuleSystem::CreateModule(const Engine::Type& moduleType) {
    std::shared_ptr<Module> module = moduleType.CreateAs<Module>();
    if (!module) {
        throw GameFrameworkException(*Utility::Text::Format("Can not create module '{0}'.", moduleType.FullName()));
    }
    // Filed before RegisterUpdate runs OnInit, so a request for the same service from inside
    // OnInit finds this instance instead of creating a second one.
    GetState().m_ModuleMaps[&moduleType] = module;
    RegisterUpdate(module);
    return module;
}

namespace {

// Before the first module of lower priority, so equal priorities keep their listing order.
void InsertByPriority(std::list<std::shared_ptr<Module>>& list, const std::shared_ptr<Module>& module, int priority) {
    // With priorities 10, 5, 0 in the list, a new 5 goes in front of the 0, after the existing 5.
    // If no priority is lower, the search gives end() and the module is appended.
    const auto lower =
        std::find_if(list.begin(), list.end(), [priority](const auto& m) { return m->Priority() < priority; });
    list.insert(lower, module);
}

} // namespace

void ModuleSystem::RegisterUpdate(const std::shared_ptr<Module>& module) {
    State& state = GetState();
    const int priority = module->Priority();
    InsertByPriority(state.m_Modules, module, priority);
    if (dynamic_cast<IUpdateModule*>(module.get()) != nullptr) {
        InsertByPriority(state.m_UpdateModules, module, priority);
        state.m_IsExecuteListDirty = true;
    }
    // Runs last, when both lists are complete, because OnInit may request other modules and so
    // enter this method again.
    module->OnInit();
}

void ModuleSystem::BuildExecuteList() {
    State& state = GetState();
    state.m_UpdateExecuteList.clear();
    for (const auto& module : state.m_UpdateModules) {
        // The cast does not give null: RegisterUpdate put only modules that passed the same cast
        // into this list.
        state.m_UpdateExecuteList.push_back(std::dynamic_pointer_cast<IUpdateModule>(module));
    }
}

void ModuleSystem::Update(float elapseSeconds, float realElapseSeconds) {
    State& state = GetState();
    if (state.m_IsExecuteListDirty) {
        state.m_IsExecuteListDirty = false;
        BuildExecuteList();
    }
    // A scope object, so the depth also comes down when a module's Update throws. With nested
    // passes, only the end of the outermost one releases the retired modules.
    struct PassScope {
        explicit PassScope(State& s) : state(s) { ++state.m_UpdateDepth; }
        ~PassScope() {
            if (--state.m_UpdateDepth == 0) {
                state.m_RetiredDuringUpdate.clear();
            }
        }
        State& state;
    } pass(state);

    // The count is read once; a shutdown during the pass empties the list and so ends the pass.
    const std::size_t count = state.m_UpdateExecuteList.size();
    for (std::size_t i = 0; i < count && i < state.m_UpdateExecuteList.size(); ++i) {
        state.m_UpdateExecuteList[i]->Update(elapseSeconds, realElapseSeconds);
    }
}

void ModuleSystem::Shutdown() {
    State& state = GetState();
    // The maps and lists stay filled until the loop is over, so a module can still reach the
    // others from its own Shutdown.
    for (auto it = state.m_Modules.rbegin(); it != state.m_Modules.rend(); ++it) {
        const std::shared_ptr<Module> module = *it;
        module->Shutdown();
    }
    state.m_Modules.clear();
    state.m_ModuleMaps.clear();
    state.m_UpdateModules.clear();
    if (state.m_UpdateDepth > 0) {
        // Moving leaves null pointers in the execute list. The clear below removes them before the
        // running pass tests the size again, and so ends its loop.
        std::move(state.m_UpdateExecuteList.begin(), state.m_UpdateExecuteList.end(),
                  std::back_inserter(state.m_RetiredDuringUpdate));
    }
    state.m_UpdateExecuteList.clear();
}

void ModuleSystem::ResetForTests() {
    State& state = GetState();
    // Drops the modules without calling their Shutdown.
    state.m_ModuleMaps.clear();
    state.m_Modules.clear();
    state.m_UpdateModules.clear();
    state.m_UpdateExecuteList.clear();
    state.m_IsExecuteListDirty = false;
}

} // namespace Corvane
