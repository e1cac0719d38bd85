/*
 * Shows a dead player who killed them and with what, and counts down to the respawn. The countdown
 * ends in a "Replay" broadcast, which a change of VIP status or a watched advert can bring
 * forward. The remaining seconds live in _timeLeft, so that an advert can interrupt the countdown
 * and a new one can take it up. Hiding the panel is part of every cancellation, since it also
 * drops the VIP subscription.
 */
#include "game/match/panels/respawn_panel.h"

#include "game/character/armor/armor_on_player.h"
#include "game/character/bots/bot_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/util/interface_helpers.h"
#include "game/match/base_match_controller.h"
#include "game/player_data/items/user_weapons.h"
#include "game/rewards/prize_manager.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/adverts/advertising_viewer.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace {

// The order must match WornSets and the widgets in SetFields, which are all walked by the same
// index. The words are also field names in a bot's data and prefixes of the armour keys.
constexpr const char* armorSlots[] = {"Head", "Body", "Arms", "Legs"};

/// The widget's first child stands in for a missing picture.
void SetTexture(Ref<TextureWidget> widget, std::shared_ptr<Texture> texture)
{
    // This test has to come before the move below, which leaves `texture` empty.
    if (const Ref<SceneObject> placeholder = widget->Object().Child(0))
        placeholder->SetActive(!texture);
    widget->SetTexture(std::move(texture));
}

} // namespace

void RespawnEquipInfoPanel::Describe(Fields& fields)
{
    fields.Add("gunLabel", _textGunLabel);
    fields.Add("armorLabel", _textArmorLabel);
    fields.Add("head", _headTextures);
    fields.Add("body", _bodyTextures);
    fields.Add("arms", _armTextures);
    fields.Add("legs", _legTextures);
    fields.Add("gun", _bigGunTextures);
    fields.Add("armorBlock", ArmorBlock);
}

void RespawnEquipInfoPanel::SetUpBot(Ref<BotController> botController)
{
    WornSets sets;
    for (std::size_t slot = 0; slot < sets.size(); ++slot)
        sets[slot] = PropManager::GDEGetString(botController->botKey, armorSlots[slot]);
    SetFields(botController->weapon, sets);
}

void RespawnEquipInfoPanel::SetUpPlayer(Ref<PlayerManager_2> playerManager)
{
    if (!playerManager->currWeapon)
        return;
    const ArmorSet worn = playerManager->myArmor() ? playerManager->myArmor()->CurSet : ArmorSet();
    SetFields(playerManager->currWeapon->Name(), {worn.setHead, worn.setBody, worn.setArms, worn.setLegs});
}

// A change of language rewrites both lines from the stored power and armour points, without
// needing the killer again.
void RespawnEquipInfoPanel::OnCreate() { Texts::Changed().Subscribe(this, &RespawnEquipInfoPanel::ShowWords); }

// A piece's key joins slot and set, as in "Head_None". A key missing from the game data adds no
// points and shows the placeholder. Pieces worth 10, 20 and 5 with one slot empty give 35, and a
// total of 0 hides the armour block. Both numbers must be ready before ShowWords.
void RespawnEquipInfoPanel::SetFields(const std::string& weaponName, const WornSets& sets)
{
    const Ref<TextureWidget> widgets[] = {_headTextures, _bodyTextures, _armTextures, _legTextures};
    armorPoints = 0;
    for (std::size_t slot = 0; slot < sets.size(); ++slot) {
        const std::string piece = armorSlots[slot] + ("_" + sets[slot]);
        const bool isWorn = PropManager::GDEHasKey(piece);
        armorPoints += isWorn ? PropManager::GDEGetProperty(piece, "AP", 0) : 0;
        SetTexture(widgets[slot], isWorn ? PrizeManager::GetTexture(PrizeType::ARMOR, piece) : nullptr);
    }
    SetTexture(_bigGunTextures, PrizeManager::GetTexture(PrizeType::GUN, weaponName));
    power = UserWeapon::GetDamagePerSecondForShop(weaponName, 0, 1);
    ShowWords();
    ArmorBlock->SetActive(armorPoints != 0);
    Object().SetActive(true);
}

void RespawnEquipInfoPanel::ShowWords()
{
    _textGunLabel->SetText(Texts::Get("Power") + " " + ToText(power));
    _textArmorLabel->SetText(Texts::Get("0587") + " " + ToText(armorPoints));
}

void RespawnPanel::Describe(Fields& fields)
{
    fields.Add("timer", _timer);
    fields.Add("nickName", _nickName);
    fields.Add("panelEquip", _panelEquip);
    fields.Add("quickRespawnBlock", quickRespawnBlock);
    fields.Action("ShowAdForQuickRespawn", &RespawnPanel::ShowAdForQuickRespawn);
    fields.Action("OnNextPlayerClick", &RespawnPanel::OnNextPlayerClick);
}

// The offer is hidden without a match or once its advert has been viewed, which RespawnAfterAdvert
// records in the match controller.
void RespawnPanel::OnStart()
{
    const Ref<BaseMatchController> match = BattleController::GetController();
    quickRespawnBlock->SetActive(match && !match->AdvertisementViewed());
}

void RespawnPanel::OnDisable() { Events::onVipStatusUpdated.Unsubscribe(this); }

// Cancelling first clears any earlier countdown. The subscription must come after it, because
// hiding the panel unsubscribes. A player who is already a real VIP does not subscribe, so a
// status update cannot cut their wait short.
void RespawnPanel::StartRespawn(int delay)
{
    CancelRespawn();
    Object().SetActive(true);
    if (!VipSystem::VipController::Instance().IsRealVip())
        Events::onVipStatusUpdated.Subscribe(this, &RespawnPanel::HideAndRespown);
    Run(CountDown(delay));
}

// 125 seconds read as 02:05. With a delay of 0 or less the loop is skipped and the respawn follows
// at once.
Routine RespawnPanel::CountDown(int seconds)
{
    for (_timeLeft = seconds; _timeLeft > 0; --_timeLeft) {
        _timer->SetText(FormatText("{0:00}:{1:00}", _timeLeft / 60 % 60, _timeLeft % 60));
        co_await Seconds(1);
    }
    HideAndRespown();
}

void RespawnPanel::HideAndRespown()
{
    CancelRespawn();
    Events::BroadcastString("Replay");
}

void RespawnPanel::CancelRespawn()
{
    CancelAllCalls();
    Object().SetActive(false);
}

void RespawnPanel::ShowAdForQuickRespawn()
{
    using namespace Scripts::Advertising;
    // Stops the visible countdown but keeps _timeLeft. It must run before the timer below is set
    // up, as it cancels all pending calls. With 8 seconds left, an advert abandoned after 5
    // resumes at about 3.
    CancelRespawn();
    // Unlike a routine, this runs on while the panel is hidden.
    CallEvery(1, 1, [this] { _timeLeft = std::max(_timeLeft - 1, 0); });
    const Callback<> resume{this, &RespawnPanel::ResumeAfterAdvert};
    AdvertisingViewer::Singleton()->PrepareToShow(
        AdViewCategory::FAST_RESPAWN, {this, &RespawnPanel::RespawnAfterAdvert}, resume, resume);
}

void RespawnPanel::RespawnAfterAdvert()
{
    Log::Info("The quick respawn's advert was shown");
    // The battle may have ended during the advert, and then nothing is recorded or respawned.
    if (!BattleController::IsBattleActive())
        return;
    BattleController::GetController()->SetAdvertisementViewed(true);
    quickRespawnBlock->SetActive(false);
    if (GlobalVariables::isDead)
        HideAndRespown();
}

void RespawnPanel::ResumeAfterAdvert()
{
    Log::Info("The quick respawn's advert was not watched");
    if (BattleController::IsBattleActive() && GlobalVariables::isDead)
        StartRespawn(_timeLeft);
}

void RespawnPanel::OnNextPlayerClick() { Events::BroadcastString("NextPlayerKillerCam"); }

// Bots are tried first, and a random value from 0 to 4 gives one a VIP nickname. A character is
// matched to a participant by its owner's number. If the killer is absent or matches nobody, the
// equipment is hidden until SetFields shows it again.
void RespawnPanel::SetUpKillerEquip(Ref<SceneObject> killer)
{
    constexpr int botVipPercent = 5, botVipLevel = 8;
    if (const Ref<BotController> bot = killer ? killer->Get<BotController>() : nullptr) {
        PropManager::SetVipNickname(_nickName, bot->nick, Random::Range(0, 100) < botVipPercent ? botVipLevel : 0);
        return _panelEquip->SetUpBot(bot);
    }
    if (const Ref<PlayerManager_2> character = killer ? killer->Get<PlayerManager_2>() : nullptr) {
        for (const VirtualPlayerPtr& player : BattleController::GetPlayerList()) {
            if (player->Id == ToText(character->View()->OwnerNumber())) {
                PropManager::SetVipNickname(_nickName, player->Nickname, player->Vip);
                return _panelEquip->SetUpPlayer(character);
            }
        }
    }
    _panelEquip->Object().SetActive(false);
}
