#pragma once

#include "platform/scene/component.h"
#include "platform/widgets/sprite.h"

class Camera;

/// Something of the interface that stays over an object of the world, and hides while a menu is open.
class NameTag : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

    Ref<SceneObject> target;
    Ref<Camera> gameCamera; ///< Looked up again when it is absent or off.
    bool disableIfInvisible = true; ///< Also hide beside the screen, not only behind the camera.

protected:
    /// Moves the object over the point so high above the target. False when it should not be seen.
    bool Place(float height);
};

/// A tag that is made of its children.
class UIFollowTargetName final : public NameTag {
public:
    static inline std::vector<Ref<UIFollowTargetName>> allInScene;

    void Describe(Fields& fields) override;
    void OnCreate() override { allInScene.push_back(this); }
    void OnDestroy() override;
    void OnLateUpdate() override;

    float offsetY = 0;

private:
    std::optional<bool> mIsVisible;
};

/// The nickname over a participant of a battle, drawn under all widgets. Its template is "Name".
class UIFollowTargetNameOnGUI final : public NameTag {
public:
    void Init(std::string text, bool myTeam);
    const std::string& Text() const { return _text; }
    bool IsDrawn() const { return mIsVisible && isActive && isVisibleInInterface; }

    void Describe(Fields& fields) override;
    void OnLateUpdate() override;

    bool isDead = false;
    bool isActive = false; ///< The character's name controller lets it show.
    bool isVisibleInInterface = true; ///< The panel of names lets it show.

private:
    static constexpr float OFFSET_Y = 1;

    Color _myTeamBack, _enemyTeamBack, _deadBack;
    std::string _text;
    bool _myTeam = false, mIsVisible = false;
};
