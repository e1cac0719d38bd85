/*
 * Runs HTTP exchanges over libcurl, either on the caller's thread or on a thread of their own.
 * Both ways end in a Transfer, which sets up one handle, drives it in short steps so that a
 * cancellation is noticed, and turns the outcome into an HttpResponse. A WebRequest shares its
 * Exchange with its thread: the response belongs to the thread until the done flag is set, and to
 * the reader afterwards.
 */
#include "platform/web/http.h"

#include "platform/web/in_flight.h"
#include "platform/web/web_address.h"

#include <algorithm>
#include <curl/curl.h>
#include <stdexcept>
#include <thread>

namespace {

// The longest sleep between two looks at the cancellation flag while the network is silent.
constexpr int cancellationPollMs = 20;

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    return lower;
}

/// One use of libcurl. It goes through a multi handle because only that can be left at any moment.
class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : request(request)
    {
        // A function's static is initialised once even when several threads arrive together, so
        // libcurl's global setup is finished before any handle is made.
        [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        easy = curl_easy_init();
        Configure();
        curl_multi_add_handle(multi, easy);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer()
    {
        // The easy handle must leave the multi handle before either is cleaned up, and the header
        // list is freed last because the easy handle refers to it.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(extraHeaders);
    }

    HttpResponse Run(const Cancellation* cancellation)
    {
        HttpResponse response;
        response.error = Perform(cancellation);
        if (!response.error.empty())
            return response;

        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        // The -1 selects the last request of the transfer, so after a redirect only the final
        // answer's headers are listed.
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy, CURLH_HEADER, -1, header));)
            response.headers.emplace_back(LowerCase(header->name), header->value);
        // The exchange itself worked here, so status and headers stay available; only the body of
        // the error page is left out.
        if (status >= 400)
            response.error = "HTTP status " + std::to_string(status);
        else
            response.body = std::move(body);
        return response;
    }

private:
    void Configure()
    {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        if (request.unpack)
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        // libcurl takes 0 as no time limit at all. A timeout of 0.0005 seconds gives 0.5 and is
        // cut to 0, so it is raised to 1 ms.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeoutSeconds * 1000)));
        // Keeps libcurl from using signals for its timeouts, which would not suit transfers on
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L); // Leaving must not wait for a name lookup that hangs.
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // The "*" turns off any proxy, including one from the environment, because a proxy would
        // resolve a loopback address to its own machine.
        if (WebAddress::Parse(request.url).IsLoopback())
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");

        if (request.method == HttpMethod::Head)
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        if (request.method == HttpMethod::Post) {
            // The copying option is needed because the encoded string is a temporary that dies
            // with this statement. A zero byte in a field is encoded as %00, so the C string is
            // not cut short.
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.form.Encode().c_str());
            // A name without a value removes the header. Otherwise libcurl may announce a larger
            // body with "Expect: 100-continue" and wait for the server's consent before sending
            // it.
            extraHeaders = curl_slist_append(nullptr, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, extraHeaders);
        }
    }

    /// The error text, or nothing. libcurl's detailed texts hold ports and times, which may contain "404", so only
    /// its fixed ones are used.
    std::string Perform(const Cancellation* cancellation)
    {
        while (!cancellation || !cancellation->IsCancelled()) {
            int running = 0;
            // Work comes first, then the look for a result, then the sleep, so a transfer that
            // ends in this step is reported without another wait.
            if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK)
                return curl_multi_strerror(code);
            int queued = 0;
            if (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                // Checked first, because libcurl reports the refusal by Receive merely as a failed
                // write.
                if (tooLarge)
                    return "The answer is too large";
                return message->data.result == CURLE_OK ? "" : curl_easy_strerror(message->data.result);
            }
            curl_multi_poll(multi, nullptr, 0, cancellationPollMs, nullptr);
        }
        return "Cancelled";
    }

    // libcurl calls this for each piece of the body, already unpacked if that was asked for.
    // Taking fewer bytes than offered aborts the transfer: with a limit of 10 and 8 bytes held, a
    // piece of 3 is refused whole, while a piece of 2 still fits.
    static size_t Receive(char* data, size_t, size_t size, void* context)
    {
        Transfer& self = *static_cast<Transfer*>(context);
        if (self.body.size() + size > self.request.maxBytes) {
            self.tooLarge = true;
            return 0;
        }
        self.body.append(data, size);
        return size;
    }

    // Not a copy, so the request must outlive the transfer. In SendBlocking it is the caller's, in
    // WebRequest it lies in the thread's closure.
    const HttpRequest& request;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* extraHeaders = nullptr;
    std::string body;
    bool tooLarge = false;
};

HttpRequest MakeRequest(HttpMethod method, std::string url, WebForm form = {})
{
    return {.method = method, .url = std::move(url), .form = std::move(form)};
}

} // namespace

HttpRequest HttpRequest::Get(std::string url) { return MakeRequest(HttpMethod::Get, std::move(url)); }

HttpRequest HttpRequest::Head(std::string url) { return MakeRequest(HttpMethod::Head, std::move(url)); }

HttpRequest HttpRequest::Post(std::string url, WebForm form)
{
    return MakeRequest(HttpMethod::Post, std::move(url), std::move(form));
}

std::string HttpResponse::Header(std::string_view name) const
{
    const std::string wanted = LowerCase(name);
    // Run stored the names in lower case, so only the wanted one needs converting. Of repeated
    // headers the first is returned.
    for (const auto& [headerName, value] : headers) {
        if (headerName == wanted)
            return value;
    }
    return {};
}

HttpResponse SendBlocking(const HttpRequest& request, const Cancellation* cancellation)
{
    const InFlight inFlight;
    return Transfer(request).Run(cancellation);
}

// Lives on the heap so that the thread's pointer to it stays valid when the WebRequest is moved.
// The destructor cancels and then joins, so the thread has ended before the members it uses go
// away.
struct WebRequest::Exchange {
    ~Exchange()
    {
        cancellation.Cancel();
        if (thread.joinable())
            thread.join();
    }

    Cancellation cancellation;
    HttpResponse response;
    std::atomic<bool> done = false;
    std::thread thread;
};

WebRequest::WebRequest(HttpRequest request) : exchange(std::make_unique<Exchange>())
{
    // Counted from here, not from when the thread gets to run, and until the answer can be seen.
    auto inFlight = std::make_unique<InFlight>();
    exchange->thread =
        std::thread([state = exchange.get(), request = std::move(request), inFlight = std::move(inFlight)]() mutable {
            state->response = Transfer(request).Run(&state->cancellation);
            // Set after the response is complete: whoever sees the atomic flag as true also sees
            // the whole response, without a lock.
            state->done = true;
            inFlight.reset();
        });
}

WebRequest::WebRequest(WebRequest&&) noexcept = default;
// Assigning over a running request destroys its exchange, which cancels it and waits for its
// thread.
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;
WebRequest::~WebRequest() = default;

WebRequest WebRequest::Get(std::string url) { return WebRequest(HttpRequest::Get(std::move(url))); }

WebRequest WebRequest::Head(std::string url) { return WebRequest(HttpRequest::Head(std::move(url))); }

WebRequest WebRequest::Post(std::string url, WebForm form)
{
    return WebRequest(HttpRequest::Post(std::move(url), std::move(form)));
}

// A request that was moved from has no exchange and is never done, so Response throws for it.
bool WebRequest::IsDone() const { return exchange && exchange->done; }

const HttpResponse& WebRequest::Response() const
{
    if (!IsDone())
        throw std::logic_error("The web request has no response yet");
    return exchange->response;
}
