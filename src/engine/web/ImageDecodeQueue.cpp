/*
 * Hands encoded pictures to a single detached thread and lets the caller poll for the result. The
 * queue holds weak references, so the caller's shared pointer alone keeps a waiting job alive.
 */
#include "engine/web/ImageDecodeQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>

namespace Engine {
namespace {

class Worker {
public:
    Worker() : m_Thread([this] { Run(); }) { m_Thread.detach(); }

    void Post(std::weak_ptr<ImageDecodeQueue::Job> job) {
        {
            std::lock_guard lock(m_Mutex);
            m_Jobs.push_back(std::move(job));
        }
        m_Posted.notify_one();
    }

private:
    std::weak_ptr<ImageDecodeQueue::Job> Next() {
        std::unique_lock lock(m_Mutex);
        m_Posted.wait(lock, [this] { return !m_Jobs.empty(); });
        auto job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        return job;
    }

    void Run() {
        for (;;) {
            // Locking the weak reference keeps the job alive while it decodes; a job already
            // dropped is skipped.
            if (auto job = Next().lock()) {
                job->Run();
            }
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Posted;
    std::deque<std::weak_ptr<ImageDecodeQueue::Job>> m_Jobs;
    // Declared last so that the mutex, condition and queue exist before the thread starts using
    // them.
    std::thread m_Thread;
};

// Never destroyed, like its thread, which waits for work until the process ends.
Worker& GetWorker() {
    static Worker& worker = *new Worker();
    return worker;
}

} // namespace

void ImageDecodeQueue::Job::Run() {
    const std::string_view bytes(reinterpret_cast<const char*>(m_Bytes.data()), m_Bytes.size());
    m_Result = ImageDecoder::DecodePixels(bytes);
    m_Bytes = {};
    // Must stay the last step: the release store pairs with the acquire in IsDone and makes the
    // result visible to the polling thread.
    m_Done.store(true, std::memory_order_release);
}

std::shared_ptr<ImageDecodeQueue::Job> ImageDecodeQueue::Post(std::vector<std::uint8_t> bytes) {
    auto job = std::make_shared<Job>(std::move(bytes));
    GetWorker().Post(job);
    return job;
}

} // namespace Engine
