/*
 * Maps each kind of menu to its template and carries requests to open or close one to whoever
 * subscribed. The table supplies the default path when a request names none; nothing here creates
 * or shows a menu.
 */
#include "game/ui/menus/menu_events.h"

#include <map>

const MenuData& MenuData::Of(MenuType type)
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. A row with one value leaves AlwaysOnScene false; only Settings sets it.
    static const std::map<MenuType, MenuData> MENU_PARAMETERS = {
        {MenuType::Shop, {"ShopPlayer"}},
        {MenuType::Modification, {"Panel_Upgrade"}},
        {MenuType::Bank, {"Panel_Bank"}},
        {MenuType::Settings, {"Panel_Options", true}},
        {MenuType::Chests, {"Panel_Chests"}},
        {MenuType::VipInfo, {"VipInfo"}},
        {MenuType::Pause, {"Panel_Pause"}},
        {MenuType::Stats, {"Panel_Stats"}},
        {MenuType::DailyMissions, {"Panel_Missions"}},
        {MenuType::Craft, {"Panel_Craft"}},
        {MenuType::CraftShop, {"Panel_Craft_Shop"}},
        {MenuType::ExitBattle, {"Panel_Exit_Battle"}},
        {MenuType::QuickBattle, {"Panel_Quick_Battle"}},
        {MenuType::ModeSelect, {"Panel_Mode_Select"}},
        {MenuType::Friends, {"Panel_Friends"}},
        {MenuType::SelectRoom, {"Panel_SelectRoom"}},
        {MenuType::CreateRoom, {"Panel_CreateRoom"}},
        {MenuType::OfferPackDetails, {"Panel_OfferPack"}},
        {MenuType::InfoPanel, {"PanelInfo"}},
        {MenuType::OffersPanel, {"Panel_Offers"}},
        {MenuType::BattleRoyaleCraft, {"Panel_BattleRoyaleCraft"}},
        {MenuType::TaskPanel, {"Panel_Task"}},
        {MenuType::GetPrize, {"Panel_GetPrize"}},
        {MenuType::BattleRoyaleStart, {"Panel_BattleRoyaleStart"}},
        {MenuType::VipDetails, {"Panel_VipDetails"}},
        {MenuType::VipUp, {"Panel_VipUp"}},
        {MenuType::PreviewObjectWindow, {"PreviewObjectWindow"}},
        {MenuType::PromoCode, {"Panel_PromoCode"}},
        {MenuType::SelectMissionAdventure, {"SelectMissionPanel"}},
        {MenuType::Chat, {"Panel_Chat"}},
        {MenuType::Question, {"Panel_Question"}},
        {MenuType::StickerPanel, {"StickerPanel"}},
        {MenuType::AdsReminder, {"Panel_AdsReminder"}},
        {MenuType::BoosterOfQuazzle, {"Panel_Booster"}},
        {MenuType::Offerwall, {"Panel_Offerwall"}},
        {MenuType::QuestionBuy, {"Panel_QuestionBuy"}},
        {MenuType::Congratulation, {"Panel_Congrats"}},
        {MenuType::BuyBuildInGameModules, {"Panel_BuyBuildInGameModules"}},
        {MenuType::RoyaleChest, {"Panel_RoyaleChest"}},
        {MenuType::AdvProposition, {"AdvPropositionPanel"}},
    };
    // `at` throws std::out_of_range for a type without a row, so a new MenuType needs a row above
    // before it is used.
    return MENU_PARAMETERS.at(type);
}

// Shop gives "UI/Menu/ShopPlayer".
std::string MenuData::GetDefaultPath(MenuType type) { return std::string(DEFAULT_PATH).append(Of(type).PrefabName); }

namespace MenuEvents {

Event<MenuType, const MenuParams&, const std::string&> OnOpenMenu;
Event<MenuType> OnCloseMenu;

void OpenMenuEvent(MenuType type, const MenuParams& params, const std::string& path)
{
    // The path handed on is a temporary that lives until Raise returns; a listener that needs it
    // later must copy it. A given path is passed on unchanged, without the "UI/Menu/" prefix.
    OnOpenMenu.Raise(type, params, path.empty() ? MenuData::GetDefaultPath(type) : path);
}

// Carries only the type, so a listener has to find the menu itself.
void CloseMenuEvent(MenuType type) { OnCloseMenu.Raise(type); }

} // namespace MenuEvents
