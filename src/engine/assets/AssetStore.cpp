/*
 * Turns asset keys into operations that finish on a later step of the frame loop. A load asks the
 * locators for its key, gets a plan from the provider of the first location and goes on the
 * schedule; Update counts the step and completes what is due, and only then does the plan produce
 * the asset. Chains stay off the schedule and are driven by the handlers of the operations they
 * wait for. Schedule, counts and locators live in the one State behind GetState, whose first use
 * also installs Update in the player loop.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/IResourceProvider.h"
#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {
namespace {

// A load through a provider, or of a key nobody knows (its plan then only fails).
class ProviderOperation final : public AssetOperation {
public:
    ProviderOperation(std::string key, const Type& type, ProvidePlan plan)
        : AssetOperation(&type, "Load '" + key + "' as " + type.FullName()), m_Key(std::move(key)),
          m_Plan(std::move(plan)), m_StartStep(AssetStore::StepCount()) {}

    const std::string& Key() const noexcept { return m_Key; }

private:
    // Runs the plan and sorts its outcome. An error text decides first, so a plan that gives both
    // an asset and an error still fails.
    void CompleteNow() override {
        ProvidedAsset made = Produce();
        if (!made.error.empty()) {
            Complete(OperationStatus::Failed, nullptr, std::move(made.error));
        } else if (made.asset == nullptr) {
            Complete(OperationStatus::Failed, nullptr, "The provider of '" + m_Key + "' gave no asset.");
        } else if (!made.asset->GetType().IsSubclassOf(*ResultType())) {
            Complete(OperationStatus::Failed, nullptr,
                     "The asset at '" + m_Key + "' is a " + made.asset->GetType().FullName() + ", not a " +
                         ResultType()->FullName() + ".");
        } else {
            // Taken before the call, because arguments have no fixed order of evaluation and the
            // move may empty made.asset first.
            Object* asset = made.asset.get();
            Complete(OperationStatus::Succeeded, asset, {}, std::move(made.asset));
        }
    }

    // Turns an exception into an error text, so a throwing provider fails its own load and does
    // not break off the step that completes it. A plan without a produce function ends here too,
    // as std::bad_function_call.
    ProvidedAsset Produce() const {
        try {
            return m_Plan.produce();
        } catch (const std::exception& error) {
            return {nullptr, "Cannot load '" + m_Key + "': " + error.what()};
        }
    }

    // Counts steps, not time. With percents {0, 0.5, 1}, one step gives 0.5 and five steps are
    // held at index 2, giving 1. Without percents, one step of a latency of 4 gives 0.25; the
    // latency is raised to at least 1 so that the division never meets a zero.
    float Progress() const override {
        const long elapsed = AssetStore::StepCount() - m_StartStep;
        if (!m_Plan.percents.empty()) {
            const auto last = static_cast<long>(m_Plan.percents.size()) - 1;
            return m_Plan.percents[static_cast<std::size_t>(std::min(elapsed, last))];
        }
        return std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(std::max(1, m_Plan.latencyFrames)));
    }

    std::string m_Key;
    ProvidePlan m_Plan;
    long m_StartStep;
};

// Completed by its creator through Finish and never scheduled, so CompleteNow has nothing to do.
class FinishedOperation final : public AssetOperation {
public:
    explicit FinishedOperation(const Type& type) : AssetOperation(&type, "Completed " + type.FullName()) {}

    void Finish(Object* result, std::string errorText) {
        // Must be worked out before errorText is moved into Complete.
        const OperationStatus status = errorText.empty() ? OperationStatus::Succeeded : OperationStatus::Failed;
        Complete(status, result, std::move(errorText));
    }

private:
    void CompleteNow() override {}
};

// Holds its dependency weakly while waiting for it: the dependency's handler holds the chain until
// it runs, and a strong link back would keep both alive for ever if the dependency never completed.
// Once the dependency is done the chain keeps it, and so its asset, as long as the chain lives.
class ChainOperation final : public AssetOperation {
public:
    ChainOperation(const OperationHandle& dependency, const Type& type, AssetStore::ChainFunction chain)
        : AssetOperation(&type, "Chain of " + dependency.ToString() + " to " + type.FullName()),
          m_Dependency(dependency.Operation()), m_Chain(std::move(chain)) {}

    // Kept out of the constructor because shared_from_this needs a shared_ptr that already owns
    // the object. The handler's copy of self keeps the chain alive while the dependency is
    // pending, even if its creator drops the handle.
    void Start() {
        const auto self = std::static_pointer_cast<ChainOperation>(shared_from_this());
        if (const auto dependency = m_Dependency.lock()) {
            dependency->AddCompleted(DelegateKey::Unique(), [self](AssetOperation&) { self->RunChain(); });
        }
    }

private:
    // Runs as the dependency's completion handler. It ends either by failing the chain or by
    // passing completion on to the operation that the chain function answered.
    void RunChain() {
        m_Done = m_Dependency.lock();
        // Moves the function out of the member, so whatever it captured is freed when this call
        // returns and not when the chain dies.
        const AssetStore::ChainFunction chain = std::exchange(m_Chain, nullptr);
        OperationHandle next;
        try {
            next = chain(OperationHandle(m_Done));
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            Console::LogException(error);
            Complete(OperationStatus::Failed, nullptr, Description() + " failed: " + DescribeException(error));
            return;
        }
        // The result types must be identical: an operation for a derived type is refused as well.
        if (next.Operation() == nullptr || next.ResultType() != ResultType()) {
            Complete(OperationStatus::Failed, nullptr,
                     Description() + " failed: the chain answered " + next.ToString() + ".");
            return;
        }
        // Kept for the chain's whole life: the result below is handed over without an owner, so
        // this link is what keeps the asset there.
        m_Next = next.Operation();
        const auto self = std::static_pointer_cast<ChainOperation>(shared_from_this());
        m_Next->AddCompleted(DelegateKey::Unique(), [self](AssetOperation& done) {
            self->Complete(done.Status(), done.Result(), done.Error());
        });
    }

    // The order matters. Waiting for the dependency runs RunChain through its handler, and only
    // that sets m_Next; it is still null afterwards if the chain function failed.
    void CompleteNow() override {
        if (const auto dependency = m_Dependency.lock()) {
            dependency->WaitForCompletion();
        }
        if (m_Next != nullptr) {
            m_Next->WaitForCompletion();
        }
    }

    std::weak_ptr<AssetOperation> m_Dependency;
    std::shared_ptr<AssetOperation> m_Done;
    AssetStore::ChainFunction m_Chain;
    std::shared_ptr<AssetOperation> m_Next;
};

// Leaves the latency at its default of 1, so an unknown key fails at a later step like other
// loads, not inside the call that asked for it.
ProvidePlan NoLocation(const std::string& key) {
    ProvidePlan plan;
    plan.produce = [key] {
        return ProvidedAsset{nullptr, "No location is known for the key '" + key + "'."};
    };
    return plan;
}

} // namespace

struct AssetStore::State {
    struct Scheduled {
        // An absolute value of steps, not a number of steps left.
        long dueStep;
        std::shared_ptr<AssetOperation> operation;
    };

    std::vector<std::shared_ptr<IResourceLocator>> locators;
    std::vector<Scheduled> scheduled;
    long steps = 0;
    std::unordered_map<std::string, int> loads;
    std::unordered_map<std::string, int> releases;
    // Goes up when a load or location query starts and down when its last user releases it,
    // whether it succeeded or failed. Chains and ready-made operations are not counted.
    int openRequests = 0;
};

AssetStore::State& AssetStore::GetState() {
    // The outer static makes the lambda run once, so the step is installed a single time. The
    // instance is static too, which keeps the returned reference good after the lambda ends.
    static State& state = []() -> State& {
        static State instance;
        PlayerLoop::SetEarlyUpdateStep(EarlyUpdateStep::Assets, [] { Update(); });
        return instance;
    }();
    return state;
}

OperationHandle AssetStore::LoadAssetAsync(std::string key, const Type& type) {
    State& state = GetState();
    // Counted before the key is located, so loads of unknown keys show up in LoadCount too.
    ++state.loads[key];
    ++state.openRequests;
    const std::vector<ResourceLocation> locations = Locate(key);
    // Only the first location is used; one without a provider is treated like an unknown key.
    ProvidePlan plan = locations.empty() || locations.front().Provider == nullptr
                           ? NoLocation(key)
                           : locations.front().Provider->Provide(locations.front(), type);
    // Read now, because the plan is moved into the operation on the next line.
    const int latency = plan.latencyFrames;
    auto operation = std::make_shared<ProviderOperation>(std::move(key), type, std::move(plan));
    Schedule(operation, latency);
    return OperationHandle(std::move(operation));
}

LocationsHandle AssetStore::LoadResourceLocationsAsync(std::string key) {
    ++GetState().openRequests;
    // Stays without a value only for an empty key. A key that no locator knows gives an empty
    // list, which is an answer and not a failure.
    std::optional<std::vector<ResourceLocation>> answer;
    if (!key.empty()) {
        answer = Locate(key);
    }
    auto operation =
        std::make_shared<LocationsOperation>(key, std::move(answer), "The key of a location query cannot be empty.");
    Schedule(operation, 1);
    return LocationsHandle(std::move(operation));
}

OperationHandle AssetStore::CreateCompletedOperation(Object* result, std::string errorText, const Type& type) {
    auto operation = std::make_shared<FinishedOperation>(type);
    operation->Finish(result, std::move(errorText));
    return OperationHandle(std::move(operation));
}

OperationHandle AssetStore::CreateChainOperation(const OperationHandle& dependency, const Type& type,
                                                 ChainFunction chain) {
    if (dependency.Operation() == nullptr || !chain) {
        throw ArgumentException("A chained operation needs a dependency and a chain function.");
    }
    auto operation = std::make_shared<ChainOperation>(dependency, type, std::move(chain));
    operation->Start();
    return OperationHandle(std::move(operation));
}

AssetOperation& AssetStore::RequireValid(const OperationHandle& handle, const char* what) {
    if (!handle.IsValid()) {
        throw InvalidOperationException(std::string("Cannot ") + what + " '" + handle.ToString() +
                                        "': the handle is not valid.");
    }
    return *handle.Operation();
}

void AssetStore::Acquire(const OperationHandle& handle) {
    RequireValid(handle, "acquire").Acquire();
}

// Counts change only when the operation reports that its last user is gone. The casts mirror what
// was counted at the start: a load has a per-key count and an open request, a location query only
// the open request.
void AssetStore::Release(const OperationHandle& handle) {
    AssetOperation& operation = RequireValid(handle, "release");
    if (!operation.Release()) {
        return;
    }
    State& state = GetState();
    if (const auto* load = dynamic_cast<const ProviderOperation*>(&operation)) {
        ++state.releases[load->Key()];
        --state.openRequests;
    } else if (dynamic_cast<const LocationsOperation*>(&operation) != nullptr) {
        --state.openRequests;
    }
}

void AssetStore::AddResourceLocator(std::shared_ptr<IResourceLocator> locator) {
    if (locator == nullptr) {
        throw ArgumentNullException("A resource locator cannot be null.");
    }
    GetState().locators.push_back(std::move(locator));
}

void AssetStore::ClearResourceLocators() {
    GetState().locators.clear();
}

int AssetStore::LoadCount(const std::string& key) {
    const auto& loads = GetState().loads;
    // Looked up with find, since operator[] would add an entry for every key asked about.
    const auto it = loads.find(key);
    return it == loads.end() ? 0 : it->second;
}

int AssetStore::ReleaseCount(const std::string& key) {
    const auto& releases = GetState().releases;
    const auto it = releases.find(key);
    return it == releases.end() ? 0 : it->second;
}

int AssetStore::OpenRequestCount() {
    return GetState().openRequests;
}

long AssetStore::StepCount() {
    return GetState().steps;
}

std::vector<ResourceLocation> AssetStore::Locate(const std::string& key) {
    // A copy: a locator may add or clear locators while it answers.
    const auto locators = GetState().locators;
    for (const auto& locator : locators) {
        // The first locator with an answer wins: answers are not merged, and later locators are
        // not asked.
        std::vector<ResourceLocation> locations = locator->Locate(key);
        if (!locations.empty()) {
            return locations;
        }
    }
    return {};
}

// A latency below 1 counts as 1. At step 10, a latency of 3 is due at step 13 and a latency of 0
// at step 11, so nothing is due in the step that scheduled it. Entries keep the order they were
// added in, which is the order Update completes them in.
void AssetStore::Schedule(std::shared_ptr<AssetOperation> operation, int latencyFrames) {
    State& state = GetState();
    state.scheduled.push_back({state.steps + std::max(1, latencyFrames), std::move(operation)});
}

void AssetStore::Update() {
    State& state = GetState();
    // Raised before the comparison below, so work with a latency of 1 is due at the very next
    // update.
    ++state.steps;
    // Completing one operation may start, wait for or release others: work on the due ones as
    // they were when the step began. A released one is due at once.
    std::vector<std::shared_ptr<AssetOperation>> due;
    for (const State::Scheduled& entry : state.scheduled) {
        if (!entry.operation->IsDone() && (entry.dueStep <= state.steps || !entry.operation->IsValid())) {
            due.push_back(entry.operation);
        }
    }
    for (const auto& operation : due) {
        // Asked again, because an operation completed earlier in this loop may have waited for
        // this one.
        if (!operation->IsDone()) {
            operation->CompleteNow();
        }
    }
    // Goes by what is done, not by the due list: this also drops operations finished by a wait and
    // keeps those scheduled during the loop.
    std::erase_if(state.scheduled, [](const State::Scheduled& entry) { return entry.operation->IsDone(); });
}

void AssetStore::ResetForTests() {
    State& state = GetState();
    // Handlers of unfinished work can hold chains that hold the work again; dropping them ends that.
    for (const State::Scheduled& entry : state.scheduled) {
        entry.operation->m_Handlers.clear();
    }
    // Assigned in place, so the reference held by GetState stays good. The step count starts again
    // from 0.
    state = State{};
}

} // namespace Engine
