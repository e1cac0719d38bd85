/*
 * Answers HTTP calls and passes socket messages to the sessions. A POST without a path is an
 * enciphered entity request, a POST with one is an action with a form, and a GET asks for a file.
 * The handlers run inside layers: Guarded turns an exception into a 500, Attempt may spoil the
 * answer with a mishap, and Transact runs the work in a database transaction and turns a refusal
 * into an answer body. An answer may also carry slow work in `elsewhere`, so whatever has to act
 * on the final answer goes through Amend.
 */
#include "server/backend.h"

#include "game/data_layer/crypt_rc4.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/web/web_form.h"

namespace server {
namespace {

constexpr std::string_view actionPrefix = "api/";

WebAnswer Status(int status) { return {.status = status}; }

Message Succeeded(Message answer)
{
    answer["error"] = 0;
    answer["descr"] = "";
    return answer;
}

/// Changes the answer that goes: this one, or the one that its slow work makes.
void Amend(WebAnswer& answer, const std::function<void(WebAnswer&)>& change)
{
    if (!answer.elsewhere)
        return change(answer);
    // Slow work comes in two steps: calling `work` does the slow part and gives a function, and
    // calling that makes the answer. The change is wrapped around the second step, and Amend is
    // called again there in case the answer made has slow work of its own.
    answer.elsewhere = [work = std::move(answer.elsewhere), change] {
        return std::function<WebAnswer()>([finish = work(), change] {
            WebAnswer made = finish();
            Amend(made, change);
            return made;
        });
    };
}

std::string Outcome(const WebAnswer& answer)
{
    if (answer.delivery == WebAnswer::Delivery::Hold)
        return "held";
    if (answer.delivery == WebAnswer::Delivery::Drop)
        return "dropped";
    return std::to_string(answer.status);
}

/// What the operator calls an entity request: the entity, and "User.get" or "User.set" for the user fields.
std::string RequestName(const Message& request)
{
    const std::string& entity = TextMember(request, "entity");
    return entity == "User" ? "User." + TextMember(request, "type") : entity;
}

} // namespace

WebAnswer Backend::OnCall(const WebCall& call)
{
    WebAnswer answer = Answer(call);
    std::string description;
    try {
        description = Describe(call);
    } catch (const std::exception& fault) {
        Log::Warning("A request could not be described for the request log: {}", fault.what());
        return answer;
    }
    // The description is captured by value because the line may be written after this call has
    // returned, once slow work has made the answer. A failure to log is only warned of, so the
    // client still gets its answer.
    Amend(answer, [this, description](const WebAnswer& made) {
        try {
            requestLog.Write(description + " -> " + Outcome(made));
        } catch (const std::exception& fault) {
            Log::Warning("A request could not be written to the request log: {}", fault.what());
        }
    });
    return answer;
}

std::string Backend::Describe(const WebCall& call)
{
    if (!call.isPost)
        return "GET " + call.path;
    if (!call.path.empty())
        return "POST " + call.path + DescribeForm(WebForm::Decode(call.body));
    try {
        return "POST / enciphered " + RequestLog::Redacted(Decipher(call));
    } catch (const std::exception&) {
        return "POST / not deciphered";
    }
}

/// A session token is shown as the user whose it is.
std::string Backend::DescribeForm(const WebForm& form)
{
    std::string text;
    for (const auto& [name, value] : form.All()) {
        text += ' ' + name + '=';
        if (name == "token") {
            const std::optional<UserId> user = value.empty() ? std::nullopt : accounts.UserOfToken(value);
            text += value.empty() ? "none" : user ? "of user " + std::to_string(*user) : "unknown";
        } else if (name == "data") {
            try {
                text += RequestLog::Redacted(ParseMessage(value));
            } catch (const Refusal&) {
                text += "(not JSON, " + std::to_string(value.size()) + " bytes)";
            }
        } else {
            // The value is passed on as a JSON string, whose text has a quote at each end, and the
            // cut drops the first and last characters. For abc the text is 5 characters long, and
            // the 3 from index 1 are shown.
            const std::string shown = RequestLog::Redacted(Message(value));
            text += shown.substr(1, shown.size() - 2);
        }
    }
    return text;
}

WebAnswer Backend::Answer(const WebCall& call)
{
    return Guarded([&] {
        // An entity request is named only inside its enciphered body, so AnswerEntity calls
        // Attempt itself once it has deciphered it. The other calls draw their mishap by path.
        if (call.isPost && call.path.empty())
            return AnswerEntity(call);
        return Attempt(call.path, [&] { return call.isPost ? AnswerAction(call) : AnswerFile(call); });
    });
}

WebAnswer Backend::Guarded(const std::function<WebAnswer()>& answer)
{
    try {
        return answer();
    } catch (const std::exception& fault) {
        // Nothing was stored, and the status makes the client send the request again.
        Log::Error("The server could not answer a request: {}", fault.what());
        // An exception can leave AnswerEntity after ExpectAnswer but before its own TakeReceipt.
        // Taking the receipt here keeps it from being attached to the answer of a later request.
        accounts.TakeReceipt();
        return Status(500);
    }
}

WebAnswer Backend::AnswerEntity(const WebCall& call)
{
    WebAnswer answer;
    try {
        const Message request = Decipher(call);
        accounts.ExpectAnswer();
        // Attempt is outside Transact, so a mishap that replaces the answer also keeps the
        // transaction from starting. A refusal by the entities is already made into a body in
        // Transact; the catch below serves those thrown before that, such as by Decipher, and they
        // are enciphered like any other answer.
        answer = Attempt(
            RequestName(request), [&] { return Transact([&] { return entities.Answer(request, call.client); }); });
    } catch (const Refusal& refusal) {
        answer.body = refusal.Answer().dump();
    }
    // The receipt travels with the answer instead of being reported here, since at this point the
    // answer has been made but not yet sent.
    if (const std::optional<Accounts::Receipt> receipt = accounts.TakeReceipt())
        answer.delivered = [this, receipt = *receipt] { accounts.Answered(receipt); };
    answer.body = Transport::CryptRC4::Encrypt(answer.body);
    return answer;
}

Message Backend::Decipher(const WebCall& call)
{
    std::string text;
    try {
        text = Transport::CryptRC4::Decrypt(WebForm::Decode(call.body).Get("data"));
    } catch (const FormatError&) {
        throw Refusal(Fault::NotDeciphered, "the data is not Base64");
    }
    // RC4 turns any bytes into some text and does not notice a wrong key, so the presence of this
    // member name is the test that deciphering worked.
    if (text.find("\"entity\"") != std::string::npos)
        return ParseMessage(text);

    // The exchange sets the flag as it reads it, so one Backend warns at most once. An empty text
    // neither warns nor uses up that one warning.
    if (!text.empty() && !std::exchange(warnedOfCipherKey, true))
        Log::Warning("A request could not be deciphered: that client's cipherKey setting is not this server's.");
    throw Refusal(Fault::NotDeciphered, "the data cannot be deciphered");
}

WebAnswer Backend::AnswerAction(const WebCall& call)
{
    if (!call.path.starts_with(actionPrefix))
        return Status(404);
    // The path "api/FLogin/Enter" becomes the action "FLogin/Enter".
    const std::string action = call.path.substr(actionPrefix.size());
    const WebForm form = WebForm::Decode(call.body);
    if (action == "FLogin/Registration" || action == "FLogin/Enter")
        return AnswerFormLogin(form, action == "FLogin/Registration", call.client);
    return Transact([&] { return Succeeded(mainApi.Answer(action, form, call.host, call.client)); });
}

/// The password is checked or hashed on another thread, so that the others' requests need not wait for it.
WebAnswer Backend::AnswerFormLogin(const WebForm& form, bool isRegistration, const std::string& client)
{
    // Filled from inside the transaction when the login needs slow work. The empty message
    // returned with it only ends the transaction, and the answer made from it is discarded.
    std::optional<PasswordCheck> check;
    WebAnswer answer = Transact([&] {
        std::variant<Message, PasswordCheck> started =
            mainApi.StartFormLogin(ParseMessage(form.Get("data")), isRegistration, client);
        if (PasswordCheck* slow = std::get_if<PasswordCheck>(&started)) {
            check = std::move(*slow);
            return Message();
        }
        return Succeeded(std::get<Message>(std::move(started)));
    });
    if (!check)
        return answer;
    // The caller's Guarded has returned by the time the second step runs, so that step brings its
    // own, along with a second transaction. The check is moved out of the first function into the
    // second, so the first may be called only once. Both hold `this`, so the Backend has to
    // outlive them.
    return {.elsewhere = [this, check = std::move(*check)]() mutable {
        check.Run();
        return std::function<WebAnswer()>([this, check = std::move(check)] {
            return Guarded([&] { return Transact([&] { return Succeeded(mainApi.FinishFormLogin(check)); }); });
        });
    }};
}

WebAnswer Backend::AnswerFile(const WebCall& call)
{
    // The fixed path comes first, then the news pictures, then the served files. Asking for a
    // picture waits until all are painted, so the time is answered without that wait.
    if (call.path == "timed")
        return {.body = Transport::CryptRC4::Encrypt(clock.Now())};
    if (const std::string* picture = news.Picture(call.path))
        return {.body = *picture, .contentType = "image/png"};
    if (std::optional<std::string> file = files.Find(call.path, call.host))
        return {.body = std::move(*file)};
    return Status(404);
}

/// What the request wrote is stored before it is answered; a refused request writes nothing.
WebAnswer Backend::Transact(const std::function<Message()>& answer)
{
    Message result;
    try {
        // The refusal is caught outside the transaction so that it passes through it as an
        // exception first. Catching it inside would let the transaction end as if the request had
        // succeeded.
        database.Transaction([&] { result = answer(); });
    } catch (const Refusal& refusal) {
        result = refusal.Answer();
    }
    return {.body = result.dump()};
}

// Fail, Hang and Answer return without calling `answer`, so the request has no effect. The
// remaining kinds carry it out and then spoil only the delivery: with Lose and a delay of 500, the
// work is done and stored, but its answer is marked to be dropped. Amend makes this hold for a
// form login's slow answer too.
WebAnswer Backend::Attempt(const std::string& name, const std::function<WebAnswer()>& answer)
{
    const std::optional<Mishap> mishap = mishaps.Draw(name);
    if (!mishap)
        return answer();
    if (mishap->kind == Mishap::Kind::Fail)
        return Status(503);
    if (mishap->kind == Mishap::Kind::Hang)
        return {.delivery = WebAnswer::Delivery::Hold};
    if (mishap->kind == Mishap::Kind::Answer)
        return {.body = mishap->text};

    WebAnswer result = answer();
    Amend(result, [delayMs = mishap->delayMs, isLost = mishap->kind == Mishap::Kind::Lose](WebAnswer& spoilt) {
        spoilt.delayMs = delayMs;
        if (isLost)
            spoilt.delivery = WebAnswer::Delivery::Drop;
    });
    return result;
}

void Backend::OnSocketMessage(SocketPeer& peer, const std::string& bytes)
{
    try {
        sessions.Receive(peer, bytes);
        return;
    } catch (const Refusal&) {
        // The protocol has no message for it: closing is the answer.
    } catch (const std::exception& fault) {
        Log::Error("The server could not handle a session message: {}", fault.what());
    }
    // Reached only after an exception. The peer may have registered with an earlier message, so it
    // is removed from the sessions before it is closed.
    sessions.Forget(peer);
    peer.Close();
}

void Backend::OnSocketClosed(SocketPeer& peer) { sessions.Forget(peer); }

} // namespace server
