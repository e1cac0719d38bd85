/*
 * Carries data between the game and the web page around it. Calls to the page name a page function
 * and pass at most one string, built as JSON where there are several values. In the other
 * direction RecvParams stores the viewer's id and asks for that profile, and OnGetPlayer files the
 * answer under its id. The advert part keeps one pending callback and the frozen game's settings
 * at file scope, where the static completions can reach them.
 */
#include "game/services/portal/page_bridges.h"

#include "game/core/events.h"
#include "game/data_layer/enumerations.h"
#include "game/data_layer/transport_settings.h"
#include "platform/audio/sound.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/sdk/page_bridge.h"
#include "platform/storage/preferences.h"

// The record lives in a System held by the World, and the optional marks whether the preferences
// have been read. If a change event causes the first use, both values are read first and the
// changed one is then overwritten.
TolvanePlayerAPI::PlayerData& TolvanePlayerAPI::Player()
{
    struct Held final : System {
        std::optional<PlayerData> player;
    };
    std::optional<PlayerData>& player = World::Use<Held>().player;
    if (!player)
        player = PlayerData{Preferences::GetString("myName"), Preferences::GetInt("Level", 1)};
    return *player;
}

void TolvanePlayerAPI::OnEnable()
{
    // The edition is asked at each change, since it is not known yet when the start scene is made.
    Events::onNameChanged.Subscribe(this, [](const std::string& name) {
        Player().Name = name;
        SendPlayerDataToTolvane();
    });
    Events::onNewLevel.Subscribe(this, [](int level) {
        Player().Level = level;
        SendPlayerDataToTolvane();
    });
}

void TolvanePlayerAPI::OnDisable()
{
    Events::onNameChanged.Unsubscribe(this);
    Events::onNewLevel.Unsubscribe(this);
}

void TolvanePlayerAPI::SendPlayerDataToTolvane()
{
    // The handlers update Player() before they call this, so the record stays current even in
    // editions where nothing is sent.
    if (Transport::Settings::MyStore() != Tessarin::Common::Store::TolvaneGamesWeb)
        return;
    const PlayerData& player = Player();
    // An empty name is sent as a default Json value, not as an empty string.
    const Json record =
        Json::Object({{"Name", player.Name.empty() ? Json() : Json(player.Name)}, {"Level", player.Level}});
    PageBridge::Call("SendToTolvaneUpdatePlayer", record.ToCompactString());
}

std::string SocialData::FormatName() const
{
    const std::string name = FirstName + " " + LastName;
    // A name of exactly 20 characters stays whole. One of 21 is cut to 17 and gets three dots,
    // which makes 20 again.
    return CharacterCount(name) > 20 ? Substring(name, 0, 17) + "..." : name;
}

void SocialManager::PostToWall(const std::string& text) { PageBridge::Call("PostToWall", text); }

void SocialManager::InviteFriends() { PageBridge::Call("ShowInvite"); }

void SocialManager::Order() { PageBridge::Call("small_coins"); }

void SocialManager::OnStart() { PageBridge::Call("GetParams"); }

void GameState::Describe(Fields& fields)
{
    fields.Add("FirstName", FirstName);
    fields.Action("Invite", &GameState::Invite);
}

void Orders::OnStart()
{
    const Ref<SocialManager> social = SocialManager::Instance();
    if (!social || !social->SocialData.contains(social->UserId))
        Log::Info("Orders: the viewer's profile has not come yet");
}

void SocialManager::GetUserInfo(const std::string& viewerId) const
{
    if (!SocialData.contains(viewerId))
        PageBridge::Call("GetProfile", viewerId);
}

void SocialManager::RecvParams(std::string_view address)
{
    const std::vector<std::string> parts = Split(address, '?');
    if (parts.size() < 2)
        return;
    Protocol = address.starts_with("https") ? "https" : "http";
    // For "viewer_id=42&auth_key=k" this sets UserId to "42" and AuthKey to "k". A parameter
    // without "=" splits into fewer than two parts and is passed over.
    for (const std::string& parameter : Split(parts[1], '&')) {
        const std::vector<std::string> pair = Split(parameter, '=');
        if (pair.size() >= 2 && pair[0] == "viewer_id")
            UserId = pair[1];
        else if (pair.size() >= 2 && pair[0] == "auth_key")
            AuthKey = pair[1];
    }
    // Asked only after the loop, because viewer_id may stand anywhere among the parameters.
    GetUserInfo(UserId);
    IsLoaded = true;
}

void SocialManager::OnGetPlayer(std::string_view profile)
{
    const std::vector<std::string> pieces = SplitNonEmpty(profile, ',');
    if (pieces.size() < 4)
        return;
    // This is the profile received last, which need not be the viewer's own; that id is in UserId.
    // A second profile with the same id replaces the first.
    PlayerVKId = pieces[0];
    SocialData[PlayerVKId] = {pieces[0], pieces[1], pieces[2], pieces[3]};
}

std::string OdnoklassnikiWebplayerAPI::StringDictionaryToJSON(
    const std::vector<std::pair<std::string, std::string>>& parameters)
{
    Json object = Json::Object();
    for (const auto& [key, value] : parameters)
        object.Set(key, value);
    return object.ToCompactString();
}

namespace Scripts::Advertising {
namespace {

struct GameSettings {
    float timeScale, volume;
};

// Filled only while the game is frozen, so it also serves as the frozen flag.
std::optional<GameSettings> saved;
Callback<> curAdsCallback;
bool isSkippable = false;

} // namespace

void ZelmManager::SaveGameSettings()
{
    // A second call would store the zeros set below, and the restore would then leave the game
    // stopped and silent.
    if (saved)
        return;
    saved = {Time::Scale(), Sound::Volume()};
    Time::SetScale(0);
    Sound::SetVolume(0);
}

void ZelmManager::SetGameSettings()
{
    // Taking the value out makes a repeated restore harmless: it finds nothing and leaves later
    // changes of scale and volume alone.
    if (const std::optional<GameSettings> settings = std::exchange(saved, {})) {
        Time::SetScale(settings->timeScale);
        Sound::SetVolume(settings->volume);
    }
}

void ZelmManager::RewardedBreakComplete(bool withReward)
{
    SetGameSettings();
    Log::Info("ZelmManager: Полная реклама просмотрена");
    // The callback is taken out before it runs, so a new advert requested from inside it can store
    // its own without losing it here.
    const Callback<> callback = std::exchange(curAdsCallback, {});
    // After Show the callback needs the reward; after ShowSkipped it runs either way.
    if (withReward || isSkippable)
        callback();
}

void ZelmManager::CommercialBreakComplete()
{
    SetGameSettings();
    Log::Info("ZelmManager: Пропускаемая реклама просмотрена");
    std::exchange(curAdsCallback, {})();
}

void ZelmManager::Show(Callback<> successCallback, Callback<>)
{
    curAdsCallback = successCallback;
    isSkippable = false;
    Log::Info("ZelmManager: Служба {} запросила показ рекламы", ServiceName());
}

void ZelmManager::ShowSkipped(Callback<> callback)
{
    // With a count of 2, the first two calls store their callback and wait for a completion, and
    // the third runs its callback at once.
    if (SkippableAdsAllowToSkip <= 0)
        return callback();
    --SkippableAdsAllowToSkip;
    curAdsCallback = callback;
    isSkippable = true;
    Log::Info("ZelmManager: Служба {}запросила показ пропускаемой рекламы", ServiceName());
}

} // namespace Scripts::Advertising
