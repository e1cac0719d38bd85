#pragma once

#include "game/services/adverts/advertising_viewer.h"

#include <map>

/// Tells the portal's page the player's name and level. Silent in every other store edition.
class TolvanePlayerAPI final : public Component {
public:
    struct PlayerData {
        std::string Name;
        int Level = 1;
    };

    /// Read from the preferences at the first use, and afterwards following the changes only.
    static PlayerData& Player();
    static void SendPlayerDataToTolvane();

    void OnEnable() override;
    void OnDisable() override;
};

/// A profile of a social network.
struct SocialData {
    /// At most 20 characters.
    std::string FormatName() const;

    std::string ViewerId, FirstName, LastName, Photo;
};

/// Talks to the page of a social network.
class SocialManager final : public DesignPatterns::PersistentSingleton<SocialManager> {
public:
    static void PostToWall(const std::string& text);
    static void InviteFriends();
    static void Order();

    void OnStart() override;
    /// Asks the page for the profile, unless it is known.
    void GetUserInfo(const std::string& viewerId) const;
    /// From the page: its address. One without parameters is ignored.
    void RecvParams(std::string_view address);
    /// From the page: "id,first name,last name,photo". A shorter one is ignored.
    void OnGetPlayer(std::string_view profile);

    bool IsLoaded = false;
    std::string UserId, Protocol, PlayerVKId;
    std::string AuthKey; ///< A secret: never log it.
    std::map<std::string, ::SocialData> SocialData;
};

/// A button of the social network's page that invites friends.
class GameState final : public Component {
public:
    void Describe(Fields& fields) override;
    void Invite() { SocialManager::InviteFriends(); }

    std::string FirstName; ///< Unused.
};

/// A button of the social network's page that orders coins.
class Orders final : public Component {
public:
    void Describe(Fields& fields) override { fields.Action("TestOrder", &Orders::TestOrder); }
    /// Looks for the viewer's own profile, which may not have come yet.
    void OnStart() override;
    void TestOrder() { SocialManager::Order(); }
};

namespace OdnoklassnikiWebplayerAPI {

std::string StringDictionaryToJSON(const std::vector<std::pair<std::string, std::string>>& parameters);

} // namespace OdnoklassnikiWebplayerAPI

namespace Scripts::Advertising {

/// The web portal's adverts. It never reports ready; the page ends an advert through the two completions.
class ZelmManager final : public AdsManager {
public:
    /// Freezes and mutes the game until `SetGameSettings`. The stored volume is left alone.
    static void SaveGameSettings();
    static void SetGameSettings();
    static void RewardedBreakComplete(bool withReward);
    static void CommercialBreakComplete();

    void Describe(Fields& fields) override { fields.Add("SkippableAdsAllowToSkip", SkippableAdsAllowToSkip); }
    std::string ServiceName() const override { return "Zelm"; }
    bool IsSupportAndReady(AdTypes) const override { return false; }
    void Init(Callback<>) override {}
    void Show(Callback<> successCallback, Callback<> failCallback) override;
    void ShowSkipped(Callback<> callback) override;

    int SkippableAdsAllowToSkip = 0; ///< How many skippable requests may still ask the portal.
};

} // namespace Scripts::Advertising
