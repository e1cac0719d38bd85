#pragma once

#include "platform/scene/event.h"
#include "platform/web/web_form.h"

#include <optional>

class Cancellation;

namespace Transport {

/// Takes an answer's body or an error's text.
using TextCallback = Callback<const std::string&>;

enum class ServerError { None, Undefined, ServerIsNotAvailable, ServerDidNotRespond, NotCorrectRequest, SetError };

/// The outcome of a blocking post.
struct Result {
    bool Success = false;
    ServerError Error = ServerError::None;
    std::string Out; ///< The answer, still enciphered.

    std::vector<std::uint8_t> OutBytes() const { return {Out.begin(), Out.end()}; }
    /// Throws FormatError when the answer is not Base64.
    std::string Decrypted() const;
};

namespace WebController {

/// Posts the form and calls exactly one of the two callbacks, with the body unchanged or with why it gave up.
using CustomRequesterToServer = std::function<void(
    const WebForm& pars, const std::string& adress, TextCallback callback, TextCallback failCallback)>;

/// The transport while `Settings::UseCustomTransport` is on.
inline CustomRequesterToServer ExternalRequestToServer;

/// Posts to that action of the main server; without an action, to the legacy server. Main thread only, and so are the
/// callbacks. Throws `MissingSetting` when the address is not set.
void RequestToServerAsync(
    const WebForm& pars, const std::optional<std::string>& action, TextCallback callback, TextCallback failResult);
/// Posts `data` as it is to the legacy server, and ignores the outcome.
void RequestToServerAsync(const std::string& data);

/// Enciphers the text, posts it to the legacy server and waits, on any thread. Every failure is `ServerIsNotAvailable`.
Result RequestToServer(const std::string& requestString, const Cancellation* cancellation = nullptr);
/// Waits for the body. Throws std::runtime_error on any failure.
std::string RequestToServerGet(const std::string& url);

} // namespace WebController
} // namespace Transport
