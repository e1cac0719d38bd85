/*
 * Plays a publisher by queueing its answers with Later and running them in the Receive phase, so a
 * request returns before its callbacks run. Payments and rewarded adverts then wait for a Placard,
 * whose answer settles them. `unconsumed` is the shared state: Load fills it at construction, Pay
 * adds and Consume removes, and both undo their change when Save fails.
 */
#include "platform/sdk/local_publisher.h"

#include "platform/base/guid.h"
#include "platform/base/json.h"
#include "platform/base/settings.h"
#include "platform/sdk/device.h"
#include "platform/sdk/placard.h"
#include "platform/storage/profile_files.h"
#include "platform/storage/texts.h"

namespace {

constexpr std::string_view fileName = "publisher.json";

} // namespace

PublisherSdk& PublisherSdk::Instance() { return World::Use<LocalPublisher>(); }

LocalPublisher::LocalPublisher() : adsEnabled(AppSettings::GetBool("adverts"))
{
    faults.holdConsume = AppSettings::GetBool("publisherHoldsConsume");
    Load();
}

void LocalPublisher::Load()
{
    // The device's id is asked for only when the record names no user, so an unreadable one does
    // not trouble an account already recorded.
    const Json stored = Json::ParseOrNull(ProfileFiles::Read(fileName).value_or(""));
    // Without a record the account follows from the device, so that losing this file does not lose the account.
    user.userId = stored.Has("userId") ? stored["userId"].AsText() : "local-" + Device::UniqueId();
    user.userName = stored["userName"].AsText();
    for (const Json& purchase : stored["unconsumed"].Elements())
        unconsumed.push_back({.cpOrderId = purchase["order"].AsText(), .productId = purchase["product"].AsText()});
}

// Writes the whole record anew. On false the caller must take back its change to `unconsumed`, or
// memory would hold what the file does not.
bool LocalPublisher::Save() const
{
    Json purchases = Json::Array();
    for (const Purchase& purchase : unconsumed)
        purchases.Add(Json::Object({{"order", purchase.cpOrderId}, {"product", purchase.productId}}));
    const Json record = Json::Object({{"userId", user.userId}, {"userName", user.userName}, {"unconsumed", purchases}});
    try {
        ProfileFiles::Write(fileName, record.ToCompactString());
        return true;
    } catch (const std::runtime_error& fault) {
        Log::Error(fault.what());
        return false;
    }
}

void LocalPublisher::Later(std::function<void()> answer) { answers.push_back(std::move(answer)); }

void LocalPublisher::OnPhase(Phase phase)
{
    if (phase != Phase::Receive)
        return;
    // The queue is swapped out first, so a request made inside an answer waits for the next frame
    // instead of growing the list being walked.
    for (const std::function<void()>& answer : std::exchange(answers, {}))
        RunGuarded(nullptr, "an answer of the publisher", answer);
}

void LocalPublisher::Initialize(Callback<const User&> onSignedIn, Failure onFail)
{
    // The fault is read when the answer runs, so a test may still set it after the call.
    Later([=, this] { faults.signIn ? onFail("sign-in is unavailable") : onSignedIn(user); });
}

void LocalPublisher::PlayInterstitial()
{
    Later([] { Placard::Show("Sdk/Interstitial", {}, {}); });
}

void LocalPublisher::PlayRewarded(Callback<> onLoaded, Callback<> onComplete, Callback<> onClosedEarly)
{
    Later([=, this] {
        Placard::Show(
            "Sdk/RewardedAdvert", {}, {this, [=](bool watched) { watched ? onComplete() : onClosedEarly(); }});
        onLoaded();
    });
}

void LocalPublisher::QueryInventory(const std::string&, Callback<const std::vector<Purchase>&> onList, Failure onFail)
{
    Later([=, this] { faults.inventory ? onFail("the inventory is unavailable") : onList(std::vector(unconsumed)); });
}

void LocalPublisher::Pay(const Order& order, const std::string&, Callback<const PayResult&> onPaid, Failure onFail)
{
    const auto settle = [=, this](bool confirmed) {
        if (!confirmed)
            return onFail("cancelled");
        const std::string orderId = Guid::New().ToString();
        // The purchase is saved before `onPaid` runs, so if the program ends before the goods are
        // given, the next run finds it in the inventory.
        unconsumed.push_back({.cpOrderId = orderId, .productId = order.payId});
        if (Save())
            return onPaid({.productId = order.payId, .cpOrderId = orderId, .productName = order.productName});
        unconsumed.pop_back();
        onFail("the payment could not be recorded");
    };
    const std::string shown =
        order.price.empty() ? order.productName : Texts::Format("Sdk_PayProduct", order.productName, order.price);
    Later([=, this] { Placard::Show("Sdk/Payment", shown, {this, settle}); });
}

void LocalPublisher::Consume(
    const std::string& productId, const std::string& orderId, Callback<> onConsumed, Failure onFail)
{
    // Checked at the call, unlike the other faults, and neither callback will run for this
    // request.
    if (faults.holdConsume)
        return;
    Later([=, this] {
        const std::vector<Purchase> before = unconsumed;
        const auto matches = [&](const Purchase& each) {
            return each.cpOrderId == orderId && each.productId == productId;
        };
        // The order of the tests matters: a fault erases nothing, and Save runs only after a
        // match. With one matching purchase, the first Consume erases 1 and succeeds; a repeat
        // erases 0 and fails.
        if (!faults.consume && std::erase_if(unconsumed, matches) > 0 && Save())
            return onConsumed();
        unconsumed = before;
        onFail("the purchase could not be consumed");
    });
}

void LocalPublisher::Exit() { World::Current().RequestQuit(); }
