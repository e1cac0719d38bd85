#pragma once

#include "platform/input/key_code.h"
#include "platform/scene/component.h"
#include "platform/widgets/sprite.h"

class Button;
class Label;

/// Switches things, or its own object, on only in the ticked modes.
class ActivateConditions final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;

private:
    bool ModeAllows() const;

    std::vector<Ref<SceneObject>> objectsToActive;
    std::vector<Ref<Component>> componentsToActive, collidersToActive;
    bool sorvani = true; ///< This edition.
    /// The other editions and platforms: settings for their builds, read by none here.
    bool allPlatform = true, android = true, ios = true, standalone = true, webgl = true, webglMobile = true;
    bool auMarket = true, androidAuMarket = true, webglAuMarket = true;
    bool allModes = false; ///< Ignores the flags below, but not `diactivateModes`.
    bool isOnline = true, isOffline = true, isTeamMode = true, isTeamBattle = true, isDeathMode = true;
    bool isDeathMatch = true, isArena = true, isAVTraining = true, isCapturePoint = true, isBattleRoyale = true;
    std::vector<int> diactivateModes;
    bool isActivePlatform = false, isActiveMode = false; ///< The last results.
    bool deactivateSelfIfNoObjectsToActive = true;
};

/// Hides objects at once, and again at every new level.
class DisableByLevel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    std::vector<Ref<SceneObject>> enableIfNoLevelGOs;
};

class DisableGameObjectIfConfig final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    std::string key, disableValue = "0";
};

/// Keeps its object on one kind of device only.
class GameObjectPlatformActivator final : public Component {
public:
    enum class Platform { iOS, Android, Other };

    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Platform platform = Platform::iOS;
};

/// Hides its object unless this edition is ticked.
class GameObjectMultyPlatformActivator final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override { Object().SetActive(SORVANI); }

private:
    bool SORVANI = false;
    /// The other editions: settings for their builds.
    bool IOS = false, ANDROID = false, FACEBOOK = true, PREMIUM = true, AU_MARKET = true, ZELM = true, WEBGL = false,
         WEBGL_MOBILE = false;
};

/// Shows one of two objects.
class GameObjectActivateSwitcher final : public Component {
public:
    bool Activ() const { return activ; }
    void SetActiv(bool value);
    void Describe(Fields& fields) override;

private:
    Ref<SceneObject> activState, disActivState;
    bool activ = true;
};

/// Shows its objects, or else its children, in turn.
class GameObjectSwitcher final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;

private:
    Routine ShowInTurn();

    float switchTime = 1;
    bool ignoreTimeStamp = false; ///< Counts real time.
    std::vector<Ref<SceneObject>> objects;
    int activeIndex = -1;
};

/// Removes the slot above its label when that reads "-1".
class SkinHider final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    bool hideMinusOne = true;
    Ref<Label> myLabel; ///< Its own when not set.
};

/// Gives its widget the look of the local player's team, online.
class ChangeTeamColor final : public Component {
public:
    enum class Type { Sprite, Color, Texture, ItemWeapon };

    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void Apply(int team);

    Type type = Type::Sprite;
    SpriteName blueSprites, redSprites;
    Color blueColor, redColor;
    std::shared_ptr<Texture> blueTexture, redTexture;
    Ref<Button> button;
};

/// Names a font for a label; the game has only one.
class ChangeFont final : public Component {
public:
    void Describe(Fields& fields) override;

    std::string font;
};

/// Switches objects when it is enabled, and others at a key or a call.
class ActivateButton final : public Component {
public:
    void Press();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    std::vector<Ref<SceneObject>> activateObjects, deactivateObjects, activateEnableAwakeObjects,
        deactivateEnableObjects;
    KeyCode key = KeyCode::None;
};

class HideObject final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    bool DontHideObject = false;
};

/// Hides its object, or only the children, shortly after Escape goes down.
class SetOffByButtonChild final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    Routine HideSoon();

    bool setOffOnlyChild = false;
};

namespace GameObjectExtensions {

inline bool GetActive(const SceneObject& object) { return object.IsActive(); }
void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active);

} // namespace GameObjectExtensions
