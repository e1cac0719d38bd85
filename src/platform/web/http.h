#pragma once

#include "platform/web/cancellation.h"
#include "platform/web/web_form.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class HttpMethod { Get, Head, Post };

/// Only http and https addresses are opened; certificates are verified, redirects followed, gzip unpacked.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    WebForm form; ///< The body of a post.
    float timeoutSeconds = 30; ///< Wall time for the whole exchange.
    size_t maxBytes = 64 << 20; ///< An answer that unpacks to more is an error.
    bool unpack = true; ///< Asks for gzip or deflate and unpacks it; off, the answer's bytes come as they are.

    static HttpRequest Get(std::string url);
    static HttpRequest Head(std::string url);
    static HttpRequest Post(std::string url, WebForm form);
};

struct HttpResponse {
    int status = 0; ///< 0 when no whole answer arrived.
    std::string body; ///< Empty after any error.
    std::string error; ///< Empty on success. It holds "404" for that status and for nothing else.
    std::vector<std::pair<std::string, std::string>> headers; ///< Names are in lower case.

    /// False after a network error and for a status of 400 or more.
    bool Succeeded() const { return error.empty(); }

    /// Empty when there is none; the name's case does not matter.
    std::string Header(std::string_view name) const;
};

/// Waits for the answer, on any thread. Every failure, a cancellation too, is reported in the response.
HttpResponse SendBlocking(const HttpRequest& request, const Cancellation* cancellation = nullptr);

/// An exchange that runs in the background from its creation on. Destroying it aborts it, so a routine simply
/// keeps it in a local variable and waits until `IsDone`.
class WebRequest {
public:
    explicit WebRequest(HttpRequest request);
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    ~WebRequest();

    static WebRequest Get(std::string url);
    static WebRequest Head(std::string url);
    static WebRequest Post(std::string url, WebForm form);

    bool IsDone() const;

    /// Throws `std::logic_error` before `IsDone`.
    const HttpResponse& Response() const;

private:
    struct Exchange;
    std::unique_ptr<Exchange> exchange;
};
