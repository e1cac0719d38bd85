/*
 * Switches scene objects and components on and off, or changes their look, by game mode, device,
 * configuration, level, key or team. The components do not depend on one another: they take their
 * settings from the fields they describe and act from the scene's callbacks, some once and some
 * frame by frame. Two also answer events from elsewhere, a new level and a change of team colour.
 * What many of them share is `SetAllActive`, which puts a whole list into one state.
 */
#include "game/ui/widgets/activators.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/story/training.h"
#include "platform/base/numbers.h"
#include "platform/input/input.h"
#include "platform/render/texture.h"
#include "platform/scene/scenes.h"
#include "platform/sdk/device.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

using GameObjectExtensions::SetAllActive;

void ActivateConditions::Describe(Fields& fields)
{
    fields.Add("objectsToActive", objectsToActive);
    fields.Add("componentsToActive", componentsToActive);
    fields.Add("collidersToActive", collidersToActive);
    fields.Add("allPlatform", allPlatform);
    fields.Add("android", android);
    fields.Add("ios", ios);
    fields.Add("standalone", standalone);
    fields.Add("sorvani", sorvani);
    fields.Add("webgl", webgl);
    fields.Add("webglMobile", webglMobile);
    fields.Add("auMarket", auMarket);
    fields.Add("androidAuMarket", androidAuMarket);
    fields.Add("webglAuMarket", webglAuMarket);
    fields.Add("allModes", allModes);
    fields.Add("isOnline", isOnline);
    fields.Add("isOffline", isOffline);
    fields.Add("isTeamMode", isTeamMode);
    fields.Add("isTeamBattle", isTeamBattle);
    fields.Add("isDeathMode", isDeathMode);
    fields.Add("isDeathMatch", isDeathMatch);
    fields.Add("isArena", isArena);
    fields.Add("isAVTraining", isAVTraining);
    fields.Add("isCapturePoint", isCapturePoint);
    fields.Add("isBattleRoyale", isBattleRoyale);
    fields.Add("diactivateModes", diactivateModes);
    fields.Add("deactivateSelfIfNoObjectsToActive", deactivateSelfIfNoObjectsToActive);
}

// Runs at each enabling, so a change of mode while the object stays enabled goes unnoticed. With
// `sorvani` off, everything listed goes off in any mode.
void ActivateConditions::OnEnable()
{
    isActivePlatform = sorvani;
    isActiveMode = ModeAllows();
    const bool on = isActivePlatform && isActiveMode;
    for (const auto* list : {&componentsToActive, &collidersToActive}) {
        for (const Ref<Component>& component : *list)
            component->SetEnabled(on);
    }
    SetAllActive(objectsToActive, on);
    // With no objects listed, the object switches itself. Once it is off, something else has to
    // activate it, and the conditions are then tested again.
    if (objectsToActive.empty() && deactivateSelfIfNoObjectsToActive)
        Object().SetActive(on);
}

// Refuses when a condition that holds now has its flag unticked; flags of conditions that do not
// hold play no part. In an online team battle with `isOnline` ticked and `isTeamBattle` not, the
// team battle pair gives false.
bool ActivateConditions::ModeAllows() const
{
    namespace Mode = ModeController;
    // Comes before the flags, so a listed mode is refused even with `allModes` set.
    if (ListExtender::Contains(diactivateModes, Mode::ModeGame()))
        return false;
    const std::pair<bool, bool> conditions[] = {{Mode::isOnline, isOnline}, {!Mode::isOnline, isOffline},
        {Mode::isTeamMode, isTeamMode}, {Mode::isTeamBattle, isTeamBattle}, {Mode::isDeathMode, isDeathMode},
        {Mode::isArena, isArena}, {Mode::isDeathMatch, isDeathMatch},
        {Training::BasicTrainingInProgress(), isAVTraining}, {Mode::isCapturePoint, isCapturePoint},
        {Mode::isBattleRoyale, isBattleRoyale}};
    for (const auto& [holds, allowed] : conditions) {
        if (holds && !allowed && !allModes)
            return false;
    }
    return true;
}

void DisableByLevel::Describe(Fields& fields) { fields.Add("enableIfNoLevelGOs", enableIfNoLevelGOs); }

void DisableByLevel::OnCreate()
{
    SetAllActive(enableIfNoLevelGOs, false);
    Events::onNewLevel.Subscribe(this, [this] {
        if (IsLive())
            SetAllActive(enableIfNoLevelGOs, false);
    });
}

void DisableGameObjectIfConfig::Describe(Fields& fields)
{
    fields.Add("key", key);
    fields.Add("disableValue", disableValue);
}

// The texts are compared exactly, so with the default "0" a value such as "false" leaves the
// object on. Nothing is switched on here.
void DisableGameObjectIfConfig::OnCreate()
{
    if (PropManager::GetConfigurationStringByPlatform(key) == disableValue)
        Object().SetActive(false);
}

void GameObjectPlatformActivator::Describe(Fields& fields) { fields.Add("platform", platform); }

void GameObjectPlatformActivator::OnStart()
{
    const Device::Platform device = Device::CurrentPlatform();
    const Platform running = device == Device::Platform::Ios ? Platform::iOS
        : device == Device::Platform::Android                ? Platform::Android
                                                             : Platform::Other;
    // Indexed by the value of `Platform`, so the order has to follow that enum.
    constexpr const char* names[] = {"iOS", "android", "Other"};
    Log::Info("GameObjectPlatformActivator {}", EnumName(device));
    Log::Info("GameObjectPlatformActivator {} {} chk = {}", Name(), names[static_cast<int>(running)],
        ToText(platform == running));
    Object().SetActive(platform == running);
}

void GameObjectMultyPlatformActivator::Describe(Fields& fields)
{
    fields.Add("IOS", IOS);
    fields.Add("ANDROID", ANDROID);
    fields.Add("SORVANI", SORVANI);
    fields.Add("FACEBOOK", FACEBOOK);
    fields.Add("PREMIUM", PREMIUM);
    fields.Add("AU_MARKET", AU_MARKET);
    fields.Add("ZELM", ZELM);
    fields.Add("WEBGL", WEBGL);
    fields.Add("WEBGL_MOBILE", WEBGL_MOBILE);
}

// The value is stored before the check, so `Activ` reports it even when one object is not set. In
// that case neither object is touched and the component disables itself.
void GameObjectActivateSwitcher::SetActiv(bool value)
{
    activ = value;
    if (!activState || !disActivState)
        return SetEnabled(false);
    activState->SetActive(activ);
    disActivState->SetActive(!activ);
}

void GameObjectActivateSwitcher::Describe(Fields& fields)
{
    fields.Add("activState", activState);
    fields.Add("disActivState", disActivState);
    fields.Add("activ", activ);
    fields.Action("SetActiv", &GameObjectActivateSwitcher::SetActiv);
}

void GameObjectSwitcher::Describe(Fields& fields)
{
    fields.Add("switchTime", switchTime);
    fields.Add("ignoreTimeStamp", ignoreTimeStamp);
    fields.Add("objects", objects);
}

// An empty list is filled from the children once and then kept, so children added later get no
// turn.
void GameObjectSwitcher::OnEnable()
{
    if (objects.empty())
        objects = Object().Children();
    Run(ShowInTurn());
}

Routine GameObjectSwitcher::ShowInTurn()
{
    while (!objects.empty()) {
        // Starts from -1, so the first object shown is 0; with three objects the turn goes 0, 1,
        // 2, 0. The index outlives the routine, and a later enabling goes on with the next object.
        activeIndex = (activeIndex + 1) % static_cast<int>(objects.size());
        SetAllActive(objects, false);
        objects[static_cast<std::size_t>(activeIndex)]->SetActive(true);
        co_await (ignoreTimeStamp ? RealSeconds(switchTime) : Seconds(switchTime));
    }
}

void SkinHider::Describe(Fields& fields)
{
    fields.Add("hideMinusOne", hideMinusOne);
    fields.Add("myLabel", myLabel);
}

// Looks at the text in every frame, so a "-1" that is set late is caught too.
void SkinHider::OnUpdate()
{
    const Ref<Label> label = myLabel ? myLabel : Get<Label>();
    if (hideMinusOne && label->Text() == "-1")
        label->Object().Parent()->Destroy();
}

void ChangeTeamColor::Describe(Fields& fields)
{
    fields.Add("type", type);
    fields.Add("blueSprites", blueSprites);
    fields.Add("redSprites", redSprites);
    fields.Add("blueColor", blueColor);
    fields.Add("redColor", redColor);
    fields.Add("blueTexture", blueTexture);
    fields.Add("redTexture", redTexture);
    fields.Add("button", button);
}

void ChangeTeamColor::OnCreate()
{
    Apply(GlobalVariables::myTeam);
    Events::changeTeamColor.Subscribe(this, &ChangeTeamColor::Apply);
}

// Runs at creation with the current team, then with the number each event brings. In the Training
// scene and offline the widget keeps the look it has.
void ChangeTeamColor::Apply(int team)
{
    if (Scenes::ActiveName() == "Training" || !ModeController::isOnline)
        return;
    // Only team 1 is blue; any other number, 0 included, gives red. A death match is blue whatever
    // the team.
    const bool blue = team == 1 || ModeController::isDeathMatch;
    const Color color = blue ? blueColor : redColor;
    // `ItemWeapon` falls through to the last test: its widget is tinted only if it is not white,
    // so a white one stays white.
    if (type == Type::Sprite)
        Get<Sprite>()->SetSprite((blue ? blueSprites : redSprites).text);
    else if (type == Type::Texture)
        Get<TextureWidget>()->SetTexture(blue ? blueTexture : redTexture);
    else if (type == Type::Color || Get<Widget>()->GetColor() != Colors::white)
        Get<Widget>()->SetColor(color);
    if (type == Type::Color && button)
        button->normalColor = color;
}

void ChangeFont::Describe(Fields& fields) { fields.Add("font", font); }

// Activation comes first, so an object in both lists ends up off.
void ActivateButton::Press()
{
    SetAllActive(activateObjects, true);
    SetAllActive(deactivateObjects, false);
}

void ActivateButton::Describe(Fields& fields)
{
    fields.Add("activateObjects", activateObjects);
    fields.Add("deactivateObjects", deactivateObjects);
    fields.Add("activateEnableAwakeObjects", activateEnableAwakeObjects);
    fields.Add("deactivateEnableObjects", deactivateEnableObjects);
    fields.Add("key", key);
    fields.Action("Press", &ActivateButton::Press);
}

void ActivateButton::OnEnable()
{
    SetAllActive(activateEnableAwakeObjects, true);
    SetAllActive(deactivateEnableObjects, false);
}

void ActivateButton::OnUpdate()
{
    if (key != KeyCode::None && Input::KeyDown(key))
        Press();
}

void HideObject::Describe(Fields& fields) { fields.Add("DontHideObject", DontHideObject); }

void HideObject::OnCreate()
{
    if (!DontHideObject)
        Object().SetActive(false);
}

void SetOffByButtonChild::Describe(Fields& fields) { fields.Add("setOffOnlyChild", setOffOnlyChild); }

void SetOffByButtonChild::OnUpdate()
{
    if (Input::KeyDown(KeyCode::Escape) && !Training::BasicTrainingInProgress())
        Run(HideSoon());
}

// Waits a tenth of a second of game time. With `setOffOnlyChild` the object itself stays active
// and can hear the next Escape.
Routine SetOffByButtonChild::HideSoon()
{
    co_await Seconds(0.1);
    if (setOffOnlyChild)
        SetAllActive(Object().Children(), false);
    else
        Object().SetActive(false);
}

void GameObjectExtensions::SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active)
{
    for (const Ref<SceneObject>& object : objects)
        object->SetActive(active);
}
