#pragma once

#include "platform/base/math.h"
#include "platform/scene/event.h"

#include <memory>
#include <string>

struct RoomPlayer;
class NetProperties;
struct Price;
struct VirtualPlayer;
using RoomPlayerPtr = std::shared_ptr<const RoomPlayer>;

/// The hub through which loosely coupled parts of the game tell each other what happened.
///
///     Events::OnMatchCompleted.Subscribe(this, &Hud::Hide);
///     Events::MatchCompleted();
namespace Events {

// The match.
extern Event<> OnMatchStarted;
extern Event<> OnMatchCompleted;
extern Event<> OnMatchAbandoned; ///< The player left; the mode state is already reset.
extern Event<> OnBattleRoyalEnd;
extern Event<> onReplay; ///< A VIP respawn was bought. Raised directly.
void MatchStarted();
void MatchCompleted();
void MatchAbandoned();
void BattleRoyalEnd();

// The room.
extern Event<const RoomPlayerPtr&> onPlayerConnected;
extern Event<const RoomPlayerPtr&> onPlayerDisonnected;
extern Event<const RoomPlayerPtr&, const NetProperties&> onPlayerPropertiesChange; ///< With only the changed entries.
extern Event<> OnCustomRoomPropertiesChanged;
extern Event<> onMyPlayerDisconnected;
void OnPlayerConnected(const RoomPlayerPtr& player);
void OnPlayerDisonnected(const RoomPlayerPtr& player);
void OnPlayerPropertiesChange(const RoomPlayerPtr& player, const NetProperties& changed);
void CustomRoomPropertiesChange();
void OnMyPlayerDisconnected();

// The local player.
extern Event<> onMyPlayerDeath;
extern Event<> onMyPlayerDeathDelayed; ///< The death timer ran out.
extern Event<float> onMyPlayerDamaged; ///< Raised directly, with the damage.
extern Event<> onHealthChanged; ///< Raised by GlobalVariables.
extern Event<> onArmorChanged; ///< Raised by GlobalVariables.
extern Event<> onPickupHealth;
extern Event<> onPickupArmor;
extern Event<int> changeTeamColor;
void OnMyPlayerDeath();
void OnMyPlayerDeathDelayed();
void OnPickupHealth();
void OnPickupArmor();
void ChangeTeamColor(int team);

// Combat.
using Participant = std::shared_ptr<VirtualPlayer>;
extern Event<const Participant&, const Participant&, const std::string&> OnPlayerKill;
extern Event<const Participant&> OnBotDie;
extern Event<> botsRefreshTargets;
extern Event<Vec3, float, bool> onAddHitLabel;
extern Event<const std::string&> onWeaponChanged;
extern Event<const std::string&> onWeaponAmmoChanged;
extern Event<bool> onScopeActivate;
void PlayerKill(const Participant& killer, const Participant& victim, const std::string& weapon);
void BotDie(const Participant& bot);
void BotsRefreshTargets();
void AddHitLabel(Vec3 position, float damage, bool headShot);
void OnWeaponChanged(const std::string& weapon);
void OnWeaponAmmoChanged(const std::string& weapon);
void OnScopeActivated(bool on);

// Shop and progress.
extern Event<> onUpdateCraftInfo;
extern Event<> onResetShopCharacter;
extern Event<> onShopCurrentItemUpdate;
extern Event<const std::string&> onItemChanged;
extern Event<const Price&> onCurrencyChange;
extern Event<> OnRefreshCurrency;
extern Event<const std::string&> onPurchaseStart;
extern Event<const std::string&> onPurchaseEnd; ///< After a success and a failure alike.
extern Event<> onVipStatusUpdated;
extern Event<int> onNewLevel;
extern Event<const std::string&> onNameChanged;
void UpdateCraftInfo();
void OnResetShopCharacter();
void ShopCurrentItemUpdate();
void OnItemChanged(const std::string& item);
void ChangeCurrencyEvent(const Price& change);
void RefreshCurrency();
void OnPurchaseStart(const std::string& productId);
void OnPurchaseEnd(const std::string& productId);
void VipStatusUpdate();
void OnNewLevel(int level);
void OnNameChanged(const std::string& nickname);

// The interface.
extern Event<> onChangeControl;
extern Event<> cancelButton;
void OnChangeControl();
void CancelButton();

// The start.
extern Event<> OnConfigLoaded;
extern Event<> GDEDownloaded;
extern Event<> waitServerTime;
void ConfigLoaded();
void OnGDEDownloaded();
void ServerTimeReceived();

/// Named commands such as "Finish" and "Replay". A receiver compares exactly and ignores what it does not know.
extern Event<const std::string&> broadcastString;
void BroadcastString(const std::string& command);

} // namespace Events
