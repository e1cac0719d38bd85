/*
 * Runs the web clients against servers on this machine and checks forms, addresses, requests,
 * sockets, certificates and name lookup. Plain tests play the server by hand over a `RawSocket`,
 * which lets them send broken answers or none, while the `Echo` fixture runs a real `WebListener`
 * and is its handler. Where client and server must talk at once, a blocking call runs on another
 * thread or the client works in the background, while the test's own thread accepts the
 * connection.
 */
#include "platform/base/codecs.h"
#include "platform/web/http.h"
#include "platform/web/name_lookup.h"
#include "platform/web/web_address.h"
#include "platform/web/web_pace.h"
#include "server/web/web_listener.h"
#include "support/eventually.h"
#include "support/raw_socket.h"
#include "support/socket_probe.h"

#include <csignal>
#include <future>
#include <gmock/gmock.h>
#include <openssl/ssl.h>

using namespace testing;

namespace {

std::string Url(int port, const std::string& scheme = "http")
{
    return scheme + "://127.0.0.1:" + std::to_string(port) + "/";
}

/// What the client makes of these bytes as an answer.
HttpResponse Exchange(HttpRequest request, const std::string& answer)
{
    // This thread plays the server while the client blocks on another. It listens before the
    // client starts, so the connection cannot come too early.
    const RawSocket listener = RawSocket::Listen();
    request.url = Url(listener.Port());
    auto response = std::async(std::launch::async, [&] { return SendBlocking(request); });
    const RawSocket peer = listener.Accept();
    // Waits for the blank line that ends the request's head, so the answer does not overtake the
    // question.
    peer.Receive("\r\n\r\n");
    peer.Send(answer);
    // Most answers here give no length, so the end of the connection is what ends the body.
    peer.FinishSending();
    return response.get();
}

class Echo : public Test, public server::WebHandler {
protected:
    // Starts in the body, once `listener` is built; from then on calls may arrive from the
    // network.
    Echo() { listener.Start(*this); }

    // The answer is the path and the body, without the query.
    server::WebAnswer OnCall(const server::WebCall& call) override { return {.body = call.path + call.body}; }
    void OnSocketClosed(server::SocketPeer&) override {}

    void OnSocketMessage(server::SocketPeer& peer, const std::string& bytes) override
    {
        if (bytes == "bye")
            peer.Close();
        else
            peer.Send(bytes);
    }

    // Port 0 lets the system pick a free one, which the tests read back with `Port`.
    server::WebListener listener{"127.0.0.1", 0};
};

/// Offers the next client a certificate that nobody vouches for.
void OfferSelfSignedCertificate(const RawSocket& listener)
{
    // The client may hang up in the middle of the handshake, and writing to a closed socket would
    // otherwise end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Valid from a minute ago for an hour, with the address as its name, so that the unknown
    // issuer is what is left to object to.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Naming itself as issuer and signing with its own key is what makes the certificate
    // self-signed.
    X509_set_issuer_name(certificate, name);
    X509_set_pubkey(certificate, key);
    X509_sign(certificate, key, EVP_sha256());

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    SSL* tls = SSL_new(context);
    const RawSocket peer = listener.Accept();
    SSL_set_fd(tls, peer.Descriptor());
    // The result is not looked at, since the client is expected to break off; the tests check what
    // the client reports.
    SSL_accept(tls);

    SSL_free(tls);
    SSL_CTX_free(context);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

} // namespace

TEST(WebForm, EscapesWhatItMustAndReadsBrokenEscapesAsWritten)
{
    const WebForm form{{"data", "a+b/c= &中"}, {"token", ""}};
    // The Chinese character becomes its three UTF-8 bytes, a space becomes %20, and an empty value
    // keeps its equals sign.
    EXPECT_EQ(form.Encode(), "data=a%2Bb%2Fc%3D%20%26%E4%B8%AD&token=");
    EXPECT_EQ(WebForm::Decode(form.Encode()).All(), form.All());
    // A plus reads as a space, an empty piece is skipped, a name without an equals sign gets an
    // empty value, and "%zz" and "%4" stay because they are no full escapes.
    EXPECT_THAT(WebForm::Decode("a=1+2&&b&c=%zz%4&d=%41").All(),
        ElementsAre(Pair("a", "1 2"), Pair("b", ""), Pair("c", "%zz%4"), Pair("d", "A")));
}

TEST(WebAddress, SplitsHostsOfBothKinds)
{
    // The fields are the scheme, the host with its port, the host, the port, and the path with its
    // query. Brackets go from the bare host, and what is missing is empty.
    EXPECT_THAT(WebAddress::Parse("ws://host:81/a:b?c"), FieldsAre("ws", "host:81", "host", "81", "/a:b?c"));
    EXPECT_THAT(WebAddress::Parse("wss://[::1]"), FieldsAre("wss", "[::1]", "::1", "", ""));
    EXPECT_THAT(WebAddress::Parse("[::1]:5"), FieldsAre("", "[::1]:5", "::1", "5", ""));
}

TEST_F(Echo, RequestsRunInTheBackground)
{
    // All three requests run side by side; their answers may be read once none is in flight.
    const WebRequest get = WebRequest::Get(Url(listener.Port()) + "file?query");
    const WebRequest head = WebRequest::Head(Url(listener.Port()) + "file");
    const WebRequest post = WebRequest::Post(Url(listener.Port()), {{"data", std::string(2 << 20, 'x')}});
    ASSERT_TRUE(Eventually([] { return !InFlight::Any(); }));

    EXPECT_EQ(get.Response().body, "file");
    EXPECT_EQ(head.Response().body, "");
    // A HEAD answer has no body but still tells the length it would have, here that of "file".
    EXPECT_EQ(head.Response().Header("Content-Length"), "4");
    // Five for "data=" and two mebibytes for the value, which has nothing to escape.
    EXPECT_EQ(post.Response().body.size(), 5 + (2 << 20));
}

TEST(Http, OnlyThatStatusPuts404IntoTheError)
{
    EXPECT_THAT(Exchange({}, "HTTP/1.1 404 Gone\r\n\r\n").error, HasSubstr("404"));
    // These have 404 in the reason, the body, the length or in place of an answer. None may reach
    // the error, where it would look like the status.
    for (const char* answer :
        {"HTTP/1.1 500 Error 404\r\n\r\n404", "HTTP/1.1 200 OK\r\nContent-Length: 404\r\n\r\n", "", "404"}) {
        const HttpResponse response = Exchange({}, answer);
        EXPECT_FALSE(response.Succeeded()) << answer;
        EXPECT_THAT(response.error, Not(HasSubstr("404")));
        EXPECT_EQ(response.body, "");
    }
    // The port and the path hold 404 too, so the error must not quote the address.
    EXPECT_THAT(
        SendBlocking(HttpRequest::Get("http://127.0.0.1:404/404")).error, AllOf(Not(IsEmpty()), Not(HasSubstr("404"))));
}

TEST(Http, UnpacksAnswersUpToTheSizeLimit)
{
    const std::string text(100'000, 'a');
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\n\r\n" + Deflate(text);
    // The limit counts unpacked bytes: 100000 letters pass at exactly 100000 and fail at 99999,
    // though the packed answer is far smaller.
    EXPECT_EQ(Exchange({.maxBytes = text.size()}, answer).body, text);
    EXPECT_EQ(Exchange({.maxBytes = text.size() - 1}, answer).error, "The answer is too large");
    EXPECT_EQ(Exchange({.unpack = false}, answer).body, Deflate(text));
}

TEST(Http, OpensNoLocalFiles)
{
    EXPECT_FALSE(SendBlocking(HttpRequest::Get("file:///etc/passwd")).Succeeded());
    // A redirect must not reach what a direct request may not.
    EXPECT_FALSE(Exchange({}, "HTTP/1.1 302 Moved\r\nLocation: file:///etc/passwd\r\n\r\n").Succeeded());
}

TEST(Http, ASilentServerHoldsTimeUntilTheCallIsCancelledDestroyedOrOverdue)
{
    const RawSocket listener = RawSocket::Listen();
    HttpRequest request = HttpRequest::Get(Url(listener.Port()));
    // An hour, so that in the first two cases the time limit cannot be what ends the call.
    request.timeoutSeconds = 3600;
    const WebPace pace;

    Cancellation cancellation;
    auto blocking = std::async(std::launch::async, [&] { return SendBlocking(request, &cancellation); });
    // Once the connection is accepted, the call is surely under way and must hold the time.
    const RawSocket peer = listener.Accept();
    EXPECT_EQ(pace.WantedPace(), Pace::Hold);
    cancellation.Cancel();
    EXPECT_EQ(blocking.get().error, "Cancelled");
    EXPECT_EQ(pace.WantedPace(), Pace::Free);

    {
        // Leaving this block destroys the request while it still waits, which must end it and free
        // the time again.
        const WebRequest background(request);
        EXPECT_EQ(pace.WantedPace(), Pace::Hold);
        EXPECT_THROW(background.Response(), std::logic_error);
    }
    EXPECT_EQ(pace.WantedPace(), Pace::Free);

    request.timeoutSeconds = 0.05f;
    EXPECT_THAT(SendBlocking(request).error, HasSubstr("Timeout"));
}

TEST(SecureWeb, BothClientsRefuseAnUnknownCertificate)
{
    const RawSocket listener = RawSocket::Listen();
    auto response =
        std::async(std::launch::async, [&] { return SendBlocking(HttpRequest::Get(Url(listener.Port(), "https"))); });
    OfferSelfSignedCertificate(listener);
    EXPECT_THAT(response.get().error, HasSubstr("certificate"));

    SocketProbe socket(Url(listener.Port(), "wss"));
    // The probe connects in the background, so this thread is free to play the server.
    OfferSelfSignedCertificate(listener);
    EXPECT_THAT(socket.Next(), AllOf(StartsWith("error: "), HasSubstr("certificate")));
}

TEST_F(Echo, ASocketDeliversInOrderWhatWasSentEvenBeforeItOpened)
{
    SocketProbe socket(Url(listener.Port(), "ws") + "session");
    // Sent before the socket is known to be open, so the client has to keep both and send them in
    // order afterwards.
    socket.client.SendText("one");
    socket.client.SendBinary("two");
    for (const char* event : {"open", "one", "two"})
        EXPECT_EQ(socket.Next(), event);
    EXPECT_EQ(socket.client.GetState(), WebSocketClient::State::Open);

    // The handler closes the connection on this word, so the close comes from the server.
    socket.client.SendText("bye");
    EXPECT_EQ(socket.Next(), "closed");
    EXPECT_EQ(socket.client.GetState(), WebSocketClient::State::Closed);
}

TEST(WebSocket, ReportsAFailedConnectAndCanBeClosedWhileItHangs)
{
    EXPECT_THROW(SocketProbe("ftp://localhost"), std::invalid_argument);

    // Nothing is expected to listen on port 1; a failed connect gives an error first and then
    // "closed".
    SocketProbe refused(Url(1, "ws"));
    EXPECT_THAT(refused.Next(), StartsWith("error: "));
    EXPECT_EQ(refused.Next(), "closed");

    const RawSocket listener = RawSocket::Listen();
    SocketProbe hanging(Url(listener.Port(), "ws"));
    // The connection is accepted but the handshake stays unanswered, which keeps the client
    // connecting. Closing it then gives "closed" without an error.
    const RawSocket peer = listener.Accept();
    EXPECT_EQ(hanging.client.GetState(), WebSocketClient::State::Connecting);
    hanging.client.Close();
    EXPECT_EQ(hanging.Next(), "closed");
}

TEST(NameLookup, FindsThisMachineAndGivesUpWhenCancelled)
{
    EXPECT_THAT(LookUpHost("localhost"), Contains("127.0.0.1"));
    EXPECT_THAT(LookUpHost(""), IsEmpty());

    Cancellation cancellation;
    // Cancelled beforehand, so even a name that can be found gives nothing.
    cancellation.Cancel();
    EXPECT_THAT(LookUpHost("localhost", &cancellation), IsEmpty());
}
