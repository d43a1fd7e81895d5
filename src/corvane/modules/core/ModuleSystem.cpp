/*
 * Keeps the process-wide registry of modules, creates them on request and drives their updates and
 * shutdown. GetModule maps an interface to a class name, and a class not seen before is created,
 * entered in the map, listed by priority and then initialised. Update walks a flat snapshot of the
 * updatable modules, rebuilt when the lists have changed. Modules may call back into the registry
 * from their own Update, so a snapshot in use is parked, not freed.
 */
#include "corvane/modules/core/ModuleSystem.h"

#include "corvane/FrameworkTypes.h"
#include "corvane/core/GameFrameworkException.h"
#include "corvane/utils/Utility.h"

#include <algorithm>
#include <cstdint>

namespace Corvane {

ENGINE_DEFINE_TYPE(Module, Engine::Type::Class<Module>("Corvane", "Module"))
ENGINE_DEFINE_TYPE(IUpdateModule, Engine::Type::Interface<IUpdateModule>("Corvane", "IUpdateModule"))

using Utils::Utility;

struct ModuleSystem::State {
    State() {
        m_ModuleMaps.reserve(kDesignModuleCount);
        m_UpdateExecuteList.modules.reserve(kDesignModuleCount);
        m_UpdateExecuteList.owners.reserve(kDesignModuleCount);
    }

    // The modules to update in order, as plain pointers for the walk, and what keeps them alive.
    struct ExecuteList {
        // Filled in step with owners: the same index means the same module.
        std::vector<IUpdateModule*> modules;
        std::vector<std::shared_ptr<Module>> owners;
    };

    // Keys are of two kinds: interface types from RegisterModule and class types from
    // CreateModule.
    std::unordered_map<const Engine::Type*, std::shared_ptr<Module>> m_ModuleMaps;
    // Every listed module, highest priority first; Shutdown walks it backwards.
    std::list<std::shared_ptr<Module>> m_Modules;
    std::list<std::shared_ptr<Module>> m_UpdateModules;
    ExecuteList m_UpdateExecuteList;
    // Set when an updatable module is listed; the next Update rebuilds the snapshot.
    bool m_IsExecuteListDirty = false;
    // A pass walks the execute list as it was when the pass began. Replacing or emptying the list
    // during a pass parks the old one here until the outermost pass ends, so the module being updated
    // is not freed under its own call, and moves the generation on, which ends the pass.
    int m_UpdateDepth = 0;
    std::uint64_t m_ExecuteListGeneration = 0;
    std::vector<ExecuteList> m_RetiredDuringUpdate;
};

// A function-local static is built on first use, so the order in which source files are
// initialised does not matter.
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

// A module registered for the interface wins over the name lookup. A module found by name is
// stored under its class only, so later requests repeat the lookup and end in GetModuleOfClass.
std::shared_ptr<Module> ModuleSystem::GetModule(const Engine::Type& interfaceType) {
    RequireInterface(interfaceType);
    State& state = GetState();
    if (const auto it = state.m_ModuleMaps.find(&interfaceType); it != state.m_ModuleMaps.end()) {
        return it->second;
    }
    // The first character goes whatever it is: "IFoo" is served by "Foo".
    const std::string className =
        *Utility::Text::Format("{0}.{1}", interfaceType.Namespace(), interfaceType.Name().substr(1));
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
    // Entered before RegisterUpdate runs OnInit: if OnInit, or a module it requests, asks for this
    // class again, it gets this instance instead of starting a second creation.
    GetState().m_ModuleMaps[&moduleType] = module;
    RegisterUpdate(module);
    return module;
}

namespace {

// Before the first module of lower priority, so equal priorities keep their listing order.
void InsertByPriority(std::list<std::shared_ptr<Module>>& list, const std::shared_ptr<Module>& module, int priority) {
    // With priorities 5, 3, 0 listed, a new 3 goes between 3 and 0. When nothing is lower, find_if
    // returns the end and the module is appended.
    const auto lower =
        std::find_if(list.begin(), list.end(), [priority](const auto& m) { return m->Priority() < priority; });
    list.insert(lower, module);
}

} // namespace

// OnInit comes last, with the module already listed. A module of equal priority that OnInit
// creates therefore lands behind it, is updated after it and is shut down before it.
void ModuleSystem::RegisterUpdate(const std::shared_ptr<Module>& module) {
    State& state = GetState();
    const int priority = module->Priority();
    InsertByPriority(state.m_Modules, module, priority);
    if (dynamic_cast<IUpdateModule*>(module.get()) != nullptr) {
        InsertByPriority(state.m_UpdateModules, module, priority);
        state.m_IsExecuteListDirty = true;
    }
    module->OnInit();
}

void ModuleSystem::RetireExecuteList() {
    State& state = GetState();
    ++state.m_ExecuteListGeneration;
    if (state.m_UpdateDepth > 0) {
        // Moving keeps the storage that a pass in progress is walking.
        state.m_RetiredDuringUpdate.push_back(std::move(state.m_UpdateExecuteList));
    }
    // Needed after the move too, since a moved-from vector has no guaranteed content.
    state.m_UpdateExecuteList.modules.clear();
    state.m_UpdateExecuteList.owners.clear();
}

void ModuleSystem::BuildExecuteList() {
    State& state = GetState();
    RetireExecuteList();
    for (const auto& module : state.m_UpdateModules) {
        // The cast cannot give null: RegisterUpdate puts a module in this list only after the same
        // cast succeeded.
        state.m_UpdateExecuteList.modules.push_back(dynamic_cast<IUpdateModule*>(module.get()));
        state.m_UpdateExecuteList.owners.push_back(module);
    }
}

// A nested call may find the list dirty. The rebuild then parks the outer pass's list and moves
// the generation from, say, 4 to 5; the inner pass walks the new list, and the outer one returns
// once its current module is done.
void ModuleSystem::Update(float elapseSeconds, float realElapseSeconds) {
    State& state = GetState();
    if (state.m_IsExecuteListDirty) {
        state.m_IsExecuteListDirty = false;
        BuildExecuteList();
    }
    struct PassScope {
        explicit PassScope(State& s) : state(s) { ++state.m_UpdateDepth; }
        // Runs on an exception as well, so the depth cannot stay raised. Only the outermost pass
        // frees the parked lists, since an outer walk may still be using one.
        ~PassScope() {
            if (--state.m_UpdateDepth == 0) {
                state.m_RetiredDuringUpdate.clear();
            }
        }
        State& state;
    } pass(state);

    // Taken after any rebuild. The pointer refers to the vector's storage, which stays valid when
    // the list is moved to the parked ones.
    IUpdateModule* const* const modules = state.m_UpdateExecuteList.modules.data();
    const std::size_t count = state.m_UpdateExecuteList.modules.size();
    const std::uint64_t generation = state.m_ExecuteListGeneration;
    for (std::size_t i = 0; i < count; ++i) {
        modules[i]->Update(elapseSeconds, realElapseSeconds);
        if (state.m_ExecuteListGeneration != generation) {
            return;
        }
    }
}

void ModuleSystem::Shutdown() {
    State& state = GetState();
    for (auto it = state.m_Modules.rbegin(); it != state.m_Modules.rend(); ++it) {
        // The copy keeps the module alive during its own Shutdown.
        const std::shared_ptr<Module> module = *it;
        module->Shutdown();
    }
    // Cleared only after the whole walk, so modules can still find each other while shutting down.
    state.m_Modules.clear();
    state.m_ModuleMaps.clear();
    state.m_UpdateModules.clear();
    // Also ends a pass in progress when Shutdown is called from a module's Update.
    RetireExecuteList();
}

// Drops the modules without calling their Shutdown.
void ModuleSystem::ResetForTests() {
    State& state = GetState();
    state.m_ModuleMaps.clear();
    state.m_Modules.clear();
    state.m_UpdateModules.clear();
    RetireExecuteList();
    state.m_IsExecuteListDirty = false;
}

} // namespace Corvane
