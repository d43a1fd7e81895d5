/*
 * Carries out one HTTP request with libcurl, from checked headers and URL to a result, an error
 * text and the received bytes. SendWebRequest either refuses the request or configures an easy
 * handle and attaches it to the shared pool, and the web step later calls Finish with the
 * transfer's code. Refused requests and pictures being decoded wait on the deferred list instead
 * and end in FinishDeferred. The result stays InProgress until one of those two sets it, and
 * m_Deferred records whether that list still holds a raw pointer to this request.
 */
#include "engine/web/WebRequest.h"

#include "engine/base/Exception.h"
#include "engine/web/WebTransfers.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include <curl/curl.h>

namespace Engine {
namespace {

// The bounds leave 33 to 126, which drops controls, space, DEL and non-ASCII bytes; of the rest
// '-' passes and ':' does not.
bool IsTokenCharacter(unsigned char c) {
    static constexpr std::string_view kSeparators = "()<>@,;:\\\"/[]?={} \t";
    return c > 32 && c < 127 && kSeparators.find(static_cast<char>(c)) == std::string_view::npos;
}

bool IsHeaderName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](char c) { return IsTokenCharacter(static_cast<unsigned char>(c)); });
}

bool IsHeaderValue(std::string_view value) {
    // The length 3 is given because a view made from the literal alone would end at its NUL and
    // look for the line breaks only.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Strips the space as well because an HTTP/2 status line has no reason phrase: "HTTP/2 404 \r\n"
// becomes "HTTP/2 404".
std::string TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    return std::string(line);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // The size test comes first: without it, a text shorter than the suffix would put the start of
    // the comparison before the text.
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

// Why a URL is not worth a transfer, or "". Names under "invalid" never resolve, so they are
// answered here instead of being asked of a name server.
std::string RefusalOf(const std::string& url) {
    // The library takes the URL as a C string and would see only the part before a NUL.
    if (url.find('\0') != std::string::npos) {
        return "The URL is malformed.";
    }
    CURLU* parsed = curl_url();
    if (parsed == nullptr) {
        return "The URL could not be read.";
    }
    std::string refusal;
    char* host = nullptr;
    if (const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME);
        code != CURLUE_OK) {
        refusal = std::string("The URL is malformed: ") + curl_url_strerror(code);
    } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        std::string_view name(host);
        if (name.ends_with('.')) {
            name.remove_suffix(1);
        }
        // The dot in the suffix and the length of 7 keep whole labels apart: "a.invalid" and
        // "INVALID" are refused, "notinvalid" is not. A closing dot was dropped above, so
        // "a.invalid." is refused too.
        if (EndsWithIgnoringCase(name, ".invalid") || (name.size() == 7 && EndsWithIgnoringCase(name, "invalid"))) {
            refusal = "Could not resolve host: " + std::string(host);
        }
    }
    // The host is still null when parsing failed, which curl_free accepts; the refusal already
    // holds its own copy of the name.
    curl_free(host);
    curl_url_cleanup(parsed);
    return refusal;
}

} // namespace

// What the transfer library needs while the request is in flight.
struct WebRequest::Transfer {
    explicit Transfer(std::size_t maxBytes) : easy(curl_easy_init()), maxResponseBytes(maxBytes) {}
    // The order matters: the handle must leave the pool before it is cleaned up, and the header
    // list must outlive the handle because the library keeps a pointer to it, not a copy.
    ~Transfer() {
        if (attached) {
            WebTransfers::Detach(easy);
        }
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // With a limit of 100 and 90 bytes held, a piece of 10 is kept, while one of 20 is dropped
        // whole and ends the transfer. The 90 bytes stay in the body.
        if (transfer.body.size() + bytes > transfer.maxResponseBytes) {
            transfer.overLimit = true;
            return 0; // ends the transfer with a write error
        }
        transfer.body.insert(transfer.body.end(), data, data + bytes);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        // Each response of a redirect chain starts with its own status line; the last one counts.
        if (line.starts_with("HTTP/")) {
            transfer.statusLine = TrimLineEnd(line);
        }
        // Any other count would make the library abort the transfer, so lines of no interest are
        // reported as consumed too.
        return size * count;
    }

    // Everything the library needs to know before the transfer starts.
    void Configure(WebRequest& request) {
        curl_easy_setopt(easy, CURLOPT_URL, request.m_Url.c_str());
        // WebTransfers::Update reads this pointer back from a finished handle to find the request.
        // It stays valid because a request can be neither copied nor moved and detaches its handle
        // when destroyed.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A transfer abandoned while its host name is being looked up leaves the lookup to end on
        // its own thread instead of waiting for it on the main thread, which could take seconds.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request.m_Timeout));
        // Ends a response that declares too great a length before its body is read; OnBody catches
        // a body whose length was not declared.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        if (request.m_Method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The size must be set before the fields are copied: it tells the library how many
            // bytes to take. Otherwise the copy would stop at the first NUL of a binary body.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.m_Upload.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.m_Upload.c_str());
        }
        bool hasContentType = false;
        for (const auto& [name, value] : request.m_Headers) {
            // "Name;" is how the library is told to send a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            headers = curl_slist_append(headers, line.c_str());
            hasContentType = hasContentType || curl_strequal(name.c_str(), "Content-Type");
        }
        // A body goes out as given: no form type guessed for it, and no wait for "100 Continue".
        if (request.m_Method == "POST" && !hasContentType) {
            // A name followed by a colon and nothing else removes a header the library would add
            // by itself, unlike "Name;", which sends the header empty.
            headers = curl_slist_append(headers, "Content-Type:");
        }
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }

    CURL* easy;
    curl_slist* headers = nullptr;
    std::size_t maxResponseBytes;
    std::vector<std::uint8_t> body;
    std::string statusLine;
    char errorText[CURL_ERROR_SIZE] = {};
    bool overLimit = false;
    // Set while the pool holds the handle, so that the destructor knows whether it has to detach
    // it.
    bool attached = false;
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Key{}, "GET", std::move(url), false);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url) {
    return std::make_shared<WebRequest>(Key{}, "POST", std::move(url), false);
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    return std::make_shared<WebRequest>(Key{}, "GET", std::move(url), true);
}

// Key is private, so only the class itself can name it, yet the constructor can be public as
// std::make_shared needs.
WebRequest::WebRequest(Key, std::string method, std::string url, bool decodesTexture)
    : m_Method(std::move(method)), m_Url(std::move(url)), m_DecodesTexture(decodesTexture) {}

// The deferred list holds raw pointers, so a request destroyed while waiting there must take
// itself off. A transfer in flight is detached by the destructor of m_Transfer.
WebRequest::~WebRequest() {
    if (m_Deferred) {
        WebTransfers::Withdraw(*this);
    }
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (m_Sent) {
        throw InvalidOperationException("Request headers cannot be set once the request is sent.");
    }
    if (!IsHeaderName(name)) {
        throw ArgumentException("A request header name must be a non-empty HTTP token.");
    }
    if (!IsHeaderValue(value)) {
        throw ArgumentException("A request header value cannot hold a line break or a NUL.");
    }
    // Names are compared without regard to case: setting "content-type" after "Content-Type"
    // replaces the value but keeps the first spelling and position.
    const auto same = std::find_if(m_Headers.begin(), m_Headers.end(), [name](const auto& header) {
        return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(),
                          [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    });
    if (same != m_Headers.end()) {
        same->second = std::string(value);
    } else {
        m_Headers.emplace_back(std::string(name), std::string(value));
    }
}

void WebRequest::SetUploadData(std::string bytes) {
    if (m_Sent) {
        throw InvalidOperationException("Upload data cannot be set once the request is sent.");
    }
    m_Upload = std::move(bytes);
}

void WebRequest::SetTimeout(int seconds) {
    // 0 means no time limit to the library, so negative values become 0. Configure reads the value
    // at sending; a later change does not reach a running transfer.
    m_Timeout = std::max(seconds, 0);
}

void WebRequest::SendWebRequest() {
    if (m_Sent) {
        throw InvalidOperationException("A web request can be sent only once.");
    }
    // Set before anything can fail, so a refused request counts as sent: it can be waited for and
    // cannot be sent again.
    m_Sent = true;
    if (std::string refusal = RefusalOf(m_Url); !refusal.empty()) {
        Refuse(std::move(refusal));
        return;
    }
    m_Transfer = std::make_unique<Transfer>(WebTransfers::MaxResponseBytes());
    Transfer& t = *m_Transfer;
    if (t.easy == nullptr) {
        Refuse("The transfer could not be created.");
        return;
    }
    t.Configure(*this);
    t.attached = WebTransfers::Attach(t.easy);
    if (!t.attached) {
        // Refuse destroys the transfer, so t must not be used after this call.
        Refuse("The transfer could not be started.");
    }
}

// WebTransfers::Update has already taken the handle out of the pool, so attached is cleared to
// keep the destructor from detaching it again. Status and body are taken over before the code is
// looked at: a transfer that broke off still shows what had arrived.
void WebRequest::Finish(int transferCode) {
    Transfer& t = *m_Transfer;
    t.attached = false;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &m_ResponseCode);
    m_Data = std::move(t.body);
    const auto code = static_cast<CURLcode>(transferCode);
    // Tested first because stopping in OnBody surfaces as a plain write error, whose text would
    // not mention the limit.
    if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        m_Result = Result::ConnectionError;
        m_Error = "The response is longer than " + std::to_string(t.maxResponseBytes) + " bytes.";
    } else if (code != CURLE_OK) {
        m_Result = Result::ConnectionError;
        m_Error = t.errorText[0] != '\0' ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    } else if (m_ResponseCode >= 400) {
        m_Result = Result::ProtocolError;
        m_Error = t.statusLine.empty() ? "HTTP " + std::to_string(m_ResponseCode) : t.statusLine;
    } else if (m_DecodesTexture) {
        // The result stays InProgress here. Update handles deferred requests before ended
        // transfers, so this one is finished in the next web step at the earliest.
        m_Decode = ImageDecodeQueue::Post(m_Data);
        m_Deferred = true;
        WebTransfers::Defer(*this);
    } else {
        m_Result = Result::Success;
    }
    // Comes last because t, with its texts and limit, is read above.
    m_Transfer.reset();
}

// Sets the error at once but leaves the result InProgress. With no decode job the request counts
// as ready, so the next web step finishes it.
void WebRequest::Refuse(std::string error) {
    m_Transfer.reset();
    m_Error = std::move(error);
    m_Deferred = true;
    WebTransfers::Defer(*this);
}

// The list has already dropped this request when it calls here. A missing decode job marks a
// refused request, whose error text Refuse has set.
void WebRequest::FinishDeferred() {
    m_Deferred = false;
    if (!m_Decode) {
        m_Result = Result::ConnectionError;
        return;
    }
    ImageDecoder::Outcome decoded = ImageDecoder::ToTexture(m_Decode->TakeResult(), std::string());
    m_Decode.reset();
    m_Texture = std::move(decoded.texture);
    m_Result = m_Texture ? Result::Success : Result::DataProcessingError;
    m_Error = std::move(decoded.error);
}

std::string_view WebRequest::ResultName(Result result) noexcept {
    switch (result) {
    case Result::InProgress:
        return "InProgress";
    case Result::Success:
        return "Success";
    case Result::ConnectionError:
        return "ConnectionError";
    case Result::ProtocolError:
        return "ProtocolError";
    case Result::DataProcessingError:
        return "DataProcessingError";
    }
    // Reached only by a value cast to Result that is none of its enumerators.
    return "Unknown";
}

} // namespace Engine
