#pragma once

#include "game/ui/menus/menu_base.h"

/// The offer wall, which pays gems for offers done. Off unless the setting "offerWall" is on; its connect key is the
/// setting "offerWallKey", a secret that is never logged.
class TapjoyOfferwall final : public Component {
public:
    static constexpr char PLACEMENT_OFFERWALL[] = "Offerwall";
    static constexpr char CURRENCY[] = "Gems";
    /// The connect key: a secret of the deployment, so a setting, and never logged.
    static std::string SDK_KEY();

    void OnCreate() override;
    void OnDestroy() override;

    /// Connects, unless that has been done.
    static void Init();
    static bool IsAvailable();
    /// Opens the wall, under the loading overlay until it shows.
    static void RequestOfferwall();

private:
    void OnConnectSuccess();
    void OnRequestSuccess(const std::string& placement);
    void OnActionRequest(int request);
    void OnEarnedCurrency(const std::string& currency, int amount);
};

/// The garage's button for the offer walls, shown while one is available.
class OfferwallWidget final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    void CheckOfferwalls();
    void OnClickButton();

private:
    bool tapjoyAvailable = false;
    bool otherAvailable = false; ///< A second wall, which no edition has.
};

/// A choice of two offer walls.
class OfferwallPanel final : public PlainMenu<MenuType::Offerwall> {
public:
    void Describe(Fields& fields) override;
    void OnClickOffer1() {}
    void OnClickOffer2() { TapjoyOfferwall::RequestOfferwall(); }
};
