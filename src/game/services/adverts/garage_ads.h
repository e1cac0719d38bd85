#pragma once

#include "platform/scene/component.h"

class Label;

/// The garage's advert, which pays a prize and then rests for a while.
namespace Advertising::Garage::GarageAds {

void Init();
/// False for good without a configured prize.
bool IsAvailable();
/// Pays, and starts the rest if that succeeded.
void ViewsDone();
std::string GetTimerText();

} // namespace Advertising::Garage::GarageAds

class GarageAdsUI final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;
    void ViewAds();
    void ViewsDone();

private:
    Ref<Label> _labelTimer;
    Ref<Component> _anim;
};

/// Uses up one of the player's free respawns whenever it is shown.
class ViewVideoButton final : public Component {
public:
    void OnEnable() override;
};
