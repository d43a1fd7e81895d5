/*
 * Runs each HTTP request as a coroutine that sends it, suspends until it has ended and then routes
 * the outcome. The public forms only prepare input, such as a built URL, JSON text or merged
 * headers, and pass it to one of the private Real functions. GETs start as a task nobody waits
 * for, while POSTs and image downloads are started through HttpMgr. RealGet and RealPost hold an
 * entry in a shared static list while they run, which InGetting and InPosting look at. The lists
 * have no lock, which is why they rely on a single thread.
 */
#include "corvane/utils/network/webhttp/HttpUtil.h"

#include "corvane/utils/network/webhttp/HttpMgr.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/base/ToText.h"
#include "engine/loop/Time.h"
#include "engine/web/WebRequestAwaiter.h"

#include <algorithm>

namespace Corvane::Utils::Network {
namespace {

using Result = Engine::WebRequest::Result;

// One entry of an in-flight list, taken out again however the request's task or routine ends:
// normally, by a throwing callback or hook, or by having its frame destroyed from outside.
class InFlightEntry {
public:
    // The list gets a copy and the entry keeps its own string, because the destructor has to find
    // it by value: positions in the list shift as other requests come and go.
    InFlightEntry(std::vector<std::string>& list, std::string url) : m_List(list), m_Url(std::move(url)) {
        m_List.push_back(m_Url);
    }
    ~InFlightEntry() {
        // Takes out one match only. With two requests for the same URL in flight the list holds it
        // twice, and the first to end leaves one behind, so the URL stays listed until the second
        // ends too. The check against end() covers a list that ResetForTests has emptied
        // meanwhile; erasing end() would be undefined.
        const auto entry = std::find(m_List.begin(), m_List.end(), m_Url);
        if (entry != m_List.end()) {
            m_List.erase(entry);
        }
    }
    // A copy would run a destructor of its own and take out a second entry, which could belong to
    // another request for the same URL.
    InFlightEntry(const InFlightEntry&) = delete;
    InFlightEntry& operator=(const InFlightEntry&) = delete;

private:
    std::vector<std::string>& m_List;
    std::string m_Url;
};

// DataProcessingError does not count as a failure here, so RealGetImage, which depends on decoded
// data, tests for it separately.
bool Failed(const Engine::WebRequest& request) {
    return request.result() == Result::ConnectionError || request.result() == Result::ProtocolError;
}

int StatusCode(const Engine::WebRequest& request) {
    return static_cast<int>(request.responseCode());
}

std::string Elapsed(float start) {
    return Engine::ToText(Engine::Time::time() - start);
}

// The returned request is already under way, so headers, time-out and body have to be set before
// the send; RealPost and RealPost2 only wait for it to end.
std::shared_ptr<Engine::WebRequest> MakePost(const std::string& url, const std::string& formFields,
                                             const HttpUtil::HeaderTable& headerDict, int timeout) {
    auto request = Engine::WebRequest::Post(url);
    HttpUtil::AddHeader(request.get(), headerDict);
    request->SetTimeout(timeout);
    if (!formFields.empty()) {
        request->SetUploadData(formFields);
    }
    request->SendWebRequest();
    return request;
}

void LogPostFailure(const std::string& url, const Engine::WebRequest& request) {
    Engine::Console::LogWarning("HttpUtil => Post Request fail, url=" + HttpUtil::UrlForLog(url) +
                                ", error=" + std::string(Engine::WebRequest::ResultName(request.result())));
}

void PostSucceeded(const Engine::WebRequest& request, const HttpUtil::Callback& callback) {
    Engine::Console::Log("HttpUtil => Post Request success, Response=" + std::to_string(request.Data().size()));
    if (callback) {
        callback->OnSuccess(request.Data());
    }
}

} // namespace

HttpUtil::PostFailedHook HttpUtil::OnPostFailed;
HttpUtil::GetFailedHook HttpUtil::OnGetFailed;
std::vector<std::string> HttpUtil::m_GettingUrl;
std::vector<std::string> HttpUtil::m_PosingUrl;

// Built on the first call and shared from then on. AddHeader copies the pairs out of it, so a
// change to a request's headers does not reach this table.
const HttpUtil::StringTable& HttpUtil::JsonHeaders() {
    static const StringTable m_JsonHeaderDict{{"Content-Type", "application/json"}, {"charset", "utf-8"}};
    return m_JsonHeaderDict;
}

void HttpUtil::Get(const std::string& url, Callback callback, const std::optional<StringTable>& queryDict,
                   HeaderTable headerDict, int timeout) {
    // The pairs may be glued onto a URL without "?": the log line shows the URL as it was before.
    RealGet(BuildUrl(url, queryDict), UrlForLog(url), std::move(callback), std::move(headerDict), timeout, false)
        .Forget();
}

void HttpUtil::Get(const std::string& url, Callback callback, HeaderTable headerDict, int timeout) {
    RealGet(url, UrlForLog(url), std::move(callback), std::move(headerDict), timeout, false).Forget();
}

void HttpUtil::GetConfig(const std::string& url, Callback callback, HeaderTable headerDict, int timeout) {
    RealGet(url, UrlForLog(url), std::move(callback), std::move(headerDict), timeout, true).Forget();
}

// RealPost takes its parameters by value, so they live in the coroutine frame. The references
// given here may be gone by the time the routine resumes.
void HttpUtil::Post(const std::string& url, const std::string& formFields, Callback callback, HeaderTable headerDict,
                    int timeout) {
    HttpMgr::instance()->StartCoroutine(RealPost(url, formFields, std::move(callback), std::move(headerDict), timeout));
}

// Passing text selects the string overload, so the request is tracked like any other Post, and the
// body that OnPostFailed receives is the JSON text, not the table.
void HttpUtil::Post(const std::string& url, const ObjectTable& formFields, Callback callback, HeaderTable headerDict,
                    int timeout) {
    Post(url, JsonUtil::ToString(formFields), std::move(callback), std::move(headerDict), timeout);
}

void HttpUtil::Post(const std::string& url, const Engine::WebForm& formFields, Callback callback,
                    HeaderTable headerDict, int timeout) {
    Post(url, JsonUtil::ToString(formFields), std::move(callback), std::move(headerDict), timeout);
}

// A Content-Type that the caller has set wins over the JSON one. The pairs go into the caller's
// own table when there is one, and stay in it after the request.
void HttpUtil::PostJson(const std::string& url, const std::string& formFields, Callback callback,
                        HeaderTable headerDict, int timeout) {
    Post(url, formFields, std::move(callback), AddHeader(std::move(headerDict), JsonHeaders()), timeout);
}

void HttpUtil::Post2(const std::string& url, const std::string& formFields, Callback callback, HeaderTable headerDict,
                     int timeout) {
    HttpMgr::instance()->StartCoroutine(
        RealPost2(url, formFields, std::move(callback), std::move(headerDict), timeout));
}

void HttpUtil::GetImage(const std::string& uri, Engine::Action<std::shared_ptr<Engine::Texture2D>> callback,
                        Engine::Action<int, std::string> fallCallback) {
    HttpMgr::instance()->StartCoroutine(RealGetImage(uri, std::move(callback), std::move(fallCallback)));
}

std::string HttpUtil::BuildUrl(const std::string& url, const std::optional<StringTable>& queryDict) {
    if (!queryDict) {
        return url;
    }
    std::string query;
    // The map yields its keys sorted: url "p?" with b=2 and a=1 gives "p?a=1&b=2". Each pair adds
    // at least "=", so query is empty only before the first pair.
    for (const auto& [key, value] : *queryDict) {
        if (!query.empty()) {
            query += '&';
        }
        query += key + "=" + value.Value();
    }
    return url + query;
}

HttpUtil::HeaderTable HttpUtil::AddHeader(HeaderTable headerDict, const StringTable& addDict) {
    // A table of its own for each request: a hook that changes the headers it was given before
    // sending again must not change every later request.
    if (headerDict == nullptr) {
        return std::make_shared<StringTable>(addDict);
    }
    for (const auto& [key, value] : addDict) {
        // try_emplace leaves a present key alone: {charset=x} merged with the JSON pairs keeps
        // charset=x and gains only Content-Type.
        headerDict->try_emplace(key, value);
    }
    return headerDict;
}

void HttpUtil::AddHeader(Engine::WebRequest* request, const HeaderTable& headerDict) {
    if (request == nullptr || headerDict == nullptr || headerDict->empty()) {
        return;
    }
    for (const auto& [key, value] : *headerDict) {
        if (value.IsNullOrEmpty()) {
            Engine::Console::LogError("Can not set null header！");
            continue;
        }
        // A header that cannot go out as given (a name that is no token, a value with a line break)
        // is left out like an empty one, so that the request still goes out and is heard of.
        try {
            request->SetRequestHeader(key, value.Value());
        } catch (const Engine::ArgumentException& error) {
            Engine::Console::LogError("Can not set header " + key + ": " + error.Message());
        }
    }
}

std::string HttpUtil::UrlForLog(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = shown.find("://");
    const std::size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
    // Without a path, find gives npos and min turns that into the end of the string. Searching
    // backwards from here spares an "@" in the path and removes a password that itself contains
    // "@" as a whole.
    const std::size_t authorityEnd = std::min(shown.find('/', authority), shown.size());
    const std::size_t credentials = shown.rfind('@', authorityEnd);
    // An "@" in front of the authority is not a credential mark, and the unsigned length below
    // would wrap around for it.
    if (credentials != std::string::npos && credentials >= authority) {
        shown.erase(authority, credentials + 1 - authority);
    }
    return shown;
}

void HttpUtil::ResetForTests() {
    OnPostFailed = nullptr;
    OnGetFailed = nullptr;
    m_GettingUrl.clear();
    m_PosingUrl.clear();
    HttpMgr::ResetForTests();
}

Engine::Task<> HttpUtil::RealGet(std::string url, std::string logUrl, Callback callback, HeaderTable headerDict,
                                 int timeout, bool failToCallback) {
    Engine::Console::Log("HttpUtil =>  Get Start Request url:" + logUrl);
    // Lives in the coroutine frame until the very end, so InGetting still answers true inside the
    // callback or hook called below.
    InFlightEntry entry(m_GettingUrl, url);
    const float start = Engine::Time::time();
    auto request = Engine::WebRequest::Get(url);
    AddHeader(request.get(), headerDict);
    request->SetTimeout(timeout);
    request->SendWebRequest();
    co_await Engine::WaitForWebRequestAsync(request);
    if (!Failed(*request)) {
        Engine::Console::Log("HttpUtil => Get Request success, useTime = " + Elapsed(start) +
                             ", Response=" + std::to_string(request->Data().size()));
        if (callback) {
            callback->OnSuccess(request->Data());
        }
        co_return;
    }
    Engine::Console::LogWarning("HttpUtil => Get Request fail, useTime = " + Elapsed(start) + ", url=" + logUrl +
                                ", error=" + request->error());
    // Exactly one side hears of a failure. GetConfig passes true, which leads to callback->OnFail.
    // Both Get forms pass false, so the callback is merely handed to the hook and its OnFail is
    // not called here. With no hook set, a failed Get leaves just the log line.
    if (failToCallback) {
        if (callback) {
            callback->OnFail(StatusCode(*request), request->error());
        }
    } else if (const GetFailedHook hook = OnGetFailed) {
        // This url already contains the query pairs, so a hook that sends it again with the same
        // query table would append them twice.
        hook(url, headerDict, callback, StatusCode(*request), request->error());
    }
}

Engine::Routine HttpUtil::RealPost(std::string url, std::string formFields, Callback callback, HeaderTable headerDict,
                                   int timeout) {
    InFlightEntry entry(m_PosingUrl, url);
    auto request = MakePost(url, formFields, headerDict, timeout);
    co_yield Engine::WaitForWebRequest(request);
    if (Failed(*request)) {
        LogPostFailure(url, *request);
        // formFields and headerDict are the final body text and the merged headers, so the hook
        // can pass them straight to Post. If that request fails as well, the hook is called again;
        // one sent with Post2 ends at its callback instead.
        if (const PostFailedHook hook = OnPostFailed) {
            hook(url, formFields, headerDict, callback, StatusCode(*request), request->error());
        }
        co_return;
    }
    PostSucceeded(*request, callback);
}

Engine::Routine HttpUtil::RealPost2(std::string url, std::string formFields, Callback callback, HeaderTable headerDict,
                                    int timeout) {
    auto request = MakePost(url, formFields, headerDict, timeout);
    co_yield Engine::WaitForWebRequest(request);
    if (Failed(*request)) {
        LogPostFailure(url, *request);
        if (callback) {
            callback->OnFail(StatusCode(*request), request->error());
        }
        co_return;
    }
    PostSucceeded(*request, callback);
}

Engine::Routine HttpUtil::RealGetImage(std::string uri, Engine::Action<std::shared_ptr<Engine::Texture2D>> callback,
                                       Engine::Action<int, std::string> fallCallback) {
    // The request is neither created nor sent before the end of the frame, so it is not yet under
    // way when GetImage returns.
    co_yield Engine::WaitForEndOfFrame{};
    auto request = Engine::WebRequest::GetTexture(uri);
    request->SendWebRequest();
    co_yield Engine::WaitForWebRequest(request);
    // Bytes that are no picture are a failure too: a texture that never decoded is no result.
    if (Failed(*request) || request->result() == Result::DataProcessingError) {
        if (fallCallback) {
            fallCallback(StatusCode(*request), request->error());
        }
        Engine::Console::LogWarning("GetImage error:" + request->error());
        co_return;
    }
    if (callback) {
        callback(request->Texture());
    }
}

} // namespace Corvane::Utils::Network
