#pragma once

#include "corvane/utils/json/JsonField.h"
#include "corvane/utils/json/JsonUtil.h"
#include "corvane/utils/network/webhttp/IWebRequestCallback.h"
#include "engine/assets/Texture2D.h"
#include "engine/async/Task.h"
#include "engine/base/Delegate.h"
#include "engine/base/NullableString.h"
#include "engine/routine/Routine.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvane::Utils::Network {

// The game logic's HTTP facade: GETs, POSTs with a text or JSON body, and image downloads, none of
// which blocks a frame. GETs run as tasks on the frame loop; POSTs and image downloads as routines on
// HttpMgr. Results go to an IWebRequestCallback; the failures of the plain Get and Post forms go to
// the OnGetFailed and OnPostFailed hooks instead, with what is needed to send them again.
//
// A request fails when it ended with a connection error (no complete response: name resolution,
// a refused or broken connection, a time-out, a body over the size limit) or a protocol error (an HTTP
// error status); an image download also fails when its bytes are no picture. Anything else counts as
// success. Log lines show URLs without their query part and bodies by their size only.
//
// A request leaves its in-flight list however it ends: normally, through a callback or hook that
// throws, or with its routine stopped from outside. Main thread only.
class HttpUtil {
public:
    // Keys in order; a null value stands for a missing one.
    using StringTable = std::map<std::string, Engine::NullableString>;
    // A header table the caller may keep and change; null for none.
    using HeaderTable = std::shared_ptr<StringTable>;
    using Callback = std::shared_ptr<IWebRequestCallback>;
    // A table of any values, posted as a JSON object.
    using ObjectTable = std::map<std::string, Json>;

    using PostFailedHook = Engine::Action<std::string /*url*/, std::string /*body*/, HeaderTable /*headers*/,
                                          Callback /*callback*/, int /*code*/, std::string /*error*/>;
    using GetFailedHook = Engine::Action<std::string /*url*/, HeaderTable /*headers*/, Callback /*callback*/,
                                         int /*code*/, std::string /*error*/>;

    static constexpr int kWebGetTimeout = 8;
    static constexpr int kWebGetConfigTimeout = 15;
    static constexpr int kWebPostTimeout = 8;

    // The two hooks are called through a copy: a hook may set or clear itself while it runs.
    //
    // Failures of Post and of the forms built on it; null by default.
    static PostFailedHook OnPostFailed;
    // Failures of Get; null by default.
    static GetFailedHook OnGetFailed;
    // URLs of the GETs in flight, one entry per request.
    static std::vector<std::string> m_GettingUrl;
    // URLs of the Post requests in flight, one entry per request.
    static std::vector<std::string> m_PosingUrl;

    // Get of BuildUrl(url, queryDict).
    static void Get(const std::string& url, Callback callback, const std::optional<StringTable>& queryDict,
                    HeaderTable headerDict = nullptr, int timeout = kWebGetTimeout);
    // Success to callback->OnSuccess; failure to OnGetFailed only.
    static void Get(const std::string& url, Callback callback, HeaderTable headerDict = nullptr,
                    int timeout = kWebGetConfigTimeout);
    // Success to callback->OnSuccess; failure to callback->OnFail.
    static void GetConfig(const std::string& url, Callback callback, HeaderTable headerDict = nullptr,
                          int timeout = kWebGetConfigTimeout);
    static bool InGetting() { return !m_GettingUrl.empty(); }

    // POST of formFields as UTF-8, without a body when it is empty; success to callback->OnSuccess,
    // failure to OnPostFailed only; tracked in m_PosingUrl.
    static void Post(const std::string& url, const std::string& formFields, Callback callback,
                     HeaderTable headerDict = nullptr, int timeout = kWebPostTimeout);
    // Post of the table or form as JSON text, with the given headers only.
    static void Post(const std::string& url, const ObjectTable& formFields, Callback callback,
                     HeaderTable headerDict = nullptr, int timeout = kWebPostTimeout);
    static void Post(const std::string& url, const Engine::WebForm& formFields, Callback callback,
                     HeaderTable headerDict = nullptr, int timeout = kWebPostTimeout);
    // Post of the object as JSON text, with the JSON header pair added to the headers.
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string>) static void PostJson(const std::string& url,
                                                                                 const T& formFields, Callback callback,
                                                                                 HeaderTable headerDict = nullptr,
                                                                                 int timeout = kWebPostTimeout) {
        PostJson(url, JsonUtil::ToString(formFields), std::move(callback), std::move(headerDict), timeout);
    }
    static void PostJson(const std::string& url, const std::string& formFields, Callback callback,
                         HeaderTable headerDict = nullptr, int timeout = kWebPostTimeout);
    // POST like Post, but failure to callback->OnFail, no hook, not tracked.
    static void Post2(const std::string& url, const std::string& formFields, Callback callback,
                      HeaderTable headerDict = nullptr, int timeout = kWebPostTimeout);
    // Post2 of the object as JSON text, with the JSON header pair added to the headers.
    template <class T>
    static void PostJson2(const std::string& url, const T& formFields, Callback callback,
                          HeaderTable headerDict = nullptr, int timeout = kWebPostTimeout) {
        Post2(url, JsonUtil::ToString(formFields), std::move(callback), AddHeader(std::move(headerDict), JsonHeaders()),
              timeout);
    }
    static bool InPosting() { return !m_PosingUrl.empty(); }

    // Downloads a PNG or JPEG picture, with no time-out: the texture to callback, or the status code
    // (0 when no response arrived) and error text to fallCallback. Either may be null.
    static void GetImage(const std::string& uri, Engine::Action<std::shared_ptr<Engine::Texture2D>> callback,
                         Engine::Action<int, std::string> fallCallback = nullptr);

    // url followed directly by key=value pairs in key order, joined by "&"; nothing escaped and no "?"
    // added. A null or empty table gives url.
    static std::string BuildUrl(const std::string& url, const std::optional<StringTable>& queryDict);
    // Adds to headerDict the pairs of addDict whose keys it lacks, and answers it; for a null
    // headerDict, a new table holding addDict's pairs.
    static HeaderTable AddHeader(HeaderTable headerDict, const StringTable& addDict);
    // Sets every pair with a value as a request header; a null or empty value, or a pair the request
    // refuses as a header, logs an error and is skipped.
    static void AddHeader(Engine::WebRequest* request, const HeaderTable& headerDict);

    // The URL as it may be logged: without credentials, query or fragment.
    static std::string UrlForLog(const std::string& url);

    static void ResetForTests();

private:
    // "Content-Type" = "application/json" and "charset" = "utf-8", two headers.
    static const StringTable& JsonHeaders();

    static Engine::Task<> RealGet(std::string url, std::string logUrl, Callback callback, HeaderTable headerDict,
                                  int timeout, bool failToCallback);
    static Engine::Routine RealPost(std::string url, std::string formFields, Callback callback, HeaderTable headerDict,
                                    int timeout);
    static Engine::Routine RealPost2(std::string url, std::string formFields, Callback callback, HeaderTable headerDict,
                                     int timeout);
    static Engine::Routine RealGetImage(std::string uri, Engine::Action<std::shared_ptr<Engine::Texture2D>> callback,
                                        Engine::Action<int, std::string> fallCallback);
};

} // namespace Corvane::Utils::Network
