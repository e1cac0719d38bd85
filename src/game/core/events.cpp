/*
 * Defines the game's shared events and the functions that raise them. A receiver subscribes to the
 * event object, and a sender calls the matching function, which hands its arguments to Raise and
 * does nothing else, so neither has to know the other. The functions check and store nothing:
 * whatever state an event speaks of must be set by the sender. A few events, such as onReplay and
 * onHealthChanged, have no function and are raised on the object itself.
 */
#include "game/core/events.h"

namespace Events {

// C++ does not fix the order in which globals of different source files are constructed, so a
// global elsewhere should not subscribe from its constructor.
Event<> OnMatchStarted;
Event<> OnMatchCompleted;
Event<> OnMatchAbandoned;
Event<> OnBattleRoyalEnd;
Event<> onReplay;
Event<const RoomPlayerPtr&> onPlayerConnected;
Event<const RoomPlayerPtr&> onPlayerDisonnected;
// The arguments are references, so a handler that needs them after it returns should keep copies.
Event<const RoomPlayerPtr&, const NetProperties&> onPlayerPropertiesChange;
Event<> OnCustomRoomPropertiesChanged;
Event<> onMyPlayerDisconnected;
Event<> onMyPlayerDeath;
Event<> onMyPlayerDeathDelayed;
Event<float> onMyPlayerDamaged;
// SetPlayerHealth stores the new value before it raises this, so a handler can already read it
// from playerHealth(). Setting 50 over 50 raises nothing.
Event<> onHealthChanged;
Event<> onArmorChanged;
Event<> onPickupHealth;
Event<> onPickupArmor;
Event<int> changeTeamColor;
Event<const Participant&, const Participant&, const std::string&> OnPlayerKill;
Event<const Participant&> OnBotDie;
Event<> botsRefreshTargets;
Event<Vec3, float, bool> onAddHitLabel;
Event<const std::string&> onWeaponChanged;
Event<const std::string&> onWeaponAmmoChanged;
Event<bool> onScopeActivate;
Event<> onUpdateCraftInfo;
Event<> onResetShopCharacter;
Event<> onShopCurrentItemUpdate;
Event<const std::string&> onItemChanged;
Event<const Price&> onCurrencyChange;
Event<> OnRefreshCurrency;
Event<const std::string&> onPurchaseStart;
Event<const std::string&> onPurchaseEnd;
Event<> onVipStatusUpdated;
Event<int> onNewLevel;
Event<const std::string&> onNameChanged;
Event<> onChangeControl;
Event<> cancelButton;
Event<> OnConfigLoaded;
Event<> GDEDownloaded;
Event<> waitServerTime;
Event<const std::string&> broadcastString;

void MatchStarted() { OnMatchStarted.Raise(); }
void MatchCompleted() { OnMatchCompleted.Raise(); }
void MatchAbandoned() { OnMatchAbandoned.Raise(); }
void BattleRoyalEnd() { OnBattleRoyalEnd.Raise(); }
// A function and a variable in one namespace cannot share a name; here only the case of the first
// letter tells them apart.
void OnPlayerConnected(const RoomPlayerPtr& player) { onPlayerConnected.Raise(player); }
void OnPlayerDisonnected(const RoomPlayerPtr& player) { onPlayerDisonnected.Raise(player); }
void OnPlayerPropertiesChange(const RoomPlayerPtr& player, const NetProperties& changed)
{
    onPlayerPropertiesChange.Raise(player, changed);
}
void CustomRoomPropertiesChange() { OnCustomRoomPropertiesChanged.Raise(); }
void OnMyPlayerDisconnected() { onMyPlayerDisconnected.Raise(); }
void OnMyPlayerDeath() { onMyPlayerDeath.Raise(); }
// Nothing waits here: the caller runs the timer and calls this when it is over.
void OnMyPlayerDeathDelayed() { onMyPlayerDeathDelayed.Raise(); }
void OnPickupHealth() { onPickupHealth.Raise(); }
void OnPickupArmor() { onPickupArmor.Raise(); }
void ChangeTeamColor(int team) { changeTeamColor.Raise(team); }
// Killer and victim have the same type, so the compiler does not notice when they are swapped.
void PlayerKill(const Participant& killer, const Participant& victim, const std::string& weapon)
{
    OnPlayerKill.Raise(killer, victim, weapon);
}
void BotDie(const Participant& bot) { OnBotDie.Raise(bot); }
void BotsRefreshTargets() { botsRefreshTargets.Raise(); }
void AddHitLabel(Vec3 position, float damage, bool headShot) { onAddHitLabel.Raise(position, damage, headShot); }
void OnWeaponChanged(const std::string& weapon) { onWeaponChanged.Raise(weapon); }
void OnWeaponAmmoChanged(const std::string& weapon) { onWeaponAmmoChanged.Raise(weapon); }
void OnScopeActivated(bool on) { onScopeActivate.Raise(on); }
void UpdateCraftInfo() { onUpdateCraftInfo.Raise(); }
void OnResetShopCharacter() { onResetShopCharacter.Raise(); }
void ShopCurrentItemUpdate() { onShopCurrentItemUpdate.Raise(); }
void OnItemChanged(const std::string& item) { onItemChanged.Raise(item); }
void ChangeCurrencyEvent(const Price& change) { onCurrencyChange.Raise(change); }
// Carries no amount, unlike ChangeCurrencyEvent, so a handler has to look up the balances itself.
void RefreshCurrency() { OnRefreshCurrency.Raise(); }
void OnPurchaseStart(const std::string& productId) { onPurchaseStart.Raise(productId); }
// The product's id is all a handler gets, so the outcome of the purchase must be found elsewhere.
void OnPurchaseEnd(const std::string& productId) { onPurchaseEnd.Raise(productId); }
void VipStatusUpdate() { onVipStatusUpdated.Raise(); }
// Only announces the level. GlobalVariables::SetLevel stores it and raises no event of its own.
void OnNewLevel(int level) { onNewLevel.Raise(level); }
void OnNameChanged(const std::string& nickname) { onNameChanged.Raise(nickname); }
void OnChangeControl() { onChangeControl.Raise(); }
void CancelButton() { cancelButton.Raise(); }
void ConfigLoaded() { OnConfigLoaded.Raise(); }
void OnGDEDownloaded() { GDEDownloaded.Raise(); }
void ServerTimeReceived() { waitServerTime.Raise(); }
// The text goes out unchanged, so "finish" does not reach a receiver that waits for "Finish", and
// no error tells of it.
void BroadcastString(const std::string& command) { broadcastString.Raise(command); }

} // namespace Events
