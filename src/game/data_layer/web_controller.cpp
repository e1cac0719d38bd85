/*
 * Sends requests to the servers in two ways: queued posts that answer through callbacks, and
 * blocking calls that return the answer directly. Queued posts wait in the list of OwnPosts, which
 * is polled in the Receive phase, unless a custom transport takes them over. The blocking post
 * enciphers its text and hands the answer back in a Result, to be deciphered on demand.
 */
#include "game/data_layer/web_controller.h"

#include "game/data_layer/crypt_rc4.h"
#include "game/data_layer/transport_settings.h"
#include "platform/base/text.h"
#include "platform/scene/world.h"
#include "platform/web/http.h"

#include <list>

namespace Transport {
namespace {

/// The layer's own transport: one attempt a post, delivered at the start of a frame.
class OwnPosts final : public System {
public:
    struct Post {
        WebRequest request;
        TextCallback callback, failResult;
    };

    void OnPhase(Phase phase) override
    {
        if (phase != Phase::Receive)
            return;
        // A list keeps the iterator valid when a callback queues another post during Deliver. The
        // entry is erased only after delivery, because Deliver reads it.
        for (auto post = posts.begin(); post != posts.end();) {
            if (post->request.IsDone()) {
                RunGuarded(nullptr, "a server answer", [&] { Deliver(*post); });
                post = posts.erase(post);
            } else {
                ++post;
            }
        }
    }

    std::list<Post> posts;

private:
    static void Deliver(const Post& post)
    {
        const HttpResponse& response = post.request.Response();
        if (response.Succeeded())
            post.callback(RepairUtf8(response.body));
        else
            post.failResult(response.error);
    }
};

} // namespace

std::string Result::Decrypted() const { return CryptRC4::Decrypt(Out); }

void WebController::RequestToServerAsync(
    const WebForm& pars, const std::optional<std::string>& action, TextCallback callback, TextCallback failResult)
{
    // Resolved outside the try, so a missing address throws to the caller and does not reach
    // failResult.
    const std::string url = action ? Settings::WebHost() + *action : Settings::Go::WebHost();
    if (Settings::UseCustomTransport)
        return ExternalRequestToServer(pars, url, std::move(callback), std::move(failResult));
    try {
        // failResult is copied, not moved, because the catch below still needs it.
        World::Use<OwnPosts>().posts.push_back({WebRequest::Post(url, pars), std::move(callback), failResult});
    } catch (const std::exception& fault) {
        Settings::Logger().Error(
            FormatText("Inner DAL Exep{0}, failResAction:{1}", fault.what(), static_cast<bool>(failResult)));
        failResult(fault.what());
    }
}

void WebController::RequestToServerAsync(const std::string& data)
{
    RequestToServerAsync({{"data", data}}, std::nullopt, {}, {});
}

Result WebController::RequestToServer(const std::string& requestString, const Cancellation* cancellation)
{
    const Result failure{false, ServerError::ServerIsNotAvailable, ""};
    try {
        // The enciphering and the address lookup are inside the try, so even a MissingSetting
        // comes back as the failure result.
        const WebForm form{{"data", CryptRC4::Encrypt(requestString)}};
        HttpRequest post = HttpRequest::Post(Settings::Go::WebHost(), form);
        post.unpack = false;
        const HttpResponse response = SendBlocking(post, cancellation);
        return response.Succeeded() ? Result{true, ServerError::None, response.body} : failure;
    } catch (const std::exception&) {
        return failure;
    }
}

std::string WebController::RequestToServerGet(const std::string& url)
{
    const HttpResponse response = SendBlocking(HttpRequest::Get(url));
    if (!response.Succeeded())
        throw std::runtime_error(response.error);
    // An empty body is only logged, and is still returned as a success.
    if (response.body.empty())
        Settings::Logger().Error("stream in Get " + url + " is null");
    return response.body;
}

} // namespace Transport
