#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/web/ImageDecodeQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One HTTP transfer: a GET, a POST with an optional raw body, or the download of a PNG or JPEG
// picture into a texture. Sending hands it to the web transfers, which move it in the background
// and finish it in the frame loop's web step; nothing here blocks. Redirects are followed (at most
// kMaxRedirects), only http and https are spoken, an https peer must present a certificate the
// system trusts, and a response body longer than WebTransfers::MaxResponseBytes() ends the transfer.
// Destroying a request that is still in flight abandons its transfer. Main thread only.
class WebRequest final {
    struct Key {};

public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,     // no complete response: name resolution, connection, time-out, size limit
        ProtocolError,       // the server answered with an HTTP error status (400 and above)
        DataProcessingError, // the response arrived but could not be turned into what was asked for
    };

    static constexpr long kMaxRedirects = 10;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // Without upload data the POST carries no body.
    static std::shared_ptr<WebRequest> Post(std::string url);
    // A GET whose body is decoded into Texture() once it has arrived, on a background thread; the
    // request is done after the web step that follows the decode. Bytes that are no picture end it
    // as DataProcessingError.
    static std::shared_ptr<WebRequest> GetTexture(std::string url);

    WebRequest(Key, std::string method, std::string url, bool decodesTexture);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& method() const noexcept { return m_Method; }
    const std::string& url() const noexcept { return m_Url; }

    // Before sending only (InvalidOperationException). A header set twice keeps its last value.
    // ArgumentException for a name that is not an HTTP token, or a value with a line break or NUL.
    void SetRequestHeader(std::string_view name, std::string_view value);
    void SetUploadData(std::string bytes);
    // Whole seconds for the whole transfer; 0 or less waits as long as it takes.
    void SetTimeout(int seconds);
    int timeout() const noexcept { return m_Timeout; }

    // InvalidOperationException when already sent. The request ends in a later web step, never inside
    // this call: a URL refused before any transfer (malformed, or a host under the reserved "invalid"
    // name, which no name server is asked about) as a ConnectionError in the next one.
    void SendWebRequest();
    bool IsSent() const noexcept { return m_Sent; }

    bool isDone() const noexcept { return m_Result != Result::InProgress; }
    Result result() const noexcept { return m_Result; }
    // The status of the last response, 0 when none arrived.
    long responseCode() const noexcept { return m_ResponseCode; }
    // Empty on success.
    const std::string& error() const noexcept { return m_Error; }
    const std::vector<std::uint8_t>& Data() const noexcept { return m_Data; }
    std::string Text() const { return std::string(m_Data.begin(), m_Data.end()); }
    // The decoded picture of a texture download that succeeded, else null.
    const std::shared_ptr<Texture2D>& Texture() const noexcept { return m_Texture; }

    // "Success", "ConnectionError", ...
    static std::string_view ResultName(Result result) noexcept;

private:
    friend class WebTransfers;
    struct Transfer;

    // Called by the web step once the transfer has ended with this transfer-library code.
    void Finish(int transferCode);
    // Ends the request as a ConnectionError without a transfer, in the next web step.
    void Refuse(std::string error);
    // A request the web step finishes without a transfer: a refused one, or one whose picture is
    // being decoded (ready once the decode is done).
    bool IsReadyToFinish() const noexcept { return !m_Decode || m_Decode->IsDone(); }
    void FinishDeferred();

    std::string m_Method;
    std::string m_Url;
    bool m_DecodesTexture;
    std::vector<std::pair<std::string, std::string>> m_Headers;
    std::string m_Upload;
    int m_Timeout = 0;
    bool m_Sent = false;
    Result m_Result = Result::InProgress;
    long m_ResponseCode = 0;
    std::string m_Error;
    std::vector<std::uint8_t> m_Data;
    std::shared_ptr<Texture2D> m_Texture;
    std::unique_ptr<Transfer> m_Transfer;
    std::shared_ptr<ImageDecodeQueue::Job> m_Decode;
    bool m_Deferred = false;
};

} // namespace Engine
