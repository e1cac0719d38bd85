#pragma once

#include "platform/scene/event.h"

#include <any>
#include <string>

enum class MenuType {
    Shop = 0,
    Modification = 1,
    Bank = 2,
    Settings = 3,
    Chests = 4,
    VipInfo = 5,
    Pause = 6,
    Stats = 8,
    DailyMissions = 9,
    Craft = 10,
    CraftShop = 11,
    ExitBattle = 12,
    QuickBattle = 13,
    ModeSelect = 14,
    Friends = 15,
    SelectRoom = 16,
    CreateRoom = 17,
    OfferPackDetails = 18,
    InfoPanel = 19,
    OffersPanel = 20,
    BattleRoyaleCraft = 21,
    TaskPanel = 22,
    GetPrize = 23,
    BattleRoyaleStart = 24,
    VipDetails = 25,
    VipUp = 26,
    PreviewObjectWindow = 27,
    PromoCode = 28,
    SelectMissionAdventure = 29,
    Chat = 30,
    Question = 31,
    StickerPanel = 32,
    AdsReminder = 33,
    BoosterOfQuazzle = 34,
    Offerwall = 35,
    QuestionBuy = 36,
    Congratulation = 37,
    BuyBuildInGameModules = 38,
    RoyaleChest = 39,
    AdvProposition = 40,
};

/// What is fixed about a kind of menu.
struct MenuData {
    static constexpr std::string_view DEFAULT_PATH = "UI/Menu/";

    static const MenuData& Of(MenuType type);
    static std::string GetDefaultPath(MenuType type);

    std::string_view PrefabName;
    bool AlwaysOnScene = false; ///< Hidden, not destroyed, when it closes.
};

/// The arguments of one opening of a menu: `MenuParams::Of(PrizeType::GEM, 5)`.
struct MenuParams {
    /// Every kind of text is stored as std::string.
    template <class... Values>
    static MenuParams Of(Values... values)
    {
        return {{Stored(std::move(values))...}};
    }

    /// The position exists and holds exactly that type.
    template <class T>
    bool Has(std::size_t position) const
    {
        return position < Parameters.size() && std::any_cast<T>(&Parameters[position]);
    }

    template <class T>
    T Get(std::size_t position, T fallback = {}) const
    {
        return Has<T>(position) ? std::any_cast<T>(Parameters[position]) : fallback;
    }

    std::vector<std::any> Parameters;
    Callback<> OnShow; ///< Runs before the panel's own OnShow.
    Callback<> OnHide; ///< Runs before the panel's own OnHide.

private:
    template <class T>
    static std::any Stored(T value)
    {
        if constexpr (std::is_convertible_v<T, std::string_view>)
            return std::string(value);
        else
            return value;
    }
};

/// How any part of the game opens and closes menus; the scene's menu controller listens.
namespace MenuEvents {

extern Event<MenuType, const MenuParams&, const std::string&> OnOpenMenu; ///< With the template's path.
extern Event<MenuType> OnCloseMenu;

/// Without a path, the menu's usual template is used.
void OpenMenuEvent(MenuType type, const MenuParams& params = {}, const std::string& path = {});
void CloseMenuEvent(MenuType type);

} // namespace MenuEvents
